#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Tells the player, with the game's toast, what happened to their saved game: once at start
// when it was damaged (repaired, or kept aside for a fresh game), when saving starts failing
// (a full disk, a read-only file) and when it works again.
class SaveNotice : public engine::Behaviour {
  public:
    void Start() override;

  private:
    static void Show(const std::string& text);
    static void OnSaveStatus(const std::string& error);
};

}  // namespace game
