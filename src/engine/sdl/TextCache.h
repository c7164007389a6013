#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>

#include "engine/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// Rendered texts, as textures keyed by what makes them look different (text, pixel size,
// weight, colour, outline, wrapping width, alignment). A changing text (a cash counter) makes a
// new entry each time, so entries not drawn for a short while are dropped, and the cache never
// holds more than kMaxEntries or kBudgetBytes (the least recently drawn go first). The fonts are read once
// from the asset folder and opened at each pixel size in use.
class TextCache {
  public:
    struct Style {
        int pixelSize = 16;  // font size in output pixels
        bool bold = false;
        SDL_Color color{255, 255, 255, 255};  // alpha is applied when drawing, not here
        int outline = 0;                      // outline thickness in pixels; 0: none
        SDL_Color outlineColor{0, 0, 0, 255};
        int wrapWidth = 0;  // lines longer than this many pixels wrap; 0: only at line breaks
        ui::TextAlign align = ui::TextAlign::Center;
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t id = 0;  // a serial of its own (2 modulo 4): an address may be reused
    };

    static constexpr std::uint64_t kUnusedFrames = 60;
    static constexpr std::size_t kMaxEntries = 768;
    static constexpr std::size_t kBudgetBytes = std::size_t{8} << 20;
    static constexpr std::size_t kMaxFonts = 24;

    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Whether the fonts were found; without them no text is drawn.
    bool Ready() const { return !regular_.empty() && !bold_.empty(); }

    Rendered Get(std::string_view text, const Style& style);
    // The renderer the textures are made for.
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    void EndFrame();
    void Clear();

    std::size_t EntryCount() const { return entries_.size(); }
    std::size_t FontCount() const { return fonts_.size(); }
    std::size_t Bytes() const { return bytes_; }

  private:
    struct Entry {
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    struct Font {
        int pixelSize = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* FontFor(int pixelSize, bool bold);
    SDL_Surface* RenderSurface(std::string_view text, const Style& style);
    static SDL_Surface* Outlined(SDL_Surface* text, int thickness, SDL_Color color);
    // Drops the least recently drawn entry not drawn in this frame; false when there is none.
    bool DropOldest();
    // Destroys an entry's texture and takes its bytes off the count.
    void Release(const Rendered& rendered);

    SDL_Renderer* renderer_;
    std::string regular_;  // the font files' bytes
    std::string bold_;
    std::vector<Font> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // reused to build lookup keys without a fresh allocation per text
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t serial_ = 2;
    bool ttf_ = false;  // SDL_ttf was started by this cache
};

}  // namespace engine::sdl
