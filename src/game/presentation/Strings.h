#pragma once

#include <array>
#include <string_view>

// The game's texts, English first: every text a player sees comes from here, so that none is
// scattered through the code and a translation has one place to start. Each subsystem keeps
// its own section.
namespace game::strings {

// --- Production chain -------------------------------------------------------------------------

// --- Managers ---------------------------------------------------------------------------------

// --- Boosts -----------------------------------------------------------------------------------

// --- Upgrade panels ---------------------------------------------------------------------------

// --- Presentation -----------------------------------------------------------------------------

}  // namespace game::strings
