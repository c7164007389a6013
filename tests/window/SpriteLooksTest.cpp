// The screen check reads each picture's look from a table: the table must be the art's.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/scene/SpriteLooks.h"

namespace {

// Each pixel's colour counts by its alpha, so clear pixels don't darken the mean. Art half opaque
// pure red and half clear gives a weight of half the pixels, a mean red of 1.0 and a cover of 0.5.
TEST(SpriteLooks, AreTheMeanColourAndCoverOfTheRasterisedArt) {
    const std::filesystem::path art = std::filesystem::path(STOCKPOT_ASSETS_DIR) / "art";
    for (const game::sprites::Look& look : game::sprites::kLooks) {
        const std::string name(look.sprite);
        SCOPED_TRACE(name);
        SDL_Surface* loaded = IMG_Load((art / (name + ".svg")).string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which
        // the p[0] to p[3] reads below rely on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        double r = 0, g = 0, b = 0, weight = 0;
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, as a surface may pad them beyond four bytes a pixel.
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                const Uint8* p = row + x * 4;
                const double a = p[3] / 255.0;
                r += p[0] * a;
                g += p[1] * a;
                b += p[2] * a;
                weight += a;
            }
        }
        const double pixels = static_cast<double>(s->w) * s->h;
        SDL_FreeSurface(s);
        // Fully clear art has no mean colour; stopping here keeps the divisions below from
        // dividing by zero.
        ASSERT_GT(weight, 0.0);
        EXPECT_NEAR(r / weight / 255.0, look.color.r, 0.01);
        EXPECT_NEAR(g / weight / 255.0, look.color.g, 0.01);
        EXPECT_NEAR(b / weight / 255.0, look.color.b, 0.01);
        EXPECT_NEAR(weight / pixels, look.cover, 0.01);
    }
}

}  // namespace
