#pragma once

#include <string_view>

// Names of the game's sound clips: the keys SoundManager looks clips up by. Every name here has
// an entry in the scene's effect list (the music: its music player) and a clip in SoundClips.
namespace game::sounds {

inline constexpr std::string_view kClick = "click";             // a button
inline constexpr std::string_view kPanelOpen = "panel_open";    // a panel opens
inline constexpr std::string_view kUpgrade = "upgrade";         // a level bought
inline constexpr std::string_view kHire = "hire";               // a manager hired
inline constexpr std::string_view kSkill = "skill";             // a manager's skill activated
inline constexpr std::string_view kCoin = "coin";               // a flying coin arrives
inline constexpr std::string_view kCoinShower = "coin_shower";  // a shower of coins starts
inline constexpr std::string_view kNotice = "notice";           // a confirmation box opens
inline constexpr std::string_view kWarning = "warning";         // not enough diamonds
inline constexpr std::string_view kUnlock = "unlock";           // a floor or barrier opened
inline constexpr std::string_view kMusic = "music";             // the music loop

}  // namespace game::sounds
