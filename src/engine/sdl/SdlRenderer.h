#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/sdl/FigureFrames.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Color.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace engine {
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
    // <assets>/fonts. The scene is `sceneWidth` x `sceneHeight` virtual pixels.
    SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assets, int sceneWidth, int sceneHeight);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    void Draw(const App& app) override;
    // Forgets every texture (after the renderer lost them).
    void ClearCaches();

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
    };

    struct Label {
        TextCache::Rendered rendered;
        float w = 0.0f;  // drawn size in virtual pixels
        float h = 0.0f;
        Uint8 alpha = 255;
    };

    void DrawObject(const Object& object, float parentAngle, const App& app);
    void DrawPicture(const ui::Picture& picture, const Placement& at);
    // Draws a sprite; false (after logging it once) when it has no art.
    bool DrawSprite(std::string_view name, SDL_Color tint, const Placement& at, ui::FillMethod method,
                    float fill);
    void DrawCut(SDL_Texture* texture, int texW, int texH, SDL_Color tint, const Placement& at,
                 ui::FillMethod method, float fill);
    void DrawRadial(SDL_Texture* texture, SDL_Color tint, const Placement& at, float fill);
    void FillBox(Box box, SDL_Color color, float angle, float cornerRadius,
                 std::optional<SDL_FPoint> pivot = std::nullopt);
    void DrawText(const ui::Text& text, const ui::Outline* outline, const Placement& at);
    void DrawInputField(const ui::InputField& field, const Placement& at, const App& app);
    void DrawSkeleton(const Skeleton& skeleton, const Placement& at, const App& app);
    Label PrepareLabel(std::string_view text, float fontSize, Color color, bool bold, ui::TextAlign align,
                       const ui::Outline* outline, const Placement& at, float wrapWidth);
    void BlitLabel(const Label& label, float x, float y, const Placement& at);
    static float AlignedX(const Box& box, float width, ui::TextAlign align);
    // Narrows the clip rectangle to a box; false when nothing of it is left.
    bool PushClip(Box box, SDL_Rect& saved);
    void PopClip(const SDL_Rect& saved);
    bool Visible(const Placement& at) const;
    SDL_Texture* CornerTexture();
    int OutputPixels(float virtualPixels) const;

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    FigureFrames figures_;
    SDL_Texture* corner_ = nullptr;
    float scale_ = 1.0f;  // output pixels per virtual pixel
    int sceneWidth_;
    int sceneHeight_;
    SDL_Rect clip_{0, 0, sceneWidth_, sceneHeight_};
    bool drewFocusedField_ = false;
    std::size_t drawn_ = 0;
};

}  // namespace engine::sdl
