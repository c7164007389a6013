#include "engine/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "engine/platform/NumberText.h"
#include "engine/platform/TextFile.h"
#include "engine/platform/Threads.h"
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
    StopWorkers();
    for (Piece& p : pieces_) {
        if (p.surface != nullptr) {
            SDL_FreeSurface(p.surface);
        }
    }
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
    if (!e.exists || renderer_ == nullptr) {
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
            if (s.exactWidth == 0 && s.byWidth == wide && s.pixels == pixels) {
                return &s;
            }
        }
        return nullptr;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int pixels = byWidth ? w : h;
        Sized* found = sizedAt(byWidth, pixels);
        if (found == nullptr) {
            Sized made{byWidth, pixels, 0, 0, false, false, {}, frame_};
            if (!Rasterise(e, byWidth, pixels, made.sprite)) {
                return {};
            }
            found = Remember(e, made);
            if (found == nullptr) {
                return {};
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

SpriteCache::Sized* SpriteCache::Remember(Entry& e, const Sized& made) {
    e.sizes.push_back(made);
    bytes_ += TextureBytes(made.sprite);
    Evict(true);
    // The eviction may have moved the entries; find the one just made again.
    for (Sized& s : e.sizes) {
        if (s.byWidth == made.byWidth && s.pixels == made.pixels && s.exactWidth == made.exactWidth &&
            s.exactHeight == made.exactHeight && s.mirror == made.mirror && s.flip == made.flip) {
            return &s;
        }
    }
    return nullptr;  // larger than the whole budget
}

SpriteCache::Sprite SpriteCache::GetExact(std::string_view name, int pixelWidth, int pixelHeight, bool mirror,
                                          bool flip) {
    Entry& e = Find(name);
    if (!e.exists) {
        return {};
    }
    const int w = std::clamp(pixelWidth, 1, PixelLadder::kMax);
    const int h = std::clamp(pixelHeight, 1, PixelLadder::kMax);
    for (Sized& s : e.sizes) {
        if (s.exactWidth == w && s.exactHeight == h && s.mirror == mirror && s.flip == flip) {
            s.lastUsed = frame_;
            return s.sprite;
        }
    }
    if (e.exactFails || (renderer_ == nullptr && !defer_)) {
        return {};
    }
    Request request{std::string(name), &e.svg, w, h, mirror, flip, nullptr, false};
    if (defer_) {
        const bool queued = std::any_of(queue_.begin(), queue_.end(), [&](const Request& r) {
            return r.name == name && r.width == w && r.height == h && r.mirror == mirror && r.flip == flip;
        });
        if (!queued) {
            queue_.push_back(std::move(request));
        }
        Sprite pending;
        pending.pending = true;
        return pending;
    }
    request.surface = RasteriseExact(e.svg, w, h, mirror, flip, request.opaque);
    Sized* found = AdoptExact(e, request);
    return found != nullptr ? found->sprite : Sprite{};
}

SpriteCache::Sized* SpriteCache::AdoptExact(Entry& e, const Request& r) {
    Sized made{true, 0, r.width, r.height, r.mirror, r.flip, {}, frame_};
    if (r.surface == nullptr || !Adopt(r.surface, r.opaque, made.sprite)) {
        e.exactFails = true;  // drawn from the sizes of the ladder from now on
        return nullptr;
    }
    return Remember(e, made);
}

bool SpriteCache::RasteriseQueued() {
    StartRasterising();
    return FinishRasterising();
}

void SpriteCache::StartRasterising() {
    if (queue_.empty() || !workers_.empty() || !pieces_.empty()) {
        return;
    }
    // A large picture is rasterised in bands of rows, each on its own, so that one background
    // does not keep the others waiting; every band is one piece of work. Each band parses the
    // picture and sorts all its edges again, so without threads to share the bands out a
    // picture is one piece: the bands would only repeat that work (the brick background at a
    // phone's pixels is some sixty bands).
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const Request& r = queue_[i];
        const int rows = kHasThreads ? std::max(kBandPixels / r.width, 1) : r.height;
        for (int top = 0; top < r.height; top += rows) {
            pieces_.push_back({i, top, std::min(rows, r.height - top), nullptr});
        }
    }
    nextPiece_ = 0;
    // Without threads the calling thread does every piece (FinishRasterising).
    const std::size_t helpers =
        kHasThreads ? std::min<std::size_t>(
                          {pieces_.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxHelpers})
                    : 0;
    workers_.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        workers_.emplace_back([this] { Work(); });
    }
}

void SpriteCache::Work() {
    // Each worker takes the next piece until none is left.
    for (std::size_t i = nextPiece_++; i < pieces_.size(); i = nextPiece_++) {
        Piece& p = pieces_[i];
        const Request& r = queue_[p.request];
        p.surface = RasteriseBand(*r.svg, r.width, r.height, p.top, p.rows);
    }
}

void SpriteCache::StopWorkers() {
    for (std::thread& t : workers_) {
        t.join();
    }
    workers_.clear();
}

bool SpriteCache::FinishRasterising() {
    if (queue_.empty()) {
        return false;
    }
    StartRasterising();
    Work();  // this thread helps with what is left
    StopWorkers();
    // The bands of each picture, in order, make its surface.
    std::size_t p = 0;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Request& r = queue_[i];
        SDL_Surface* whole = nullptr;
        bool complete = true;
        const std::size_t first = p;
        for (; p < pieces_.size() && pieces_[p].request == i; ++p) {
            SDL_Surface* band = pieces_[p].surface;
            complete = complete && band != nullptr;
            if (complete && pieces_[p].top == 0 && pieces_[p].rows == r.height) {
                whole = band;
                continue;
            }
            if (complete && whole == nullptr) {
                whole = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, band->format->format);
                complete = whole != nullptr;
            }
            if (complete) {
                for (int y = 0; y < band->h; ++y) {
                    std::memcpy(static_cast<Uint8*>(whole->pixels) + (pieces_[p].top + y) * whole->pitch,
                                static_cast<const Uint8*>(band->pixels) + y * band->pitch,
                                static_cast<std::size_t>(r.width) * 4);
                }
            }
            if (band != nullptr && band != whole) {
                SDL_FreeSurface(band);
            }
        }
        if (!complete && whole != nullptr) {
            SDL_FreeSurface(whole);
            whole = nullptr;
        }
        if (p == first) {
            continue;  // queued after the workers started: asked for again by the next frame
        }
        if (whole != nullptr) {
            Turn(*whole, r.mirror, r.flip);
            r.opaque = MakeOpaque(*whole);
        }
        r.surface = whole;
        AdoptExact(Find(r.name), r);
    }
    pieces_.clear();
    queue_.clear();
    return true;
}

SDL_Surface* SpriteCache::RasteriseExact(const std::string& source, int width, int height, bool mirror,
                                         bool flip, bool& opaque) {
    SDL_Surface* surface = RasteriseBand(source, width, height, 0, height);
    if (surface != nullptr) {
        Turn(*surface, mirror, flip);
        opaque = MakeOpaque(*surface);
    }
    return surface;
}

SDL_Surface* SpriteCache::RasteriseBand(const std::string& source, int width, int height, int top, int rows) {
    // The picture's own size is set to the band's, and its view box to the band's part of it,
    // stretched as the whole picture is stretched into width x height: the rows are those the
    // whole picture would have there.
    const std::size_t open = source.find("<svg");
    const std::size_t close = open == std::string::npos ? open : source.find('>', open);
    if (close == std::string::npos) {
        return nullptr;
    }
    std::string tag = source.substr(open, close - open);
    // Takes an attribute (either quote) out of the tag and answers its value.
    const auto take = [&tag](std::string_view name) -> std::optional<std::string> {
        for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
            const std::size_t quote = at + name.size() + 1;
            if (at == 0 || tag[at - 1] != ' ' || quote >= tag.size() || tag[at + name.size()] != '=' ||
                (tag[quote] != '"' && tag[quote] != '\'')) {
                continue;
            }
            const std::size_t end = tag.find(tag[quote], quote + 1);
            if (end == std::string::npos) {
                return std::nullopt;
            }
            std::string value = tag.substr(quote + 1, end - quote - 1);
            tag.erase(at - 1, end + 2 - at);
            return value;
        }
        return std::nullopt;
    };
    std::optional<std::string> numbers = take("viewBox");
    take("width");
    take("height");
    take("preserveAspectRatio");
    if (!numbers) {
        return nullptr;
    }
    // Numbers read and written without streams or the locale: a stream costs the browser build
    // a good part of its first frame, most of it the stream machinery compiled on its first call.
    std::array<double, 4> view{};
    const char* at = numbers->data();
    const char* const end = at + numbers->size();
    for (double& v : view) {
        while (at != end && (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r')) {
            ++at;
        }
        const auto [next, failed] = FromChars(at, end, v);
        if (failed != std::errc()) {
            return nullptr;
        }
        at = next;
    }
    if (view[2] <= 0.0 || view[3] <= 0.0) {
        return nullptr;
    }
    const double unitsPerRow = view[3] / height;
    std::string out = tag;
    const auto number = [&out](auto value) {
        char text[32];
        out.append(text, ToChars(text, text + sizeof text, value).ptr);
    };
    out += " width=\"";
    number(width);
    out += "\" height=\"";
    number(rows);
    out += "\" viewBox=\"";
    for (const double v : {view[0], view[1] + unitsPerRow * top, view[2], unitsPerRow * rows}) {
        number(v);
        out += ' ';
    }
    out.back() = '"';
    out += " preserveAspectRatio=\"none\"";
    const std::string svg = source.substr(0, open) + out + source.substr(close);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (surface == nullptr || surface->w != width || surface->h != rows ||
        surface->format->BytesPerPixel != 4) {
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        return nullptr;
    }
    return surface;
}

void SpriteCache::Turn(SDL_Surface& surface, bool mirror, bool flip) {
    if ((!mirror && !flip) || surface.format->BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) {
        return;
    }
    const auto row = [&surface](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    };
    if (mirror) {
        for (int y = 0; y < surface.h; ++y) {
            std::reverse(row(y), row(y) + surface.w);
        }
    }
    if (flip) {
        for (int y = 0; y < surface.h / 2; ++y) {
            std::swap_ranges(row(y), row(y) + surface.w, row(surface.h - 1 - y));
        }
    }
    SDL_UnlockSurface(&surface);
}

bool SpriteCache::MakeOpaque(SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    if (f.BytesPerPixel != 4) {
        return false;
    }
    if (f.Amask == 0) {
        return true;
    }
    if (surface.w < 2 || surface.h < 2 || SDL_LockSurface(&surface) != 0) {
        return false;
    }
    const auto row = [&surface](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    };
    bool opaque = true;
    for (int y = 0; y + 1 < surface.h && opaque; ++y) {
        const Uint32* pixels = row(y);
        for (int x = 0; x + 1 < surface.w; ++x) {
            if ((pixels[x] & f.Amask) != f.Amask) {
                opaque = false;
                break;
            }
        }
    }
    // The rim is the picture's own colour, partly covered; covered whole, it is at most one
    // texture pixel more of the picture's edge. A rim hardly covered at all (its colour may not
    // be the picture's) is left as it is, and the picture blended.
    const Uint32 quarter = ((f.Amask >> f.Ashift) / 4) << f.Ashift;
    const auto covered = [&](Uint32 pixel) { return (pixel & f.Amask) >= quarter; };
    for (int y = 0; y < surface.h && opaque; ++y) {
        opaque = covered(row(y)[surface.w - 1]);
    }
    for (int x = 0; x < surface.w && opaque; ++x) {
        opaque = covered(row(surface.h - 1)[x]);
    }
    if (opaque) {
        for (int y = 0; y < surface.h; ++y) {
            row(y)[surface.w - 1] |= f.Amask;
        }
        Uint32* last = row(surface.h - 1);
        for (int x = 0; x < surface.w; ++x) {
            last[x] |= f.Amask;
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
    if (entry.aspect <= 0.0f) {
        entry.aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
    }
    return Adopt(surface, MakeOpaque(*surface), out);
}

bool SpriteCache::Adopt(SDL_Surface* surface, bool opaque, Sprite& out) {
    // An opaque picture in another channel order than the output is copied pixel by pixel with
    // its channels swapped; in the output's order it is copied as it is. Pictures with see-through
    // parts stay as made: their blending would round differently in the other order.
    if (opaque && opaqueFormat_ != kNoFormat && surface->format->format != opaqueFormat_) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out = {texture, surface->w, surface->h, opaque, serial_};
    serial_ += 4;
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
        // The least recently used texture goes first; those of the frame being recorded stay
        // until it has been drawn.
        Entry* oldestEntry = nullptr;
        std::size_t oldestIndex = 0;
        for (auto& [name, e] : entries_) {
            for (std::size_t i = 0; i < e.sizes.size(); ++i) {
                if (e.sizes[i].lastUsed == frame_) {
                    continue;
                }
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
