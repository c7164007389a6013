#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/sdl/SdlBackend.h"

namespace engine::sdl {

// A scene drawn by the SDL backend with no display and no sound card: SDL's dummy drivers, an
// asset folder of its own (the game's fonts, and art the test writes), and pixel reads of the
// off-screen picture.
class SdlFixture : public ::testing::Test {
  public:
    // A portrait scene of these virtual pixels, without sounds.
    static inline const SdlBackend::Content kContent{720, 1280, {}};

    struct Rgb {
        int r = 0;
        int g = 0;
        int b = 0;
    };

  protected:
    SdlFixture() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets_ =
            std::filesystem::temp_directory_path() / ("stockpot-sdl-" + std::to_string(::getpid()) + "-" +
                                                      info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_ / "art");
        std::filesystem::create_directory_symlink(std::filesystem::path(STOCKPOT_ASSETS_DIR) / "fonts",
                                                  assets_ / "fonts");
        setenv("STOCKPOT_ASSETS_DIR", assets_.c_str(), 1);
    }

    ~SdlFixture() override {
        backend.reset();
        unsetenv("STOCKPOT_ASSETS_DIR");
        std::filesystem::remove_all(assets_);
    }

    // A picture of the given size whose body is SVG shapes.
    void WriteSvg(const std::string& name, const std::string& shapes, int width = 10, int height = 10) {
        std::ofstream(assets_ / "art" / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
            << "' viewBox='0 0 " << width << " " << height << "'>" << shapes << "</svg>";
    }
    // A square picture of one colour.
    void WriteSolid(const std::string& name, const std::string& colour) {
        WriteSvg(name, "<rect width='10' height='10' fill='" + colour + "'/>");
    }

    // Draws into a picture of the scene's size, or of `width` x `height` pixels.
    void OpenOffscreen(int width = 0, int height = 0) {
        backend.reset();
        backend = std::make_unique<SdlBackend>(app, kContent);
        std::string error;
        ASSERT_TRUE(backend->OpenOffscreen(error, width, height)) << error;
    }

    Object& Place(Object& parent, const char* name, Vector2 centre, Vector2 size) {
        Object& o = parent.CreateChild(name);
        o.transform().localPosition = centre;
        o.transform().size = size;
        return o;
    }

    Rgb Pixel(int x, int y) {
        SDL_Surface* s = backend->surface();
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * 4, sizeof value);
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return {r, g, b};
    }

    // How many pixels of a region are close to a colour.
    int Count(SDL_Rect region, Rgb colour, int tolerance = 40) {
        int n = 0;
        for (int y = region.y; y < region.y + region.h; ++y) {
            for (int x = region.x; x < region.x + region.w; ++x) {
                const Rgb p = Pixel(x, y);
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance) {
                    ++n;
                }
            }
        }
        return n;
    }

    const std::filesystem::path& assets() const { return assets_; }

    App app;
    Scene& scene = app.CreateScene("test");
    std::unique_ptr<SdlBackend> backend;

  private:
    std::filesystem::path assets_;
};

inline bool Near(int a, int b, int tolerance = 3) {
    return std::abs(a - b) <= tolerance;
}

}  // namespace engine::sdl
