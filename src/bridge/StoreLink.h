#pragma once

#include <functional>
#include <string>

#include "game/data/ShellLink.h"
#include "store/PlayerPerfsDataMgr.h"

namespace bridge {

// Keeps the player's store for the game when no shell screens run: the store is read in from
// a written-out text at start, bound to PlayerPrefsHelper, and written out through `persist`
// whenever the game saves (shortly after each change, at pause and quit, and each panel that
// asks for a save). The game puts its latest record into the store before it asks.
class StoreLink final : public game::ShellLink {
  public:
    // Receives every written-out text; true when it reached storage, otherwise false with
    // `error` saying why in words for the player ("the disk is full").
    using Persist = std::function<bool(const std::string& text, std::string& error)>;

    // Reads `text` in (an empty or broken text leaves the store empty), binds the store and
    // installs this link.
    StoreLink(const std::string& text, Persist persist);
    // The same with a storage that says only whether a text reached it.
    StoreLink(const std::string& text, std::function<bool(const std::string& text)> persist);
    StoreLink(const StoreLink&) = delete;
    StoreLink& operator=(const StoreLink&) = delete;
    ~StoreLink() override;

    void SaveData() override;
    bool OpenRateUs() override { return false; }
    void OnValueChangedEvent() override {}
    std::string SaveError() const override { return saveError_; }
    std::string ReadInNotice() const override { return readInNotice_; }

    // Found before any save: the storage cannot be written (a read-only file).
    void SetSaveError(std::string error) { saveError_ = std::move(error); }
    // What the player is told about the store that was read in at start.
    void SetReadInNotice(std::string notice) { readInNotice_ = std::move(notice); }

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
    std::string saveError_;
    std::string readInNotice_;
};

}  // namespace bridge
