/*
 * Walks the source folders of a tree on disk and turns each quoted include that breaks the layer
 * table into a line of text. Violations drives the work: it checks the names in the table, has
 * Reach work out what each layer may include, gathers the files, then compares the layer of each
 * file with the layer its includes land in. Layers are found by comparing path text, so a path has
 * to pass through Relative before LayerOf sees it. No state is kept between calls.
 */
#include "layers/IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace layers {

namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Works on the path text alone: no disk access, and symbolic links are not followed. The root must
// be normalized already. With root /r, /r/src/game/data/../Store.h becomes src/game/Store.h, with
// forward slashes on each platform.
std::string Relative(const fs::path& path, const fs::path& root) {
    return path.lexically_normal().lexically_relative(root).generic_string();
}

// The slash test keeps src/engineering/A.h out of src/engine: the character after the ten of the
// folder is 'e', not '/'. The size test comes first so that this index exists. Folders in the
// table must be written without a trailing slash.
bool Below(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

// The layer of a file: the one with the deepest folder that holds it, or null.
const IncludeLayers::Layer* LayerOf(std::string_view path, std::span<const IncludeLayers::Layer> table) {
    const IncludeLayers::Layer* best = nullptr;
    for (const IncludeLayers::Layer& layer : table) {
        // Matching folders are all prefixes of one path, so the longer is the deeper:
        // src/engine/sdl wins over src/engine for src/engine/sdl/Window.h, whatever the order of
        // the table.
        if (Below(path, layer.folder) && (best == nullptr || layer.folder.size() > best->folder.size())) {
            best = &layer;
        }
    }
    return best;
}

// Every layer each layer may include: itself and what it uses, followed through.
std::map<std::string_view, std::set<std::string_view>> Reach(std::span<const IncludeLayers::Layer> table) {
    std::map<std::string_view, const IncludeLayers::Layer*> byName;
    for (const IncludeLayers::Layer& layer : table) {
        byName[layer.name] = &layer;
    }
    std::map<std::string_view, std::set<std::string_view>> reach;
    for (const IncludeLayers::Layer& layer : table) {
        std::set<std::string_view>& seen = reach[layer.name];
        std::vector<std::string_view> open{layer.name};
        while (!open.empty()) {
            const std::string_view name = open.back();
            open.pop_back();
            // A name already seen is dropped here, which also ends the walk when layers use each
            // other in a circle. From game/rules the set grows to game/rules, game/data, store and
            // engine.
            if (!seen.insert(name).second) {
                continue;
            }
            // An unknown name stays in the set but leads no further; Violations reports it on its
            // own.
            if (const auto found = byName.find(name); found != byName.end()) {
                open.insert(open.end(), found->second->uses.begin(), found->second->uses.end());
            }
        }
    }
    return reach;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Reads line by line and evaluates no conditions, so an include counts in whichever #if branch it
// stands.
std::vector<std::string> IncludeLayers::Includes(std::string_view text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Moved on before the checks below, since each of them may continue. A last line without a
        // newline sets start past the size and ends the loop.
        start = end + 1;
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string_view::npos || line[hash] != '#') {
            continue;
        }
        line.remove_prefix(hash + 1);
        // When only blanks are left the search returns npos; the minimum turns that into the whole
        // length, as remove_prefix must not go past the end.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (line.substr(0, 7) != "include") {
            continue;
        }
        line.remove_prefix(7);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (line.empty() || line.front() != '"') {
            continue;  // a system header
        }
        const std::size_t close = line.find('"', 1);
        if (close != std::string_view::npos) {
            found.emplace_back(line.substr(1, close - 1));
        }
    }
    return found;
}

std::vector<std::string> IncludeLayers::Violations(const Tree& tree, std::span<const Layer> table) {
    std::vector<std::string> broken;
    // All names are gathered before any use is checked, so a layer may use one that stands later
    // in the table.
    std::set<std::string_view> names;
    for (const Layer& layer : table) {
        names.insert(layer.name);
    }
    for (const Layer& layer : table) {
        for (std::string_view used : layer.uses) {
            if (names.count(used) == 0) {
                broken.push_back("the table: " + std::string(layer.name) + " uses " + std::string(used) +
                                 ", which is no layer");
            }
        }
    }
    const auto reach = Reach(table);
    const fs::path root = tree.root.lexically_normal();

    std::vector<fs::path> files;
    for (std::string_view folder : tree.scanned) {
        const fs::path dir = root / folder;
        // A scanned folder that does not exist adds no files and no report.
        if (!fs::is_directory(dir)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes the reports come out the same on each
    // run.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string path = Relative(file, root);
        const Layer* from = LayerOf(path, table);
        if (from == nullptr) {
            broken.push_back(path + ": in a folder of no layer");
            continue;
        }
        for (const std::string& include : Includes(ReadText(file))) {
            fs::path target = file.parent_path() / include;
            if (!fs::is_regular_file(target)) {
                // An empty target marks an include found neither beside the file nor under an
                // include root.
                target.clear();
                for (std::string_view includeRoot : tree.includeRoots) {
                    if (fs::is_regular_file(root / includeRoot / include)) {
                        target = root / includeRoot / include;
                        break;
                    }
                }
            }
            const Layer* to = nullptr;
            std::string targetPath;
            if (target.empty()) {
                // Not in the tree (a header the build makes): a bare name is the includer's own,
                // a path is judged by where it points, the first include root under which it
                // would lie in a layer.
                if (include.find('/') == std::string::npos) {
                    continue;
                }
                for (std::string_view includeRoot : tree.includeRoots) {
                    // With the roots src and server, wire/Made.h is first tried as
                    // src/wire/Made.h, which lies in no layer of the real table, then as
                    // server/wire/Made.h, which lies in wire.
                    targetPath = Relative(root / includeRoot / include, root);
                    if ((to = LayerOf(targetPath, table)) != nullptr) {
                        break;
                    }
                }
                if (to == nullptr) {
                    continue;  // nowhere in the code: not the layers' concern
                }
            } else {
                targetPath = Relative(target, root);
                to = LayerOf(targetPath, table);
            }
            // Only a file that exists can get here without a layer. The lookup in reach cannot
            // throw, because from points into the table and Reach makes an entry for each layer,
            // holding at least the layer itself.
            if (to == nullptr) {
                broken.push_back(path + ": includes \"" + include + "\" (" + targetPath +
                                 "), which is in no layer");
            } else if (reach.at(from->name).count(to->name) == 0) {
                broken.push_back(path + ": includes \"" + include + "\": " + std::string(from->name) +
                                 " may not use " + std::string(to->name));
            }
        }
    }
    return broken;
}

}  // namespace layers
