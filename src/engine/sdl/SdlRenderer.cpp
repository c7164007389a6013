#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/sdl/PixelLadder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

constexpr int kCornerSize = 64;                          // the rounded-corner mask: a disc this wide
constexpr float kFieldPadding = 10.0f;                   // between an input field's edge and its text
constexpr float kCaretWidth = 2.0f;                      // virtual pixels
constexpr SDL_Color kFigureStandIn{150, 150, 150, 255};  // a figure with no art at all

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

SDL_FPoint Turn(SDL_FPoint p, SDL_FPoint pivot, float cosA, float sinA) {
    const float dx = p.x - pivot.x;
    const float dy = p.y - pivot.y;
    return {pivot.x + dx * cosA - dy * sinA, pivot.y + dx * sinA + dy * cosA};
}

// A point on the edge of the square [-1, 1]^2 at an angle clockwise from straight up.
SDL_FPoint EdgePoint(double degrees) {
    const double rad = degrees * std::numbers::pi / 180.0;
    const double dx = std::sin(rad);
    const double dy = -std::cos(rad);
    const double t = 1.0 / std::max(std::fabs(dx), std::fabs(dy));
    return {static_cast<float>(dx * t), static_cast<float>(dy * t)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assets, int sceneWidth,
                         int sceneHeight)
    : renderer_(renderer),
      sprites_(renderer, assets / "art"),
      texts_(renderer, assets / "fonts"),
      figures_(sprites_),
      sceneWidth_(sceneWidth),
      sceneHeight_(sceneHeight),
      list_(SDL_Rect{0, 0, sceneWidth_, sceneHeight_}) {
    if (renderer_ != nullptr) {
        Attach(renderer_);
    }
}

void SdlRenderer::Prefetch(const App& app, float scale) {
    if (renderer_ != nullptr) {
        return;
    }
    scale_ = scale;
    view_ = {0, 0, static_cast<int>(std::lround(static_cast<float>(sceneWidth_) * scale)),
             static_cast<int>(std::lround(static_cast<float>(sceneHeight_) * scale))};
    sprites_.Defer(true);
    list_.Begin();
    Record(app);
    sprites_.Defer(false);
    list_.Restart();
    sprites_.StartRasterising();
}

void SdlRenderer::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // SDL's software renderer draws into memory that keeps the last frame: only what changed
    // need be drawn again. Other renderers' buffers are undefined after a present.
    SDL_RendererInfo info{};
    retained_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    sprites_.SetRenderer(renderer, retained_ ? OutputFormat() : SpriteCache::kNoFormat);
    texts_.SetRenderer(renderer);
    sprites_.FinishRasterising();
    list_.Invalidate();
    SDL_RenderSetLogicalSize(renderer_, sceneWidth_, sceneHeight_);
    scale_ = 0.0f;  // the scene is placed in this renderer's output at the next frame
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Uint32 SdlRenderer::OutputFormat() const {
    // A window's software renderer draws into the window's surface; one made without a window
    // draws into the backend's off-screen surface, which is ARGB8888. Pictures keep their alpha
    // channel, so that a faded or turned one blends as before: ARGB8888 for an output with its
    // red, green and blue where ARGB8888 has them (copied as they are), else they stay as made.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (window == nullptr) {
        return SDL_PIXELFORMAT_ARGB8888;
    }
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return SpriteCache::kNoFormat;
    }
    const SDL_PixelFormat& f = *surface->format;
    const bool sameRgb =
        f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu;
    return sameRgb ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : SpriteCache::kNoFormat;
}

SdlRenderer::~SdlRenderer() {
    if (corner_ != nullptr) {
        SDL_DestroyTexture(corner_);
    }
}

void SdlRenderer::ClearCaches() {
    list_.Invalidate();
    sprites_.Clear();
    texts_.Clear();
    if (corner_ != nullptr) {
        SDL_DestroyTexture(corner_);
        corner_ = nullptr;
    }
}

int SdlRenderer::OutputPixels(float virtualPixels) const {
    return std::max(1, static_cast<int>(std::ceil(virtualPixels * scale_ - 0.01f)));
}

void SdlRenderer::PlaceScene() {
    // The same place SDL gives the scene for its logical size (so that taps, which SDL maps
    // through it, land where things are drawn): the whole output at the scene's own aspect, else
    // the scene as wide (or as tall) as the output and centred, its other side whole pixels.
    int w = 1;
    int h = 1;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = sceneWidth_;
        h = sceneHeight_;
    }
    const float want = static_cast<float>(sceneWidth_) / static_cast<float>(sceneHeight_);
    const float real = static_cast<float>(w) / static_cast<float>(h);
    float scale = 1.0f;
    SDL_Rect view{0, 0, w, h};
    if (std::fabs(want - real) < 0.0001f) {
        scale = static_cast<float>(w) / static_cast<float>(sceneWidth_);
    } else if (want > real) {
        scale = static_cast<float>(w) / static_cast<float>(sceneWidth_);
        view.h = static_cast<int>(std::floor(static_cast<float>(sceneHeight_) * scale));
        view.y = (h - view.h) / 2;
    } else {
        scale = static_cast<float>(h) / static_cast<float>(sceneHeight_);
        view.w = static_cast<int>(std::floor(static_cast<float>(sceneWidth_) * scale));
        view.x = (w - view.w) / 2;
    }
    scale = std::max(0.01f, scale);
    if (scale != scale_ || !SDL_RectEquals(&view, &view_)) {
        scale_ = scale;
        view_ = view;
        list_.SetScene(view_);  // a resized window: everything is rasterised and drawn anew
    }
}

SDL_FRect SdlRenderer::Snap(float x, float y, float w, float h) const {
    const auto ox = static_cast<float>(view_.x);
    const auto oy = static_cast<float>(view_.y);
    const float x0 = std::round(ox + x * scale_);
    const float y0 = std::round(oy + y * scale_);
    const float x1 = std::round(ox + (x + w) * scale_);
    const float y1 = std::round(oy + (y + h) * scale_);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FPoint SdlRenderer::ToOutput(SDL_FPoint p) const {
    return {static_cast<float>(view_.x) + p.x * scale_, static_cast<float>(view_.y) + p.y * scale_};
}

void SdlRenderer::Draw(const App& app) {
    if (renderer_ == nullptr) {
        return;
    }
    // The frame is recorded and drawn in output pixels, with SDL's own scaling off: damaged
    // boxes and clip rectangles are then whole output pixels at any window size, so a box drawn
    // again meets the pixels around it exactly. Taps and overlays keep the logical size, which
    // is set again below.
    PlaceScene();
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
    // Pictures missing at their size are rasterised together, on several threads, and the
    // frame recorded again with them: the first frame needs all of them at once.
    sprites_.Defer(true);
    list_.Begin();
    Record(app);
    sprites_.Defer(false);
    if (sprites_.RasteriseQueued()) {
        list_.Restart();
        Record(app);
    }
    change_ = list_.Draw(renderer_, retained_);
    SDL_RenderSetLogicalSize(renderer_, sceneWidth_, sceneHeight_);
    sprites_.EndFrame();
    texts_.EndFrame();
}

void SdlRenderer::Record(const App& app) {
    clip_ = {{0, 0, sceneWidth_, sceneHeight_}, view_};
    drewFocusedField_ = false;
    drawn_ = 0;
    for (const auto& scene : app.Scenes()) {
        DrawObject(scene->root(), nullptr, app);
    }
}

bool SdlRenderer::Visible(const Placement& at) const {
    if (at.angle != 0.0f) {
        return true;  // a turned rectangle reaches past its own box; not worth culling
    }
    const Box& b = at.box;
    const SDL_Rect& c = clip_.scene;
    return b.x < static_cast<float>(c.x + c.w) && b.y < static_cast<float>(c.y + c.h) &&
           b.x + b.w > static_cast<float>(c.x) && b.y + b.h > static_cast<float>(c.y);
}

void SdlRenderer::DrawObject(const Object& object, const World* parent, const App& app) {
    if (!object.activeInHierarchy() || object.Destroyed()) {
        return;
    }
    // The same sums as Transform's Position and Scale, done once per object on the way down
    // instead of up the parent chain for every object.
    const Transform& t = object.transform();
    World world;
    world.position =
        parent == nullptr ? t.LocalPosition() : parent->position + t.LocalPosition() * parent->scale;
    world.scale = parent == nullptr ? t.localScale : parent->scale * t.localScale;
    world.angle = (parent == nullptr ? 0.0f : parent->angle) + t.localRotation;
    const Vector2 scale = world.scale;
    const Vector2 size{t.size.x * std::fabs(scale.x), t.size.y * std::fabs(scale.y)};
    const Vector2 topLeft = world.position - size * 0.5f;
    Placement at;
    at.box = {topLeft.x, topLeft.y, size.x, size.y};
    at.scaleY = std::fabs(scale.y);
    at.steady = std::fabs(scale.x) == 1.0f && std::fabs(scale.y) == 1.0f;
    at.angle = world.angle;
    at.flip = static_cast<SDL_RendererFlip>((scale.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) |
                                            (scale.y < 0.0f ? SDL_FLIP_VERTICAL : 0));
    const bool visible = Visible(at);
    const bool hasChildren = object.ChildCount() > 0;
    bool clips = false;
    for (const auto& c : object.Components()) {
        clips = clips || (hasChildren && c->ClipsChildren());
        if (!visible) {
            continue;
        }
        owner_ = c.get();
        part_ = 0;
        const Component& component = *c;
        switch (KindOf(component)) {
            case Drawn::Picture:
                DrawPicture(static_cast<const ui::Picture&>(component), at);
                break;
            case Drawn::Text:
                DrawText(static_cast<const ui::Text&>(component), object.GetComponent<ui::Outline>(), at);
                break;
            case Drawn::Field:
                DrawInputField(static_cast<const ui::InputField&>(component), at, app);
                break;
            case Drawn::Skeleton:
                DrawSkeleton(static_cast<const Skeleton&>(component), at, app);
                break;
            case Drawn::Nothing:
                break;
        }
    }
    if (!hasChildren) {
        return;
    }
    Clip saved;
    if (clips && !PushClip(at.box, saved)) {
        return;  // the viewport is empty or off the screen: none of its content shows
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        DrawObject(object.Child(i), &world, app);
    }
    if (clips) {
        PopClip(saved);
    }
}

SdlRenderer::Drawn SdlRenderer::KindOf(const Component& component) {
    // Looked up by the component's dynamic type, which is found once per type by casting.
    const std::type_info* type = &typeid(component);
    const auto it = kinds_.find(type);
    if (it != kinds_.end()) {
        return it->second;
    }
    Drawn kind = Drawn::Nothing;
    if (dynamic_cast<const ui::Picture*>(&component) != nullptr) {
        kind = Drawn::Picture;
    } else if (dynamic_cast<const ui::Text*>(&component) != nullptr) {
        kind = Drawn::Text;
    } else if (dynamic_cast<const ui::InputField*>(&component) != nullptr) {
        kind = Drawn::Field;
    } else if (dynamic_cast<const Skeleton*>(&component) != nullptr) {
        kind = Drawn::Skeleton;
    }
    kinds_.emplace(type, kind);
    return kind;
}

bool SdlRenderer::PushClip(Box box, Clip& saved) {
    saved = clip_;
    const int x0 = static_cast<int>(std::floor(box.x));
    const int y0 = static_cast<int>(std::floor(box.y));
    const SDL_Rect wanted{x0, y0, static_cast<int>(std::ceil(box.x + box.w)) - x0,
                          static_cast<int>(std::ceil(box.y + box.h)) - y0};
    // In the output the clip has the box's own edges, rounded as a copy's are.
    const SDL_FRect out = Snap(box.x, box.y, box.w, box.h);
    const SDL_Rect wantedOut{static_cast<int>(out.x), static_cast<int>(out.y), static_cast<int>(out.w),
                             static_cast<int>(out.h)};
    Clip inside;
    if (SDL_IntersectRect(&clip_.scene, &wanted, &inside.scene) == SDL_FALSE ||
        SDL_IntersectRect(&clip_.output, &wantedOut, &inside.output) == SDL_FALSE) {
        return false;
    }
    clip_ = inside;
    return true;
}

void SdlRenderer::PopClip(const Clip& saved) {
    clip_ = saved;
}

void SdlRenderer::EmitCopy(SDL_Texture* texture, std::uint64_t id, const SDL_Rect& src, const SDL_FRect& dst,
                           double angle, SDL_FPoint pivot, SDL_RendererFlip flip, SDL_Color mod,
                           SDL_BlendMode blend) {
    DrawList::Command c;
    c.texture = texture;
    c.textureId = id;
    c.src = src;
    if (angle == 0.0) {
        c.dst = Snap(dst.x, dst.y, dst.w, dst.h);
    } else {
        // A turned copy is turned by SDL about its pivot: its place is not rounded, so that it
        // turns about the same point.
        const SDL_FPoint at = ToOutput({dst.x, dst.y});
        c.dst = {at.x, at.y, dst.w * scale_, dst.h * scale_};
    }
    c.angle = angle;
    c.pivot = {pivot.x * scale_, pivot.y * scale_};
    c.flip = flip;
    c.color = mod;
    // A turned picture leaves its corners to what is under it.
    c.blend = angle != 0.0 ? SDL_BLENDMODE_BLEND : blend;
    AddCopy(c);
}

void SdlRenderer::AddCopy(DrawList::Command c) {
    c.kind = DrawList::Kind::Copy;
    c.owner = owner_;
    c.part = part_++;
    c.clip = clip_.output;
    list_.Add(c);
}

void SdlRenderer::EmitFill(const SDL_FRect& box, SDL_Color color) {
    DrawList::Command c;
    c.kind = DrawList::Kind::Fill;
    c.owner = owner_;
    c.part = part_++;
    c.dst = Snap(box.x, box.y, box.w, box.h);
    c.color = color;
    c.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.clip = clip_.output;
    list_.Add(c);
}

void SdlRenderer::EmitGeometry(SDL_Texture* texture, std::uint64_t id, const SDL_Vertex* vertices,
                               std::size_t vertexCount, const int* indices, std::size_t indexCount) {
    DrawList::Command c;
    c.kind = DrawList::Kind::Geometry;
    c.owner = owner_;
    c.part = part_++;
    c.texture = texture;
    c.textureId = id;
    c.vertexCount = static_cast<std::uint8_t>(std::min(vertexCount, DrawList::kMaxVertices));
    c.indexCount = static_cast<std::uint8_t>(std::min(indexCount, DrawList::kMaxIndices));
    std::copy_n(vertices, c.vertexCount, c.vertices.begin());
    for (std::size_t i = 0; i < c.vertexCount; ++i) {
        c.vertices[i].position = ToOutput(c.vertices[i].position);
    }
    std::copy_n(indices, c.indexCount, c.indices.begin());
    c.clip = clip_.output;
    list_.Add(c);
}

void SdlRenderer::DrawPicture(const ui::Picture& picture, const Placement& at) {
    if (picture.color.a <= 0.0f || at.box.w <= 0.0f || at.box.h <= 0.0f) {
        return;
    }
    const ui::FillMethod method = picture.fillMethod;
    const float fill = method == ui::FillMethod::None ? 1.0f : std::clamp(picture.FillAmount(), 0.0f, 1.0f);
    if (fill <= 0.0f) {
        return;
    }
    ++drawn_;
    const SDL_Color tint = ToSdl(picture.color);
    if (!picture.sprite.empty() && (picture.tileSize.x > 0.0f || picture.tileSize.y > 0.0f) && fill >= 1.0f &&
        DrawTiles(picture, tint, at)) {
        return;
    }
    if (!picture.sprite.empty() && DrawSprite(picture.sprite, tint, at, method, fill)) {
        return;
    }
    if (fill >= 1.0f) {
        FillBox(at.box, tint, at.angle, picture.cornerRadius * at.scaleY);
    } else {
        DrawCut(nullptr, 0, 0, 0, tint, at, method, fill);
    }
}

bool SdlRenderer::DrawSprite(std::string_view name, SDL_Color tint, const Placement& at,
                             ui::FillMethod method, float fill) {
    // A picture at its own size, not turned and not cut, is rasterised at exactly the pixels it
    // covers (its edges rounded to output pixels) and mirrored as drawn, so that it is copied pixel for pixel
    // rather than stretched. One that grows or shrinks is rasterised at a few sizes and stretched.
    Placement placed = at;
    SpriteCache::Sprite sprite;
    if (at.steady && at.angle == 0.0f && (method == ui::FillMethod::None || fill >= 1.0f)) {
        const SDL_FRect out = Snap(at.box.x, at.box.y, at.box.w, at.box.h);
        sprite = sprites_.GetExact(name, static_cast<int>(out.w), static_cast<int>(out.h),
                                   (at.flip & SDL_FLIP_HORIZONTAL) != 0, (at.flip & SDL_FLIP_VERTICAL) != 0);
        if (sprite.texture != nullptr) {
            placed.flip = SDL_FLIP_NONE;
        }
    }
    if (sprite.pending) {
        return true;  // drawn once the queue is rasterised
    }
    if (sprite.texture == nullptr) {
        sprite = sprites_.Get(name, OutputPixels(at.box.w), OutputPixels(at.box.h));
    }
    if (sprite.texture == nullptr) {
        // Before the renderer exists (a prefetch) there are no textures at all: nothing is missing.
        if (renderer_ != nullptr && sprites_.FirstMiss(name)) {
            std::string line = "no art for the sprite \"";
            line.append(name);
            line += "\" (art/";
            line.append(name);
            line += ".svg): drawn as a plain rectangle";
            Log::Instance().Warning(line);
        }
        return false;
    }
    // A picture that covers every pixel it is drawn on is copied without blending, which costs
    // a software rasteriser a good part of a frame for the large backgrounds.
    const SDL_BlendMode blend = sprite.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    DrawCut(sprite.texture, sprite.id, sprite.width, sprite.height, tint, placed, method, fill, blend);
    return true;
}

bool SdlRenderer::DrawTiles(const ui::Picture& picture, SDL_Color tint, const Placement& at) {
    if (!at.steady || at.angle != 0.0f) {
        return false;
    }
    // Whole output pixels from the rectangle's corner, so that tiles meet without a seam and
    // land on the same pixels whatever part of the frame is drawn again.
    const SDL_FRect out = Snap(at.box.x, at.box.y, at.box.w, at.box.h);
    const auto side = [this](float tile, float whole) {
        return tile > 0.0f ? std::max(1, static_cast<int>(std::lround(tile * scale_)))
                           : static_cast<int>(whole);
    };
    const int tileW = side(picture.tileSize.x, out.w);
    const int tileH = side(picture.tileSize.y, out.h);
    if (tileW <= 0 || tileH <= 0) {
        return true;  // nothing to cover
    }
    const SpriteCache::Sprite tile = sprites_.GetExact(picture.sprite, tileW, tileH);
    if (tile.pending) {
        return true;  // drawn once the queue is rasterised
    }
    if (tile.texture == nullptr) {
        return false;
    }
    const SDL_BlendMode blend = tile.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_Rect& clip = clip_.output;
    const auto x0 = static_cast<int>(out.x);
    const auto y0 = static_cast<int>(out.y);
    const int x1 = x0 + static_cast<int>(out.w);
    const int y1 = y0 + static_cast<int>(out.h);
    for (int y = y0; y < y1; y += tileH) {
        const int h = std::min(tileH, y1 - y);
        if (y + h <= clip.y || y >= clip.y + clip.h) {
            continue;
        }
        for (int x = x0; x < x1; x += tileW) {
            const int w = std::min(tileW, x1 - x);
            if (x + w <= clip.x || x >= clip.x + clip.w) {
                continue;
            }
            DrawList::Command c;
            c.texture = tile.texture;
            c.textureId = tile.id;
            c.src = {0, 0, w, h};
            c.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                     static_cast<float>(h)};
            c.color = tint;
            c.blend = blend;
            AddCopy(c);
        }
    }
    return true;
}

void SdlRenderer::DrawCut(SDL_Texture* texture, std::uint64_t id, int texW, int texH, SDL_Color tint,
                          const Placement& at, ui::FillMethod method, float fill, SDL_BlendMode blend) {
    if (method == ui::FillMethod::Radial && fill < 1.0f) {
        DrawRadial(texture, id, tint, at, fill);
        return;
    }
    Box d = at.box;
    SDL_Rect src{0, 0, texW, texH};
    SDL_FPoint pivot{d.w * 0.5f, d.h * 0.5f};  // the whole rectangle's centre, relative to d
    const bool flipX = (at.flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool flipY = (at.flip & SDL_FLIP_VERTICAL) != 0;
    if (fill < 1.0f && method == ui::FillMethod::Horizontal) {
        // Shown from the left edge on screen; a mirrored picture shows its own right part there.
        d.w *= fill;
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(texW) * fill)));
        src.x = flipX ? texW - src.w : 0;
    } else if (fill < 1.0f && method == ui::FillMethod::Vertical) {
        const float cut = d.h * (1.0f - fill);
        d.y += cut;
        d.h -= cut;
        pivot.y -= cut;
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(texH) * fill)));
        src.y = flipY ? 0 : texH - src.h;
    }
    if (texture == nullptr) {
        FillBox(d, tint, at.angle, 0.0f, SDL_FPoint{d.x + pivot.x, d.y + pivot.y});
        return;
    }
    const SDL_FRect dst{d.x, d.y, d.w, d.h};
    EmitCopy(texture, id, src, dst, at.angle, pivot, at.flip, tint, blend);
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, std::uint64_t id, SDL_Color tint, const Placement& at,
                             float fill) {
    // A fan from the centre: straight up, then each corner the fill passes, clockwise, then the
    // point the fill reaches.
    const double end = static_cast<double>(fill) * 360.0;
    std::array<SDL_FPoint, 7> unit{};
    std::size_t n = 0;
    unit[n++] = {0.0f, 0.0f};
    unit[n++] = {0.0f, -1.0f};
    constexpr std::array<std::pair<double, SDL_FPoint>, 4> corners{
        {{45.0, {1.0f, -1.0f}}, {135.0, {1.0f, 1.0f}}, {225.0, {-1.0f, 1.0f}}, {315.0, {-1.0f, -1.0f}}}};
    for (const auto& [angle, corner] : corners) {
        if (angle < end) {
            unit[n++] = corner;
        }
    }
    unit[n++] = EdgePoint(end);
    const Box& b = at.box;
    const SDL_FPoint centre{b.x + b.w * 0.5f, b.y + b.h * 0.5f};
    const double rad = static_cast<double>(at.angle) * std::numbers::pi / 180.0;
    const auto cosA = static_cast<float>(std::cos(rad));
    const auto sinA = static_cast<float>(std::sin(rad));
    const bool flipX = (at.flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool flipY = (at.flip & SDL_FLIP_VERTICAL) != 0;
    std::array<SDL_Vertex, 7> vertices{};
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint p{centre.x + unit[i].x * b.w * 0.5f, centre.y + unit[i].y * b.h * 0.5f};
        float u = (unit[i].x + 1.0f) * 0.5f;
        float v = (unit[i].y + 1.0f) * 0.5f;
        vertices[i] = {Turn(p, centre, cosA, sinA), tint, {flipX ? 1.0f - u : u, flipY ? 1.0f - v : v}};
    }
    std::array<int, 15> indices{};
    std::size_t k = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        indices[k++] = 0;
        indices[k++] = static_cast<int>(i);
        indices[k++] = static_cast<int>(i + 1);
    }
    EmitGeometry(texture, id, vertices.data(), n, indices.data(), k);
}

void SdlRenderer::FillBox(Box box, SDL_Color color, float angle, float cornerRadius,
                          std::optional<SDL_FPoint> pivot) {
    if (box.w <= 0.0f || box.h <= 0.0f || color.a == 0) {
        return;
    }
    if (angle != 0.0f) {
        const SDL_FPoint c = pivot.value_or(SDL_FPoint{box.x + box.w * 0.5f, box.y + box.h * 0.5f});
        const double rad = static_cast<double>(angle) * std::numbers::pi / 180.0;
        const auto cosA = static_cast<float>(std::cos(rad));
        const auto sinA = static_cast<float>(std::sin(rad));
        const std::array<SDL_FPoint, 4> corners{SDL_FPoint{box.x, box.y}, SDL_FPoint{box.x + box.w, box.y},
                                                SDL_FPoint{box.x + box.w, box.y + box.h},
                                                SDL_FPoint{box.x, box.y + box.h}};
        std::array<SDL_Vertex, 4> v{};
        for (std::size_t i = 0; i < 4; ++i) {
            v[i] = {Turn(corners[i], c, cosA, sinA), color, {0.0f, 0.0f}};
        }
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        EmitGeometry(nullptr, 0, v.data(), v.size(), indices.data(), indices.size());
        return;
    }
    const float r = std::min({cornerRadius, box.w * 0.5f, box.h * 0.5f});
    SDL_Texture* corner = r >= 1.0f ? CornerTexture() : nullptr;
    if (corner == nullptr) {
        EmitFill({box.x, box.y, box.w, box.h}, color);
        return;
    }
    // Four quarter discs in the corners, and three bands between them.
    constexpr int h = kCornerSize / 2;
    const std::array<std::pair<SDL_Rect, SDL_FRect>, 4> quarters{{
        {{0, 0, h, h}, {box.x, box.y, r, r}},
        {{h, 0, h, h}, {box.x + box.w - r, box.y, r, r}},
        {{0, h, h, h}, {box.x, box.y + box.h - r, r, r}},
        {{h, h, h, h}, {box.x + box.w - r, box.y + box.h - r, r, r}},
    }};
    for (const auto& [src, dst] : quarters) {
        EmitCopy(corner, cornerId_, src, dst, 0.0, {0.0f, 0.0f}, SDL_FLIP_NONE, color, SDL_BLENDMODE_BLEND);
    }
    const std::array<SDL_FRect, 3> bands{SDL_FRect{box.x + r, box.y, box.w - 2 * r, box.h},
                                         SDL_FRect{box.x, box.y + r, r, box.h - 2 * r},
                                         SDL_FRect{box.x + box.w - r, box.y + r, r, box.h - 2 * r}};
    for (const SDL_FRect& band : bands) {
        if (band.w > 0.0f && band.h > 0.0f) {
            EmitFill(band, color);
        }
    }
}

SDL_Texture* SdlRenderer::CornerTexture() {
    if (corner_ != nullptr || renderer_ == nullptr) {
        return corner_;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCornerSize, kCornerSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return nullptr;
    }
    // A white disc whose edge is smoothed over one pixel.
    const float radius = kCornerSize * 0.5f;
    for (int y = 0; y < kCornerSize; ++y) {
        auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kCornerSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            row[x * 4 + 0] = 255;
            row[x * 4 + 1] = 255;
            row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<Uint8>(std::lround(coverage * 255.0f));
        }
    }
    corner_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    cornerId_ += 4;
    if (corner_ != nullptr) {
        SDL_SetTextureBlendMode(corner_, SDL_BLENDMODE_BLEND);
    }
    return corner_;
}

SdlRenderer::Label SdlRenderer::PrepareLabel(std::string_view text, float fontSize, Color color, bool bold,
                                             ui::TextAlign align, const ui::Outline* outline,
                                             const Placement& at, float wrapWidth) {
    Label label;
    if (text.empty() || color.a <= 0.0f || fontSize <= 0.0f || renderer_ == nullptr) {
        return label;
    }
    const float exact = fontSize * at.scaleY * scale_;
    if (exact < 2.0f) {
        return label;  // too small to read
    }
    // Drawn from the next font size on the ladder, scaled down by k to the exact size.
    const int pixels = PixelLadder::Up(static_cast<int>(std::ceil(exact - 0.01f)));
    const float k = exact / static_cast<float>(pixels);
    TextCache::Style style;
    style.pixelSize = pixels;
    style.bold = bold;
    style.color = ToSdl(color);
    style.align = align;
    if (outline != nullptr && outline->effectColor.a > 0.0f && outline->width > 0.0f) {
        style.outline = std::max(1, static_cast<int>(std::lround(outline->width * at.scaleY * scale_ / k)));
        style.outlineColor = ToSdl(outline->effectColor);
    }
    style.wrapWidth = wrapWidth > 0.0f ? static_cast<int>(std::lround(wrapWidth * scale_ / k)) : 0;
    label.rendered = texts_.Get(text, style);
    label.w = static_cast<float>(label.rendered.width) * k / scale_;
    label.h = static_cast<float>(label.rendered.height) * k / scale_;
    label.outline = static_cast<float>(style.outline) * k / scale_;
    label.alpha = Byte(color.a);
    return label;
}

void SdlRenderer::BlitLabel(const Label& label, float x, float y, const Placement& at) {
    if (label.rendered.texture == nullptr) {
        return;
    }
    const SDL_FRect dst{x, y, label.w, label.h};
    // Texts turn with their object but are never mirrored: they stay readable.
    const SDL_FPoint pivot{at.box.x + at.box.w * 0.5f - x, at.box.y + at.box.h * 0.5f - y};
    const SDL_Rect src{0, 0, label.rendered.width, label.rendered.height};
    EmitCopy(label.rendered.texture, label.rendered.id, src, dst, at.angle, pivot, SDL_FLIP_NONE,
             SDL_Color{255, 255, 255, label.alpha}, SDL_BLENDMODE_BLEND);
}

float SdlRenderer::AlignedX(const Box& box, float width, ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::Left:
            return box.x;
        case ui::TextAlign::Right:
            return box.x + box.w - width;
        case ui::TextAlign::Center:
            break;
    }
    return box.x + (box.w - width) * 0.5f;
}

void SdlRenderer::DrawText(const ui::Text& text, const ui::Outline* outline, const Placement& at) {
    Label label =
        PrepareLabel(text.text(), text.fontSize, text.color, text.bold, text.align, outline, at, at.box.w);
    if (label.rendered.texture == nullptr) {
        return;
    }
    const float letters = label.w - 2.0f * label.outline;
    if (letters > at.box.w && at.box.w > 0.0f) {
        // A word wider than its rectangle is never cut: the text is drawn smaller, to fit.
        const float fit = at.box.w / letters;
        label.w *= fit;
        label.h *= fit;
    }
    ++drawn_;
    BlitLabel(label, AlignedX(at.box, label.w, text.align), at.box.y + (at.box.h - label.h) * 0.5f, at);
}

void SdlRenderer::DrawInputField(const ui::InputField& field, const Placement& at, const App& app) {
    if (field.focused) {
        drewFocusedField_ = true;
    }
    ++drawn_;
    const float pad = kFieldPadding * at.scaleY;
    const Box inner{at.box.x + pad, at.box.y, std::max(0.0f, at.box.w - 2 * pad), at.box.h};
    const bool empty = field.text.empty();
    const std::string shown = empty ? field.placeholder : field.DisplayText();
    const Label label = PrepareLabel(shown, field.fontSize, empty ? field.placeholderColor : field.textColor,
                                     false, field.align, nullptr, at, 0.0f);
    // A text longer than the field shows its end, where the typing happens.
    const ui::TextAlign align = label.w > inner.w ? ui::TextAlign::Right : field.align;
    const float x = AlignedX(inner, label.w, align);
    Clip saved;
    if (!PushClip(inner, saved)) {
        return;
    }
    BlitLabel(label, x, inner.y + (inner.h - label.h) * 0.5f, at);
    // The caret blinks once a second, after the text.
    if (field.focused && std::fmod(app.time().time, 1.0) < 0.5) {
        const float caretH = field.fontSize * at.scaleY * 1.15f;
        const float caretX = empty ? AlignedX(inner, 0.0f, field.align) : x + label.w;
        FillBox({caretX, inner.y + (inner.h - caretH) * 0.5f, kCaretWidth * at.scaleY, caretH},
                ToSdl(field.textColor), 0.0f, 0.0f);
    }
    PopClip(saved);
}

void SdlRenderer::DrawSkeleton(const Skeleton& skeleton, const Placement& at, const App& app) {
    const double elapsed = (app.time().time - skeleton.clipStart()) * static_cast<double>(skeleton.timeScale);
    const std::string& sprite =
        figures_.Frame(skeleton.figure(), skeleton.skin(), skeleton.clip(), elapsed, skeleton.looping());
    if (sprite.empty() || at.box.w <= 0.0f || at.box.h <= 0.0f) {
        return;
    }
    ++drawn_;
    if (!DrawSprite(sprite, SDL_Color{255, 255, 255, 255}, at, ui::FillMethod::None, 1.0f)) {
        FillBox(at.box, kFigureStandIn, at.angle, 0.0f);
    }
}

}  // namespace engine::sdl
