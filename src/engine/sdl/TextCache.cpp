/*
 * Turns a string and a style into a texture once and hands back the same texture on later calls.
 * Get builds a byte key from the text and style; on a miss the text is rendered to a surface with
 * a cached font, wrapped and outlined if asked, and uploaded. Entries and fonts carry the frame
 * they were last used in, which decides what goes first when a limit is reached. The caller ends
 * each frame with EndFrame, which advances that clock and now and then sweeps out stale entries.
 */
#include "engine/sdl/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/TextWrap.h"

namespace engine::sdl {

namespace {

// Fonts at least this many pixels high are drawn without hinting.
constexpr int kUnhintedPixels = 24;

constexpr std::uint64_t kSweepEvery = 15;

// A font file whole; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path) {
    return TextFile::Read(path.string()).value_or(std::string());
}

// Four bytes a pixel, so a 200 x 30 text counts as 24000. Get adds this figure and Release
// subtracts it, so both must use the same formula or bytes_ drifts.
std::size_t TextureBytes(const TextCache::Rendered& r) {
    return static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4;
}

// Appends the raw bytes with an explicit length, because a small number contains zero bytes that
// would end a C string early.
void AppendInt(std::string& key, int value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendColor(std::string& key, SDL_Color c) {
    key.push_back(static_cast<char>(c.r));
    key.push_back(static_cast<char>(c.g));
    key.push_back(static_cast<char>(c.b));
    key.push_back(static_cast<char>(c.a));
}

// Center leaves the switch for the last return, which also catches a value outside the enum.
int WrappedAlign(ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case ui::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case ui::TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory)
    : renderer_(renderer) {
    if (TTF_Init() != 0) {
        Log::Instance().Error(std::string("text cannot be drawn: ") + TTF_GetError());
        // ttf_ stays false here, so Get answers with nothing and the destructor does not call
        // TTF_Quit.
        return;
    }
    ttf_ = true;
    regular_ = ReadFile(fontDirectory / "DejaVuSans.ttf");
    bold_ = ReadFile(fontDirectory / "DejaVuSans-Bold.ttf");
    if (!Ready()) {
        Log::Instance().Error("text cannot be drawn: the fonts are missing from " + fontDirectory.string());
    }
}

TextCache::~TextCache() {
    // Fonts must be closed before TTF_Quit, and before the font data they read from is destroyed
    // with the members.
    Clear();
    for (Font& f : fonts_) {
        TTF_CloseFont(f.font);
    }
    fonts_.clear();
    if (ttf_) {
        TTF_Quit();
    }
}

// Finds or opens a font by size and weight. The cache keeps ownership, and a later call may close
// the font to make room, so the pointer should not be held across calls.
TTF_Font* TextCache::FontFor(int pixelSize, bool bold) {
    for (Font& f : fonts_) {
        if (f.pixelSize == pixelSize && f.bold == bold) {
            f.lastUsed = frame_;
            return f.font;
        }
    }
    const std::string& data = bold ? bold_ : regular_;
    // SDL reads from this memory without copying it, so regular_ and bold_ must stay unchanged
    // while a font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 lets SDL_ttf close the stream itself, also when opening fails.
    TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font == nullptr) {
        return nullptr;
    }
    // Hinting fits small letters to the pixel grid by running the font's own program for each
    // size; letters this large need none of it (a phone's screen draws most text this large).
    if (pixelSize >= kUnhintedPixels) {
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    }
    // The new font is not in the list yet, so it cannot be the one closed.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const Font& a, const Font& b) { return a.lastUsed < b.lastUsed; });
        TTF_CloseFont(oldest->font);
        fonts_.erase(oldest);
    }
    fonts_.push_back({pixelSize, bold, font, frame_});
    return font;
}

// Returns a surface the caller must free, or null on failure.
SDL_Surface* TextCache::RenderSurface(std::string_view textView, const Style& style) {
    TTF_Font* font = FontFor(style.pixelSize, style.bold);
    if (font == nullptr) {
        return nullptr;
    }
    std::string text(textView);
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, &height);
    const bool breaks = text.find('\n') != std::string::npos;
    // A line break forces the wrapped path even without a width limit, since the single-line
    // renderer does not start new lines.
    const bool wrap = breaks || (style.wrapWidth > 0 && width > style.wrapWidth);
    if (wrap) {
        // The lines are broken here, at spaces only, and the font breaks them only where told:
        // its own wrapping cuts a word that is wider than the width.
        std::string run;
        // SDL_ttf needs a terminated string and a string_view need not be one, so each part is
        // copied into run, whose storage is reused.
        const ui::TextWrap::Measure measure = [font, &run](std::string_view part) {
            run.assign(part);
            int w = 0;
            TTF_SizeUTF8(font, run.c_str(), &w, nullptr);
            return static_cast<float>(w);
        };
        text = ui::TextWrap::Wrap(text, static_cast<float>(style.wrapWidth), measure).text;
    }
    // The text is rendered opaque whatever alpha the style asks for; the key in Get does the same,
    // so styles differing only in that alpha share a texture.
    const SDL_Color inner{style.color.r, style.color.g, style.color.b, 255};
    // Alignment is a setting of the font, which other styles share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
    // A wrap length of 0 makes SDL_ttf break only at the line breaks already in the text.
    SDL_Surface* surface = wrap ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), inner, 0)
                                : TTF_RenderUTF8_Blended(font, text.c_str(), inner);
    if (surface == nullptr || style.outline <= 0) {
        return surface;
    }
    SDL_Surface* outlined = Outlined(surface, style.outline, style.outlineColor);
    SDL_FreeSurface(surface);
    return outlined;
}

// The text over its outline: the text's own coverage grown by the thickness in every direction
// (a disc), in the outline's colour. Growing the rendered text keeps the outline exactly under
// every glyph, also for long and wrapped texts, which a separately laid-out outline font does not.
SDL_Surface* TextCache::Outlined(SDL_Surface* text, int thickness, SDL_Color color) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
    if (src == nullptr) {
        return nullptr;
    }
    const int w = src->w;
    const int h = src->h;
    const int r = thickness;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * r, h + 2 * r, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    std::vector<std::pair<int, int>> disc;
    // The extra half pixel rounds the disc: for r = 2 the limit is 6.25, so offset (2, 1) with 5
    // is in and (2, 2) with 8 is out.
    const float reach = (static_cast<float>(r) + 0.5f) * (static_cast<float>(r) + 0.5f);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            if (static_cast<float>(dx * dx + dy * dy) <= reach) {
                disc.emplace_back(dx, dy);
            }
        }
    }
    const int outW = out->w;
    std::vector<Uint8> alpha(static_cast<std::size_t>(outW) * static_cast<std::size_t>(out->h), 0);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, as a surface may pad its rows.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<Uint8>(row[x] >> 24);
            if (a == 0) {
                continue;
            }
            for (const auto& [dx, dy] : disc) {
                Uint8& at = alpha[static_cast<std::size_t>((y + r + dy) * outW + (x + r + dx))];
                // Overlapping discs keep the strongest coverage rather than the sum, so soft glyph
                // edges stay soft in the outline.
                at = std::max(at, a);
            }
        }
    }
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < outW; ++x) {
            const unsigned a = alpha[static_cast<std::size_t>(y * outW + x)] * color.a / 255u;
            row[x] = (a << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
        }
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect at{r, r, w, h};
    // The text lands r pixels in from the top left, matching the margin added on each side.
    SDL_BlitSurface(src, nullptr, out, &at);
    SDL_FreeSurface(src);
    return out;
}

TextCache::Rendered TextCache::Get(std::string_view text, const Style& style) {
    if (text.empty() || !ttf_ || !Ready()) {
        return {};
    }
    key_.clear();
    key_.append(text);
    key_.push_back('\0');
    AppendInt(key_, style.pixelSize);
    AppendInt(key_, style.outline);
    AppendInt(key_, style.wrapWidth);
    key_.push_back(style.bold ? 'b' : 'r');
    key_.push_back(static_cast<char>('0' + static_cast<int>(style.align)));
    // Fields of fixed size follow the text, and the outline colour counts only when there is an
    // outline.
    AppendColor(key_, SDL_Color{style.color.r, style.color.g, style.color.b, 255});
    if (style.outline > 0) {
        AppendColor(key_, style.outlineColor);
    }
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    SDL_Surface* surface = RenderSurface(text, style);
    Rendered made;
    if (surface != nullptr) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (made.texture == nullptr) {
        made = {};  // remembered as nothing to draw, so a text that fails is not tried every frame
    } else {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        bytes_ += TextureBytes(made);
        made.id = serial_;
        serial_ += 4;
    }
    // The textures of the frame being recorded stay until it has been drawn.
    while (!entries_.empty() && (entries_.size() >= kMaxEntries || bytes_ > kBudgetBytes) && DropOldest()) {
    }
    entries_.emplace(key_, Entry{made, frame_});
    return made;
}

// Scans for the least recently used entry, skipping those used in the current frame.
bool TextCache::DropOldest() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.lastUsed != frame_ &&
            (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
            oldest = it;
        }
    }
    if (oldest == entries_.end()) {
        return false;
    }
    Release(oldest->second.rendered);
    entries_.erase(oldest);
    return true;
}

void TextCache::Release(const Rendered& rendered) {
    if (rendered.texture != nullptr) {
        SDL_DestroyTexture(rendered.texture);
        bytes_ -= TextureBytes(rendered);
    }
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) {
        return;
    }
    std::erase_if(entries_, [&](auto& item) {
        // The sweep runs on every fifteenth frame, so an entry can outlive kUnusedFrames by a few
        // frames.
        if (frame_ - item.second.lastUsed <= kUnusedFrames) {
            return false;
        }
        Release(item.second.rendered);
        return true;
    });
}

// Also forgets texts that failed, so they are tried again; open fonts are kept.
void TextCache::Clear() {
    for (const auto& [key, e] : entries_) {
        Release(e.rendered);
    }
    entries_.clear();
}

}  // namespace engine::sdl
