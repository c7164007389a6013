#pragma once

#include <optional>
#include <string>

namespace engine {

// Whole text files: read at once, and written whole or not at all.
class TextFile {
  public:
    // The file's contents, or nothing when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);

    // Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so
    // that a crash at any moment leaves either the old file or the new one.
    static bool WriteAtomically(const std::string& path, const std::string& text);
    // The same; when it fails, `error` says why, naming a full disk and a file or folder that
    // cannot be written as such.
    static bool WriteAtomically(const std::string& path, const std::string& text, std::string& error);
};

}  // namespace engine
