#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

// Checks the `#include "..."` lines of a source tree against a table of layers: every source
// file belongs to the layer whose folder holds it (the deepest such folder), and may include
// files of its own layer and of the layers its layer uses, directly or through other layers.
// An include is looked up next to the including file first, then under each include root.
class IncludeLayers {
  public:
    struct Layer {
        std::string_view name;
        std::string_view folder;  // relative to the tree's root
        std::vector<std::string_view> uses;
    };

    struct Tree {
        std::filesystem::path root;
        std::vector<std::string_view> scanned;       // folders whose sources are checked
        std::vector<std::string_view> includeRoots;  // where `#include "a/b.h"` is looked up
    };

    // One line per broken rule: an include that goes up or sideways, a source file in a folder
    // of no layer or an include of one, a table that names an unknown layer. Empty when the tree
    // keeps to the table. An include that is no file of the tree (a header the build makes) is
    // judged by the layer its path would lie in; a bare name is the includer's own.
    static std::vector<std::string> Violations(const Tree& tree, std::span<const Layer> table);

    // The quoted includes of one source text, in order.
    static std::vector<std::string> Includes(std::string_view text);
};

}  // namespace layers
