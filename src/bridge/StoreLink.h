#pragma once

#include <functional>
#include <string>

#include "game/data/ShellLink.h"
#include "store/PlayerPerfsDataMgr.h"

namespace bridge {

// Keeps the player's store for the game when no shell screens run: the store is read in from
// a written-out text at start, bound to PlayerPrefsHelper, and written out through `persist`
// whenever the game saves (pause, quit, and each panel that asks for a save). The game's latest
// record is put into the store before every write-out.
class StoreLink final : public game::ShellLink {
  public:
    using Persist = std::function<bool(const std::string& text)>;

    // Reads `text` in (an empty or broken text leaves the store empty), binds the store and
    // installs this link. `persist` receives every written-out text and says whether it
    // reached storage.
    StoreLink(const std::string& text, Persist persist);
    StoreLink(const StoreLink&) = delete;
    StoreLink& operator=(const StoreLink&) = delete;
    ~StoreLink() override;

    void SaveData() override;
    void OpenRateUs() override {}
    void OnValueChangedEvent() override {}

    shell::PlayerPerfsDataMgr& store() { return store_; }
    // Whether the text given at construction was read in (false for an empty or broken one).
    bool readIn() const { return readIn_; }
    // The text of the last write-out, and whether it reached storage.
    const std::string& lastText() const { return lastText_; }
    bool lastPersisted() const { return lastPersisted_; }

  private:
    shell::PlayerPerfsDataMgr store_;
    Persist persist_;
    std::string lastText_;
    bool lastPersisted_ = false;
    bool readIn_ = false;
};

}  // namespace bridge
