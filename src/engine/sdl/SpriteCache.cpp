#include "engine/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "engine/platform/TextFile.h"
#include "engine/sdl/PixelLadder.h"

namespace engine::sdl {

namespace {

constexpr std::uint64_t kSweepEvery = 60;  // frames between sweeps for unused textures

std::size_t TextureBytes(const SpriteCache::Sprite& sprite) {
    return static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDirectory)
    : renderer_(renderer), art_(std::move(artDirectory)) {}

SpriteCache::~SpriteCache() {
    Clear();
}

SpriteCache::Entry& SpriteCache::Find(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(name), Entry{}).first;
    }
    Entry& e = it->second;
    if (!e.read) {
        e.read = true;
        std::string file(name);
        file += ".svg";
        // Names come from the game's own tables, but a name that climbs out of the art folder is
        // refused all the same.
        const bool plain = !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
        if (plain) {
            e.svg = TextFile::Read((art_ / file).string()).value_or(std::string());
            e.exists = !e.svg.empty();
        }
    }
    return e;
}

bool SpriteCache::Exists(std::string_view name) {
    return Find(name).exists;
}

bool SpriteCache::FirstMiss(std::string_view name) {
    Entry& e = Find(name);
    if (e.reported) {
        return false;
    }
    e.reported = true;
    return true;
}

SpriteCache::Sprite SpriteCache::Get(std::string_view name, int pixelWidth, int pixelHeight) {
    Entry& e = Find(name);
    if (!e.exists) {
        return {};
    }
    const int w = PixelLadder::Up(pixelWidth);
    const int h = PixelLadder::Up(pixelHeight);
    // Rasterise along the axis that makes the picture cover the whole rectangle; until the
    // picture's aspect is known, try the width first.
    bool byWidth = true;
    if (e.aspect > 0.0f) {
        byWidth = static_cast<float>(w) / static_cast<float>(h) >= e.aspect;
    }
    const auto sizedAt = [&e](bool wide, int pixels) -> Sized* {
        for (Sized& s : e.sizes) {
            if (s.byWidth == wide && s.pixels == pixels) {
                return &s;
            }
        }
        return nullptr;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int pixels = byWidth ? w : h;
        Sized* found = sizedAt(byWidth, pixels);
        if (found == nullptr) {
            Sized made{byWidth, pixels, {}, frame_};
            if (!Rasterise(e, byWidth, pixels, made.sprite)) {
                return {};
            }
            e.sizes.push_back(made);
            bytes_ += TextureBytes(made.sprite);
            Evict(true);
            // The eviction may have moved the entries; find the one just made again.
            found = sizedAt(byWidth, pixels);
            if (found == nullptr) {
                return {};  // larger than the whole budget
            }
        }
        found->lastUsed = frame_;
        if (byWidth && found->sprite.height < h && attempt == 0) {
            byWidth = false;  // the picture is wider than the rectangle: rasterise by height
            continue;
        }
        return found->sprite;
    }
    return {};
}

bool SpriteCache::Opaque(SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    if (f.BytesPerPixel != 4) {
        return false;
    }
    if (f.Amask == 0) {
        return true;
    }
    if (SDL_LockSurface(&surface) != 0) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & f.Amask) != f.Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

bool SpriteCache::Rasterise(Entry& entry, bool byWidth, int pixels, Sprite& out) {
    SDL_RWops* rw = SDL_RWFromConstMem(entry.svg.data(), static_cast<int>(entry.svg.size()));
    if (rw == nullptr) {
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, byWidth ? pixels : 0, byWidth ? 0 : pixels);
    SDL_RWclose(rw);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        entry.exists = false;  // unreadable: drawn as a plain rectangle from now on
        return false;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out = {texture, surface->w, surface->h, Opaque(*surface)};
    if (entry.aspect <= 0.0f) {
        entry.aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
    }
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

void SpriteCache::Drop(Sized& sized) {
    if (sized.sprite.texture != nullptr) {
        SDL_DestroyTexture(sized.sprite.texture);
        bytes_ -= TextureBytes(sized.sprite);
    }
    sized.sprite = {};
}

void SpriteCache::Evict(bool overBudgetOnly) {
    if (!overBudgetOnly) {
        for (auto& [name, e] : entries_) {
            std::erase_if(e.sizes, [&](Sized& s) {
                if (frame_ - s.lastUsed <= kUnusedFrames) {
                    return false;
                }
                Drop(s);
                return true;
            });
        }
    }
    while (bytes_ > kBudgetBytes) {
        // The least recently used texture goes first.
        Entry* oldestEntry = nullptr;
        std::size_t oldestIndex = 0;
        for (auto& [name, e] : entries_) {
            for (std::size_t i = 0; i < e.sizes.size(); ++i) {
                if (oldestEntry == nullptr ||
                    e.sizes[i].lastUsed < oldestEntry->sizes[oldestIndex].lastUsed) {
                    oldestEntry = &e;
                    oldestIndex = i;
                }
            }
        }
        if (oldestEntry == nullptr) {
            break;
        }
        Drop(oldestEntry->sizes[oldestIndex]);
        oldestEntry->sizes.erase(oldestEntry->sizes.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

void SpriteCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery == 0) {
        Evict(false);
    }
}

void SpriteCache::Clear() {
    for (auto& [name, e] : entries_) {
        for (Sized& s : e.sizes) {
            Drop(s);
        }
        e.sizes.clear();
    }
}

std::size_t SpriteCache::TextureCount() const {
    std::size_t n = 0;
    for (const auto& [name, e] : entries_) {
        n += e.sizes.size();
    }
    return n;
}

}  // namespace engine::sdl
