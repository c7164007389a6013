#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Vector2.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/FigureFrames.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Color.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace engine {
class Component;
class Object;
class Skeleton;
class Transform;
namespace ui {
class InputField;
class Outline;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::sdl {

// Draws the loaded scenes with an SDL renderer: scenes in load order, each tree depth first with
// later siblings on top; hidden objects are skipped with their children, and a scrolling
// viewport shows its content only inside its rectangle. The scene is the game's size in virtual
// pixels, kept at its aspect inside the output (bars fill the rest). Pictures, texts and figures are
// rasterised at the output's own pixel size, so they stay sharp in any window size.
class SdlRenderer : public Renderer {
  public:
    // The renderer is not owned; the art is read from <assets>/art and the fonts from
    // <assets>/fonts. The scene is `sceneWidth` x `sceneHeight` virtual pixels. A renderer made
    // without an SDL renderer (null) draws nothing until Attach; meanwhile Prefetch can start on
    // the pictures of the first frame.
    SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assets, int sceneWidth, int sceneHeight);
    // Records the scene as it would be drawn at `scale` output pixels per virtual pixel, and
    // starts rasterising the pictures it lacks on worker threads: the start-up's longest wait,
    // SDL connecting to the display, then goes by with them. Before Attach only.
    void Prefetch(const App& app, float scale);
    // Draws with this SDL renderer from now on; waits for the pictures being rasterised.
    void Attach(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    // Records the frame, compares it with the last one and draws only what changed (nothing
    // when nothing did).
    void Draw(const App& app) override;
    // Forgets every texture (after the renderer lost them).
    void ClearCaches();
    // The next frame is drawn whole: the output lost its pixels (exposed, resized).
    void Invalidate() { list_.Invalidate(); }
    // How the last drawn frame differed from the one before; None: nothing was drawn, and there
    // is nothing new to present.
    DrawList::Change LastChange() const { return change_; }
    const DrawList& drawList() const { return list_; }

    const SpriteCache& sprites() const { return sprites_; }
    const TextCache& texts() const { return texts_; }
    // Whether the last frame drew an input field that has the focus.
    bool DrewFocusedField() const { return drewFocusedField_; }
    // Widgets drawn in the last frame.
    std::size_t DrawnCount() const { return drawn_; }

  private:
    struct Box {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
    };
    struct Placement {
        Box box;              // the object's rectangle in virtual pixels
        float scaleY = 1.0f;  // how much larger than its own size the object is drawn
        float angle = 0.0f;   // degrees, clockwise
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool steady = false;  // drawn at its own size (a scale of one each way, mirrored or not)
    };

    // An object's place in scene coordinates, worked out from its parent's.
    struct World {
        Vector2 position;
        Vector2 scale{1.0f, 1.0f};
        float angle = 0.0f;  // degrees, clockwise, added up the parent chain
    };

    struct Label {
        TextCache::Rendered rendered;
        float w = 0.0f;  // drawn size in virtual pixels
        float h = 0.0f;
        float outline = 0.0f;  // of that, the outline's thickness on each side
        Uint8 alpha = 255;
    };

    // Which widget a component is, if it is one the renderer draws.
    enum class Drawn : std::uint8_t { Nothing, Picture, Text, Field, Skeleton };
    Drawn KindOf(const Component& component);

    // Records every loaded scene into the draw list.
    void Record(const App& app);
    void DrawObject(const Object& object, const World* parent, const App& app);
    void DrawPicture(const ui::Picture& picture, const Placement& at);
    // A picture with a tile size, drawn tile by tile; false when it is drawn whole instead.
    bool DrawTiles(const ui::Picture& picture, SDL_Color tint, const Placement& at);
    // Draws a sprite; false (after logging it once) when it has no art.
    bool DrawSprite(std::string_view name, SDL_Color tint, const Placement& at, ui::FillMethod method,
                    float fill);
    void DrawCut(SDL_Texture* texture, std::uint64_t id, int texW, int texH, SDL_Color tint,
                 const Placement& at, ui::FillMethod method, float fill,
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void DrawRadial(SDL_Texture* texture, std::uint64_t id, SDL_Color tint, const Placement& at, float fill);
    // Adds a copy already in output pixels, as this widget's next part.
    void AddCopy(DrawList::Command c);
    // Record one drawing command of the component being drawn.
    void EmitCopy(SDL_Texture* texture, std::uint64_t id, const SDL_Rect& src, const SDL_FRect& dst,
                  double angle, SDL_FPoint pivot, SDL_RendererFlip flip, SDL_Color mod, SDL_BlendMode blend);
    void EmitFill(const SDL_FRect& box, SDL_Color color);
    void EmitGeometry(SDL_Texture* texture, std::uint64_t id, const SDL_Vertex* vertices,
                      std::size_t vertexCount, const int* indices, std::size_t indexCount);
    void FillBox(Box box, SDL_Color color, float angle, float cornerRadius,
                 std::optional<SDL_FPoint> pivot = std::nullopt);
    void DrawText(const ui::Text& text, const ui::Outline* outline, const Placement& at);
    void DrawInputField(const ui::InputField& field, const Placement& at, const App& app);
    void DrawSkeleton(const Skeleton& skeleton, const Placement& at, const App& app);
    Label PrepareLabel(std::string_view text, float fontSize, Color color, bool bold, ui::TextAlign align,
                       const ui::Outline* outline, const Placement& at, float wrapWidth);
    void BlitLabel(const Label& label, float x, float y, const Placement& at);
    static float AlignedX(const Box& box, float width, ui::TextAlign align);
    // The clip rectangle in virtual pixels (to skip what lies outside it) and in output pixels
    // (what the commands are cut to).
    struct Clip {
        SDL_Rect scene{0, 0, 0, 0};
        SDL_Rect output{0, 0, 0, 0};
    };
    // Narrows the clip rectangle to a box; false when nothing of it is left.
    bool PushClip(Box box, Clip& saved);
    void PopClip(const Clip& saved);
    // Where the scene stands in the output now (the renderer's output size, kept at the
    // scene's aspect as SDL's logical size places it), in output pixels.
    void PlaceScene();
    // A box of virtual pixels in output pixels, its edges rounded to the nearest pixel edge,
    // so that boxes that meet in the scene meet in the output, and a copy's place and size are
    // whole pixels, drawn the same whether the copy is cut by a clip rectangle or not.
    SDL_FRect Snap(float x, float y, float w, float h) const;
    SDL_FPoint ToOutput(SDL_FPoint p) const;
    bool Visible(const Placement& at) const;
    SDL_Texture* CornerTexture();
    // The pixel format a software renderer draws into.
    Uint32 OutputFormat() const;
    int OutputPixels(float virtualPixels) const;

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    FigureFrames figures_;
    SDL_Texture* corner_ = nullptr;
    int sceneWidth_;
    int sceneHeight_;
    std::uint64_t cornerId_ = 3;  // serials of the corner mask: 3 modulo 4, apart from the caches'
    DrawList list_;
    const void* owner_ = nullptr;  // the component being recorded, and its next part
    std::uint32_t part_ = 0;
    bool retained_ = false;
    DrawList::Change change_ = DrawList::Change::None;
    float scale_ = 0.0f;         // output pixels per virtual pixel
    SDL_Rect view_{0, 0, 0, 0};  // the scene's place in the output, in output pixels
    Clip clip_;
    bool drewFocusedField_ = false;
    std::size_t drawn_ = 0;
    std::unordered_map<const std::type_info*, Drawn> kinds_;
};

}  // namespace engine::sdl
