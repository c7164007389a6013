#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::sdl {

namespace {

// Linear filtering and the rounding of a turned copy reach a little past a command's own
// rectangle: damage is grown by this many output pixels.
constexpr int kMargin = 2;

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) {
        return {0, 0, 0, 0};
    }
    return out;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

long long Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<long long>(r.w) * static_cast<long long>(r.h);
}

// Whether two boxes overlap or touch.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect Enclose(float x0, float y0, float x1, float y1) {
    const int left = static_cast<int>(std::floor(x0)) - kMargin;
    const int top = static_cast<int>(std::floor(y0)) - kMargin;
    const int right = static_cast<int>(std::ceil(x1)) + kMargin;
    const int bottom = static_cast<int>(std::ceil(y1)) + kMargin;
    return {left, top, right - left, bottom - top};
}

SDL_Rect Bounds(const DrawList::Command& c) {
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = std::numeric_limits<float>::lowest();
    float y1 = x1;
    const auto add = [&](float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    };
    if (c.kind == DrawList::Kind::Geometry) {
        for (std::size_t i = 0; i < c.vertexCount; ++i) {
            add(c.vertices[i].position.x, c.vertices[i].position.y);
        }
    } else if (c.angle == 0.0) {
        add(c.dst.x, c.dst.y);
        add(c.dst.x + c.dst.w, c.dst.y + c.dst.h);
    } else {
        const double rad = c.angle * 3.14159265358979323846 / 180.0;
        const auto cosA = static_cast<float>(std::cos(rad));
        const auto sinA = static_cast<float>(std::sin(rad));
        const float px = c.dst.x + c.pivot.x;
        const float py = c.dst.y + c.pivot.y;
        for (const auto& [x, y] :
             {std::pair{c.dst.x, c.dst.y}, std::pair{c.dst.x + c.dst.w, c.dst.y},
              std::pair{c.dst.x, c.dst.y + c.dst.h}, std::pair{c.dst.x + c.dst.w, c.dst.y + c.dst.h}}) {
            const float dx = x - px;
            const float dy = y - py;
            add(px + dx * cosA - dy * sinA, py + dx * sinA + dy * cosA);
        }
    }
    if (x0 > x1 || y0 > y1) {
        return {0, 0, 0, 0};
    }
    return Intersect(Enclose(x0, y0, x1, y1), c.clip);
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// Whether SDL draws the command differently when a clip rectangle cuts it: a stretched copy
// samples its texture afresh from the part left inside the clip, and turned or mirrored copies
// and geometry take other ways through the software rasteriser. Only a copy at its texture's own
// size draws, cut, exactly the pixels it draws whole.
bool ClipChangesIt(const DrawList::Command& c) {
    if (c.kind == DrawList::Kind::Fill) {
        return false;
    }
    if (c.kind == DrawList::Kind::Geometry || c.angle != 0.0 || c.flip != SDL_FLIP_NONE) {
        return true;
    }
    return static_cast<int>(c.dst.w) != c.src.w || static_cast<int>(c.dst.h) != c.src.h;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

void DrawList::Begin() {
    std::swap(current_, previous_);
    current_.clear();
}

void DrawList::Add(Command command) {
    command.bounds = Bounds(command);
    current_.push_back(command);
}

bool DrawList::SameLook(const Command& a, const Command& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.textureId != b.textureId || !SameRect(a.src, b.src) ||
        !SameFRect(a.dst, b.dst) || a.angle != b.angle || a.pivot.x != b.pivot.x || a.pivot.y != b.pivot.y ||
        a.flip != b.flip || !SameColor(a.color, b.color) || a.blend != b.blend || !SameRect(a.clip, b.clip) ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) {
        return false;
    }
    for (std::size_t i = 0; i < a.vertexCount; ++i) {
        if (!SameVertex(a.vertices[i], b.vertices[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.indexCount; ++i) {
        if (a.indices[i] != b.indices[i]) {
            return false;
        }
    }
    return true;
}

bool DrawList::Moved(const Command& a, const Command& b) {
    // Something of the same size somewhere else or turned (a figure that walks, turning round at
    // the end of its way), or the same picture larger or smaller (an animated scale): motion. A
    // new text, the next frame of a figure or a fill that grows is a change in place.
    if (a.kind != b.kind || a.kind == Kind::Geometry) {
        return false;
    }
    // Sizes are whole output pixels, rounded at the edges: the same picture elsewhere may be a
    // pixel wider or narrower.
    const bool sameSize = std::fabs(a.dst.w - b.dst.w) <= 1.0f && std::fabs(a.dst.h - b.dst.h) <= 1.0f;
    const bool elsewhere = a.dst.x != b.dst.x || a.dst.y != b.dst.y || a.angle != b.angle;
    const bool rescaled =
        a.textureId == b.textureId && SameRect(a.src, b.src) && (a.dst.w != b.dst.w || a.dst.h != b.dst.h);
    return (sameSize && elsewhere) || rescaled;
}

void DrawList::AddDamage(const SDL_Rect& box) {
    const SDL_Rect inside = Intersect(box, scene_);
    if (!Empty(inside)) {
        damage_.push_back(inside);
    }
}

DrawList::Change DrawList::Compare() {
    index_.clear();
    for (std::size_t j = 0; j < previous_.size(); ++j) {
        index_.emplace_back(Key{previous_[j].owner, previous_[j].part}, j);
    }
    std::sort(index_.begin(), index_.end());
    matched_.assign(previous_.size(), false);
    Change change = Change::None;
    const auto note = [&change](Change c) { change = std::max(change, c); };
    std::size_t latest = 0;  // the furthest position in the last frame matched so far
    bool any = false;
    for (const Command& c : current_) {
        const Key key{c.owner, c.part};
        const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                         [](const auto& entry, const Key& k) { return entry.first < k; });
        if (it == index_.end() || it->first != key || matched_[it->second]) {
            AddDamage(c.bounds);  // new in this frame
            note(Change::Content);
            continue;
        }
        const std::size_t j = it->second;
        matched_[j] = true;
        const Command& old = previous_[j];
        const bool inOrder = !any || j > latest;
        if (inOrder) {
            latest = j;
            any = true;
        }
        if (!SameLook(c, old)) {
            AddDamage(c.bounds);
            AddDamage(old.bounds);
            note(Moved(old, c) ? Change::Motion : Change::Content);
        } else if (!inOrder) {
            AddDamage(c.bounds);  // now over (or under) something it was not before
            note(Change::Content);
        }
    }
    for (std::size_t j = 0; j < previous_.size(); ++j) {
        if (!matched_[j]) {
            AddDamage(previous_[j].bounds);  // gone
            note(Change::Content);
        }
    }
    return change;
}

void DrawList::MergeDamage() {
    // Boxes that overlap or touch become one.
    std::vector<SDL_Rect> merged;
    merged.reserve(damage_.size());
    for (SDL_Rect r : damage_) {
        for (std::size_t i = 0; i < merged.size();) {
            if (Near(merged[i], r)) {
                r = Union(merged[i], r);
                merged[i] = merged.back();
                merged.pop_back();
                i = 0;
            } else {
                ++i;
            }
        }
        merged.push_back(r);
    }
    // Too many: the pair whose union adds the least area goes together, until few are left.
    while (merged.size() > kMaxDamage) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        long long bestCost = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < merged.size(); ++a) {
            for (std::size_t b = a + 1; b < merged.size(); ++b) {
                const long long cost = Area(Union(merged[a], merged[b])) - Area(merged[a]) - Area(merged[b]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        merged[bestA] = Union(merged[bestA], merged[bestB]);
        merged[bestB] = merged.back();
        merged.pop_back();
    }
    damage_ = std::move(merged);
}

bool DrawList::GrowOverStretched() {
    bool any = false;
    for (SDL_Rect& box : damage_) {
        for (bool grown = true; grown;) {
            grown = false;
            for (const Command& c : current_) {
                if (Empty(c.bounds) || Contains(box, c.bounds) || Empty(Intersect(c.bounds, box)) ||
                    !ClipChangesIt(c)) {
                    continue;
                }
                box = Union(box, c.bounds);
                grown = true;
                any = true;
            }
        }
    }
    return any;
}

void DrawList::Issue(SDL_Renderer* renderer, const Command& c, const SDL_Rect& clip) {
    SDL_RenderSetClipRect(renderer, &clip);
    ++issued_;
    switch (c.kind) {
        case Kind::Copy:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.angle == 0.0 && c.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
            } else {
                SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, &c.pivot, c.flip);
            }
            break;
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.dst);
            break;
        case Kind::Geometry:
            if (c.texture != nullptr) {
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);  // the vertices carry the tint
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
            SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), c.vertexCount, c.indices.data(),
                               c.indexCount);
            break;
    }
}

void DrawList::DrawWhole(SDL_Renderer* renderer) {
    drewWhole_ = true;
    damage_.assign(1, scene_);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Command& c : current_) {
        if (!Empty(c.bounds)) {
            Issue(renderer, c, c.clip);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

DrawList::Cover DrawList::FindCover(const SDL_Rect& box, float slack) const {
    const auto x0 = static_cast<float>(box.x);
    const auto y0 = static_cast<float>(box.y);
    const auto x1 = static_cast<float>(box.x + box.w);
    const auto y1 = static_cast<float>(box.y + box.h);
    const auto sx0 = static_cast<float>(scene_.x);
    const auto sy0 = static_cast<float>(scene_.y);
    const auto sx1 = static_cast<float>(scene_.x + scene_.w);
    const auto sy1 = static_cast<float>(scene_.y + scene_.h);
    for (std::size_t i = current_.size(); i-- > 0;) {
        const Command& c = current_[i];
        if (c.kind == Kind::Geometry || c.blend != SDL_BLENDMODE_NONE || c.angle != 0.0 ||
            c.flip != SDL_FLIP_NONE) {
            continue;
        }
        if (!Contains(c.clip, box)) {
            continue;
        }
        // A rectangle that passes a side by the slack covers it. On the scene's edge one that
        // reaches the edge is taken to cover it too (the output stops there as well), but the
        // box is then still cleared first, in case SDL's rounding leaves its last pixels out.
        const bool left = c.dst.x <= x0 - slack;
        const bool top = c.dst.y <= y0 - slack;
        const bool right = c.dst.x + c.dst.w >= x1 + slack;
        const bool bottom = c.dst.y + c.dst.h >= y1 + slack;
        if (left && top && right && bottom) {
            return {i, true};
        }
        if ((left || (box.x == scene_.x && c.dst.x <= sx0)) &&
            (top || (box.y == scene_.y && c.dst.y <= sy0)) &&
            (right || (x1 == sx1 && c.dst.x + c.dst.w >= sx1)) &&
            (bottom || (y1 == sy1 && c.dst.y + c.dst.h >= sy1))) {
            return {i, false};
        }
    }
    return {};
}

void DrawList::DrawDamage(SDL_Renderer* renderer) {
    // Copies and fills that are not turned have whole output pixels for their edges: one
    // covers a box when its rectangle does.
    constexpr float slack = 0.0f;
    for (const SDL_Rect& box : damage_) {
        // What lies under a command that overwrites the whole box does not show. Without one
        // the box starts from the clear colour, as a whole frame does.
        const Cover cover = FindCover(box, slack);
        if (!cover.whole) {
            SDL_RenderSetClipRect(renderer, &box);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer, &box);
        }
        for (std::size_t i = cover.first; i < current_.size(); ++i) {
            const Command& c = current_[i];
            if (Empty(Intersect(c.bounds, box))) {
                continue;
            }
            Issue(renderer, c, Intersect(c.clip, box));
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, nullptr);
}

DrawList::Change DrawList::Draw(SDL_Renderer* renderer, bool retained) {
    issued_ = 0;
    drewWhole_ = false;
    damage_.clear();
    Change change = Compare();
    if (invalid_) {
        invalid_ = false;
        DrawWhole(renderer);
        return std::max(change, Change::Content);
    }
    if (damage_.empty()) {
        return Change::None;
    }
    if (!retained) {
        DrawWhole(renderer);
        return change;
    }
    // Growing a box over a stretched copy may make it meet another box, and merging two may
    // make one cut another copy: both until neither changes anything.
    MergeDamage();
    while (GrowOverStretched()) {
        MergeDamage();
    }
    long long area = 0;
    for (const SDL_Rect& box : damage_) {
        area += Area(box);
    }
    if (static_cast<double>(area) > kFullShare * static_cast<double>(Area(scene_))) {
        DrawWhole(renderer);
    } else {
        DrawDamage(renderer);
    }
    return change;
}

}  // namespace engine::sdl
