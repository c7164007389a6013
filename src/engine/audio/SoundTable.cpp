/*
 * Searches the entries in order: the first match wins, an unknown name gives null.
 */
#include "engine/audio/SoundTable.h"

namespace engine {

const SoundTable::Entry* SoundTable::Find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace engine
