#include "layers/LayerTable.h"

#include <array>

namespace layers {

namespace {

using Layer = IncludeLayers::Layer;

// Each layer names the layers directly below it that it uses; what those use it may use too.
// Inside the game each folder uses the one before it, so every folder stands on all those
// before it: the saved data and tuning at the bottom, the scene that assembles them all on top.
const std::array<Layer, 18> kLayers{{
    // The platform layer: it knows none of the others. The window backend stands on it.
    {"engine", "src/engine", {}},
    {"engine/sdl", "src/engine/sdl", {"engine"}},
    // The browser's half of the window backend (the web build only).
    {"engine/web", "src/engine/web", {"engine/sdl"}},
    // The key-value store of saved data, below both the game and the shell.
    {"store", "src/store", {"engine"}},
    // The game, folder by folder.
    {"game/data", "src/game/data", {"store", "engine"}},
    {"game/rules", "src/game/rules", {"game/data"}},
    {"game/presentation", "src/game/presentation", {"game/rules"}},
    {"game/boosts", "src/game/boosts", {"game/presentation"}},
    {"game/managers", "src/game/managers", {"game/boosts"}},
    {"game/chain", "src/game/chain", {"game/managers"}},
    {"game/panels", "src/game/panels", {"game/chain"}},
    {"game/shop", "src/game/shop", {"game/panels"}},
    {"game/scene", "src/game/scene", {"game/shop"}},
    // The wire format of the game server: one header the server and the shell share.
    {"wire", "server/wire", {}},
    {"server", "server", {"wire"}},
    // The shell stands beside the game, never on it.
    {"shell", "src/shell", {"store", "engine", "wire"}},
    // Where game and shell meet.
    {"bridge", "src/bridge", {"game/scene", "shell"}},
    // The programs use everything.
    {"apps", "apps", {"bridge", "engine/sdl", "engine/web"}},
}};

}  // namespace

std::span<const IncludeLayers::Layer> LayerTable() {
    return kLayers;
}

IncludeLayers::Tree SourceTree() {
    return {STOCKPOT_SOURCE_DIR, {"src", "apps", "server"}, {"src", "server"}};
}

}  // namespace layers
