#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::sdl {

// One frame's drawing, recorded before anything is drawn, so that it can be compared with the
// frame before: the picture is only redrawn where it changed, and not at all when nothing did.
//
// Each command belongs to a widget (its owner, and a running part number within it). A frame is
// compared with the last one by owner: a command that appears, goes, or changes in any way
// (texture, source, place, colour, clip, blending) marks the boxes it covers, old and new, as
// damaged, and so does one drawn in another order relative to the others. Every command that
// touches a damaged box is then drawn again inside it, over the clear colour, in the frame's own
// order, which makes the box what a full redraw would have made it; commands under an opaque one
// that overwrites the whole box are left out, since none of their pixels would show.
//
// Commands are in output pixels (whole pixels, but for a turned copy), and so are the damaged
// boxes and the clip rectangles they are cut to: a box drawn again meets the pixels around it
// exactly. A copy that SDL stretches, turns or mirrors, and drawn geometry, samples its texture
// differently when cut by a clip rectangle than whole; a damaged box that cuts one is grown over
// all of it, so that the box gets what a whole frame draws.
class DrawList {
  public:
    enum class Kind : std::uint8_t { Copy, Fill, Geometry };

    static constexpr std::size_t kMaxVertices = 7;
    static constexpr std::size_t kMaxIndices = 15;

    struct Command {
        Kind kind = Kind::Copy;
        const void* owner = nullptr;  // compared, never followed
        std::uint32_t part = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;  // the texture's serial: a freed texture's address is reused
        SDL_Rect src{0, 0, 0, 0};
        SDL_FRect dst{0.0f, 0.0f, 0.0f, 0.0f};
        double angle = 0.0;
        SDL_FPoint pivot{0.0f, 0.0f};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};  // a fill's colour; a copy's colour and alpha modulation
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Rect clip{0, 0, 0, 0};
        std::uint8_t vertexCount = 0;
        std::uint8_t indexCount = 0;
        std::array<SDL_Vertex, kMaxVertices> vertices{};
        std::array<int, kMaxIndices> indices{};
        SDL_Rect bounds{0, 0, 0, 0};  // what it may touch, within its clip
    };

    // How the frame differs from the one before.
    enum class Change : std::uint8_t {
        None,     // the same picture
        Content,  // texts, frames of a figure, colours or fills changed in place
        Motion,   // a picture moved or changed size
    };

    // At most this many damaged boxes are drawn separately; more are merged.
    static constexpr std::size_t kMaxDamage = 12;
    // Beyond this share of the scene the whole frame is drawn: cheaper than many boxes.
    static constexpr double kFullShare = 0.6;

    // `scene` is the drawing area in output pixels.
    explicit DrawList(SDL_Rect scene) : scene_(scene) {}

    // The drawing area moved or changed size (a resized window): the next frame is drawn whole.
    void SetScene(SDL_Rect scene) {
        scene_ = scene;
        invalid_ = true;
    }

    // Starts recording a frame; the last one is kept for the comparison.
    void Begin();
    // Records the frame again from the start (the last one is still kept).
    void Restart() { current_.clear(); }
    // Adds a command, filling in its bounds from its geometry and clip.
    void Add(Command command);

    // Compares the frame with the last one and draws what changed. With `retained` false (the
    // target does not keep its pixels between frames) or after Invalidate, a changed frame is
    // drawn whole. Returns how the frame differs.
    Change Draw(SDL_Renderer* renderer, bool retained);
    // The next frame is drawn whole (the target lost its pixels).
    void Invalidate() { invalid_ = true; }

    const std::vector<Command>& commands() const { return current_; }
    // Commands issued to the renderer by the last Draw, and the damaged boxes it drew.
    std::size_t IssuedCount() const { return issued_; }
    const std::vector<SDL_Rect>& damage() const { return damage_; }
    bool DrewWhole() const { return drewWhole_; }

  private:
    using Key = std::pair<const void*, std::uint32_t>;

    static bool SameLook(const Command& a, const Command& b);
    static bool Moved(const Command& a, const Command& b);
    Change Compare();
    void AddDamage(const SDL_Rect& box);
    void MergeDamage();
    // Grows every damaged box over the commands it cuts that would draw differently cut;
    // false when none did.
    bool GrowOverStretched();
    void Issue(SDL_Renderer* renderer, const Command& c, const SDL_Rect& clip);
    void DrawWhole(SDL_Renderer* renderer);
    // The last command that overwrites all of a damaged box (none: the first), and whether it
    // surely overwrites every pixel of it, so that the box need not be cleared.
    struct Cover {
        std::size_t first = 0;
        bool whole = false;
    };
    Cover FindCover(const SDL_Rect& box, float slack) const;
    void DrawDamage(SDL_Renderer* renderer);

    SDL_Rect scene_;
    std::vector<Command> current_;
    std::vector<Command> previous_;
    std::vector<std::pair<Key, std::size_t>> index_;  // the last frame's commands by owner, sorted
    std::vector<bool> matched_;
    std::vector<SDL_Rect> damage_;
    bool invalid_ = true;
    bool drewWhole_ = false;
    std::size_t issued_ = 0;
};

}  // namespace engine::sdl
