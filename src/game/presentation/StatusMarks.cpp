/*
 * Keeps two on-screen marks in step with the program's state: one for the shell link, one for
 * failing saves. Start hides both and refreshes once; after that Update polls on a timer. Refresh
 * builds each text anew and touches a widget only when its text differs from the one last shown,
 * an empty text meaning hidden.
 */
#include "game/presentation/StatusMarks.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/ShellLink.h"
#include "game/presentation/Strings.h"

namespace game {

std::string StatusMarks::SaveStripText(const std::string& error, const std::string& lastSaved,
                                       const std::string& now) {
    std::string text = std::string(strings::kSaveFailedPrefix) + error;
    // Stored date-time texts read "2026-12-29T22:14:13+01:00": the date, then the time of day.
    constexpr std::size_t kDate = 10, kClock = 11, kMinutes = 5;
    // Sixteen characters are the least that hold the date, the "T" and "HH:MM", so both substr
    // calls below stay in range. An empty or shorter text takes the never-saved wording.
    if (lastSaved.size() >= kClock + kMinutes) {
        text += strings::kSaveStripLastSaved;
        // Only the first ten characters are compared, so a save at "2026-12-29T22:14:13+01:00"
        // reads "22:14" on the same day and "2026-12-29 22:14" from the next day on.
        if (now.compare(0, kDate, lastSaved, 0, kDate) != 0) {
            text += lastSaved.substr(0, kDate) + " ";
        }
        text += lastSaved.substr(kClock, kMinutes);
    } else {
        text += strings::kSaveStripNeverSaved;
    }
    text += strings::kSaveStripRetrying;
    return text;
}

void StatusMarks::Start() {
    // The remembered texts start empty, so an empty first text counts as unchanged in Refresh and
    // would not hide a mark the scene left active.
    if (serverMark != nullptr) {
        serverMark->SetActive(false);
    }
    if (saveStrip != nullptr) {
        saveStrip->SetActive(false);
    }
    Refresh();
}

void StatusMarks::Update() {
    const double now = time().time;
    if (now < nextCheck_) {
        return;
    }
    nextCheck_ = now + checkEverySeconds;
    Refresh();
}

void StatusMarks::Refresh() {
    const ShellLink* link = ShellLink::Current();
    const std::string mark = link != nullptr ? link->ServerMark() : std::string();
    // The text is remembered only once both widgets are there to show it, so a mark that appears
    // before they are set is still shown at a later check.
    if (mark != shownMark_ && serverMark != nullptr && serverMarkText != nullptr) {
        shownMark_ = mark;
        serverMarkText->SetText(mark);
        serverMark->SetActive(!mark.empty());
    }
    std::string strip;
    // Exists is asked first so that Instance is not reached without a data manager; strip then
    // stays empty, which hides the strip.
    if (DataManager::Exists() && !DataManager::Instance().saveError().empty()) {
        const DataManager& data = DataManager::Instance();
        strip = SaveStripText(data.saveError(), data.lastSavedAt(), app().clock().NowText());
    }
    if (strip != shownStrip_ && saveStrip != nullptr && saveStripText != nullptr) {
        shownStrip_ = strip;
        saveStripText->SetText(strip);
        saveStrip->SetActive(!strip.empty());
    }
}

}  // namespace game
