#pragma once

namespace game {

// An empty marker class: it has no fields and no operations.
class Constant {};

}  // namespace game
