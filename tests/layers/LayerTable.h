#pragma once

#include <span>

#include "layers/IncludeLayers.h"

namespace layers {

// The layers of the code and the arrows between them: the one place they are written.
std::span<const IncludeLayers::Layer> LayerTable();

// Where the code lives and where its includes are looked up.
IncludeLayers::Tree SourceTree();

}  // namespace layers
