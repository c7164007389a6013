/*
 * Draws small scenes into an off-screen SDL surface and checks what comes out: pixels, draw-list
 * counters, cache sizes and logged warnings. The usual path is to write SVG art into the fixture's
 * own asset folder, place objects under the scene root, draw a frame through the backend, then
 * read its surface. Positions are virtual pixels of a 720 x 1280 scene, so at the default size
 * they are also surface coordinates and probes can be worked out by hand. Partial redraws are
 * checked by drawing the same scene again whole and comparing snapshots; band rasterising is
 * checked against SDL_image loading the same file.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/platform/Log.h"
#include "engine/sdl/SdlFixture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {

using ui::FillMethod;
using ui::Picture;

// Adds to the fixture a two-coloured test sprite, an opened backend and helpers that place
// pictures and probe pixels.
class SdlRendererTest : public SdlFixture {
  protected:
    // Runs before each test body, so "halves" exists and a backend of the scene's size is open by
    // then. A test that needs another size calls OpenOffscreen again, which replaces the backend
    // but keeps the app and the scene.
    void SetUp() override {
        // Left half red, right half blue: shows both mirroring and which part a fill keeps.
        WriteSvg(
            "halves",
            "<rect width='5' height='10' fill='#ff0000'/><rect x='5' width='5' height='10' fill='#0000ff'/>");
        OpenOffscreen();
    }

    // Hangs a new picture directly under the root, so the order of calls is also the stacking
    // order: later ones cover earlier ones. An empty sprite name gives a plain rectangle in
    // `color`; with a sprite, `color` tints it. The reference lets the caller set fill, corner or
    // tile fields before the next draw.
    Picture& AddPicture(const char* name, Vector2 centre, Vector2 size, std::string_view sprite,
                        Color color) {
        Picture& p = Place(scene.root(), name, centre, size).AddComponent<Picture>(sprite);
        p.color = color;
        return p;
    }

    // One expected pixel; `what` names it in the failure message.
    struct Probe {
        const char* what;
        int x;
        int y;
        Rgb expected;
    };
    // Coordinates go straight to the surface, so this suits only a picture of the scene's own
    // size. It uses EXPECT rather than ASSERT, so one run reports every wrong probe. Each channel
    // may be off by 3, which absorbs rounding such as 0.5 * 255 = 127.5 against an expected 128.
    void ExpectPixels(const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            const Rgb got = Pixel(p.x, p.y);
            EXPECT_TRUE(Near(got.r, p.expected.r) && Near(got.g, p.expected.g) && Near(got.b, p.expected.b))
                << p.what << " at " << p.x << "," << p.y << ": got " << got.r << "," << got.g << "," << got.b;
        }
    }
};

// As a tint, white leaves a sprite's own colours as they are.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr SdlFixture::Rgb kRed{255, 0, 0};
constexpr SdlFixture::Rgb kBlue{0, 0, 255};
constexpr SdlFixture::Rgb kGreenPx{0, 255, 0};
constexpr SdlFixture::Rgb kBlack{0, 0, 0};

TEST_F(SdlRendererTest, PicturesAreTintedMirroredCutAndStackedInDrawingOrder) {
    AddPicture("sprite", {100, 100}, {100, 100}, "halves", kWhite);
    // A negative x scale mirrors the picture about its centre: it still covers x 250 to 350, but
    // blue is now on the left.
    AddPicture("mirrored", {300, 100}, {100, 100}, "halves", kWhite).transform().localScale = {-1, 1};
    AddPicture("dimmed", {500, 100}, {100, 100}, "halves", Color{0.5f, 0.5f, 0.5f, 1});
    AddPicture("plain", {100, 300}, {100, 100}, "", kGreen);
    AddPicture("horizontal", {300, 300}, {100, 100}, "halves", kWhite);
    scene.Find("horizontal")->GetComponent<Picture>()->fillMethod = FillMethod::Horizontal;
    // The rectangle runs from x 250 to 350, so a quarter keeps 250 to 275: the probe at 260 is red
    // and the one at 290 shows the black background.
    scene.Find("horizontal")->GetComponent<Picture>()->fillAmount = 0.25f;
    Picture& vertical = AddPicture("vertical", {500, 300}, {100, 100}, "", kGreen);
    vertical.fillMethod = FillMethod::Vertical;
    // A vertical fill grows from the bottom: of y 250 to 350 the half from 300 down remains.
    vertical.fillAmount = 0.5f;
    Picture& radial = AddPicture("radial", {100, 500}, {100, 100}, "", kGreen);
    radial.fillMethod = FillMethod::Radial;
    // A quarter of a radial fill is the upper right quadrant; the probes in the two neighbouring
    // quadrants catch a wrong starting angle or direction.
    radial.fillAmount = 0.25f;
    // Later siblings on top; a hidden object hides its children too.
    AddPicture("below", {300, 500}, {100, 100}, "", kGreen);
    // Covers x 275 to 325 inside the green 250 to 350, so x 300 must be red while x 340 stays
    // green.
    AddPicture("above", {300, 500}, {50, 50}, "", Color{1, 0, 0, 1});
    Object& hidden = Place(scene.root(), "hidden", {500, 500}, {100, 100});
    hidden.AddComponent<Picture>().color = kGreen;
    // The child's position is relative to its parent, so it sits at 500,500. It stays active
    // itself: only the parent's state can hide it.
    Place(hidden, "child", {0, 0}, {50, 50}).AddComponent<Picture>().color = kGreen;
    hidden.SetActive(false);
    backend->DrawNow();

    ExpectPixels({
        {"sprite, left half", 70, 100, kRed},
        {"sprite, right half", 130, 100, kBlue},
        {"mirrored, left half", 270, 100, kBlue},
        {"mirrored, right half", 330, 100, kRed},
        {"dimmed", 470, 100, {128, 0, 0}},
        {"plain rectangle", 100, 300, kGreenPx},
        {"horizontal fill, inside the quarter", 260, 300, kRed},
        {"horizontal fill, past the quarter", 290, 300, kBlack},
        {"vertical fill, lower half", 500, 330, kGreenPx},
        {"vertical fill, upper half", 500, 270, kBlack},
        {"radial quarter, upper right", 130, 470, kGreenPx},
        {"radial quarter, upper left", 70, 470, kBlack},
        {"radial quarter, lower right", 130, 530, kBlack},
        {"later sibling on top", 300, 500, kRed},
        {"earlier sibling around it", 340, 500, kGreenPx},
        {"hidden object", 460, 460, kBlack},
        {"child of a hidden object", 500, 500, kBlack},
    });
}

// The off-screen picture, to compare one drawing with another.
std::vector<Uint32> Snapshot(SDL_Surface* s) {
    // Rows are copied one at a time because a surface's pitch may be larger than its width in
    // bytes. The surface must have four bytes a pixel.
    std::vector<Uint32> pixels(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w)],
                    static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
    }
    return pixels;
}

// How many pixels differ by more than `tolerance` (a rounding step) in some channel.
int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int tolerance = 2) {
    // Compares by index over the length of `a`, so `b` must be at least as long and have the same
    // width and pixel format.
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Looks at the three low bytes and ignores the top one. The break counts a pixel once
        // however many channels differ; with the default tolerance a difference of 2 passes and 3
        // counts.
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            if (std::abs(d) > tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// The picture is drawn at the scene's own size, at a window's smaller size with the same aspect,
// and at an odd size of another aspect, where every box edge falls between output pixels.
class SdlRendererAtSize : public SdlRendererTest, public ::testing::WithParamInterface<SDL_Point> {};

// Makes one change at a time, lets the renderer draw only what it finds changed, then forces a
// whole frame and demands the same picture. The changes pile up: each case starts from the scene
// the previous one left.
TEST_P(SdlRendererAtSize, OnlyWhatChangedIsDrawnAgainAndLooksAsIfDrawnWhole) {
    // Replaces the backend opened by SetUp with one of the parameter's size.
    OpenOffscreen(GetParam().x, GetParam().y);
    WriteSolid("wall", "#806040");
    WriteSolid("white", "#ffffff");
    AddPicture("background", {360, 640}, {720, 1280}, "wall", kWhite);
    // A white sheet under a card and its counter: a box drawn again a pixel short of where it
    // meets the rest shows as a white hairline.
    AddPicture("sheet", {360, 500}, {700, 300}, "white", kWhite);
    // Fractional centres and sizes put edges inside output pixels even at the scene's own size:
    // the left edge is at 333.3 - 301.9 / 2 = 182.35.
    Picture& rounded =
        AddPicture("rounded", {333.3f, 470.7f}, {301.9f, 151.3f}, "", Color{0.9f, 0.5f, 0.2f, 1});
    rounded.cornerRadius = 17.3f;
    Picture& pulsing = AddPicture("pulsing", {420.4f, 480.2f}, {90.7f, 70.3f}, "halves", kWhite);
    pulsing.transform().localScale = {1.13f, 1.13f};
    Object& counter = Place(scene.root(), "counter", {333.3f, 470.7f}, {200.5f, 45.1f});
    ui::Text& count = counter.AddComponent<ui::Text>("30.6K");
    count.fontSize = 37.3f;
    count.bold = true;
    count.color = Color{0.2f, 0.1f, 0.05f, 1};
    Picture& walker = AddPicture("walker", {200, 300}, {100, 100}, "halves", kWhite);
    // Overlaps the walker in x 190 to 250 and y 290 to 350, so swapping the two siblings later
    // changes visible pixels.
    Picture& card = AddPicture("card", {250, 330}, {120, 80}, "", kGreen);
    card.cornerRadius = 12;
    Object& label = Place(scene.root(), "label", {360, 800}, {400, 60});
    ui::Text& text = label.AddComponent<ui::Text>();
    text.SetText("8m45s");
    text.fontSize = 40;
    // Under the opaque sign, and wholly hidden by it.
    Picture& under = AddPicture("under", {500, 1000}, {60, 30}, "", kGreen);
    // Covers x 450 to 550 and y 970 to 1030, which encloses the green picture at 470 to 530 by 985
    // to 1015.
    Picture& sign = AddPicture("sign", {500, 1000}, {100, 60}, "halves", kWhite);
    // Refers into the current backend, so the backend must not be opened again below this point.
    const SdlRenderer& renderer = *backend->renderer();

    backend->DrawNow();
    EXPECT_TRUE(renderer.drawList().DrewWhole()) << "the first frame is drawn whole";
    // Nothing has changed since the first frame, so this draw must find no change and issue no
    // commands.
    backend->DrawNow();
    EXPECT_EQ(renderer.LastChange(), DrawList::Change::None);
    EXPECT_EQ(renderer.drawList().IssuedCount(), 0u)
        << "an unchanged frame draws nothing, not even the background";

    // A change to make and how the renderer should class it. The cases expect Motion for moving,
    // scaling, turning or resizing, and Content for colour, text, sibling order or visibility.
    struct Case {
        const char* what;
        std::function<void()> change;
        DrawList::Change expected;
    };
    // The order matters: the mirrored walker, for one, moves back by the 37.5 that the first case
    // moved it. The lambdas hold references to the pictures and texts above.
    const std::vector<Case> cases{
        {"a picture moves", [&] { walker.transform().localPosition.x += 37.5f; }, DrawList::Change::Motion},
        {"a mirrored picture moves back",
         [&] {
             walker.transform().localScale = {-1, 1};
             walker.transform().localPosition.x -= 37.5f;
         },
         DrawList::Change::Motion},
        {"a text counts down", [&] { text.SetText("8m44s"); }, DrawList::Change::Content},
        {"siblings change places", [&] { card.object().SetSiblingIndex(walker.object().SiblingIndex()); },
         DrawList::Change::Content},
        {"a colour changes",
         [&] {
             // With half the opacity, what lies beneath shows through, so drawing the card alone
             // over the old picture would blend it with stale pixels.
             card.color = Color{0, 0, 1, 0.5f};
         },
         DrawList::Change::Content},
        {"a picture changes under an opaque one",
         [&] {
             // The picture is still wholly covered here, so nothing visible changes, yet the
             // change must be reported as Content.
             under.color = Color{1, 0, 0, 1};
         },
         DrawList::Change::Content},
        {"a picture grows from under an opaque one",
         [&] {
             // At 160 wide it spans x 420 to 580 and sticks out 30 on each side of the sign, while
             // its middle must stay covered.
             under.transform().size = {160, 30};
         },
         DrawList::Change::Motion},
        {"a picture turns", [&] { sign.transform().localRotation = 30.0f; }, DrawList::Change::Motion},
        {"a picture goes", [&] { walker.object().SetActive(false); }, DrawList::Change::Content},
        {"a counter on a card changes", [&] { count.SetText("30.7K"); }, DrawList::Change::Content},
        {"a picture slides over a card, its counter and a stretched picture",
         [&] { pulsing.transform().localPosition.x -= 61.7f; }, DrawList::Change::Motion},
        {"a card changes colour under its counter",
         [&] {
             rounded.color = Color{0.8f, 0.6f, 0.2f, 1};
         },
         DrawList::Change::Content},
    };
    for (const Case& c : cases) {
        c.change();
        backend->DrawNow();
        EXPECT_EQ(renderer.LastChange(), c.expected) << c.what;
        EXPECT_FALSE(renderer.drawList().DrewWhole()) << c.what;
        // A partial frame must issue strictly fewer commands than the list holds; drawing
        // everything again would give the right pixels but fail here.
        EXPECT_LT(renderer.drawList().IssuedCount(), renderer.drawList().commands().size()) << c.what;
        // Copied now because the whole frame below is drawn into the same surface.
        const std::vector<Uint32> partly = Snapshot(backend->surface());
        // Makes the next DrawNow draw everything, which gives the reference picture for this case.
        backend->renderer()->Invalidate();
        backend->DrawNow();
        EXPECT_EQ(Differing(partly, Snapshot(backend->surface())), 0)
            << c.what << ": not what a whole frame shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlRendererAtSize,
                         ::testing::Values(SDL_Point{720, 1280}, SDL_Point{450, 800}, SDL_Point{391, 695}),
                         [](const ::testing::TestParamInfo<SDL_Point>& size) {
                             // Becomes the end of the test's name, such as 391x695. GoogleTest
                             // accepts only letters, digits and underscores here, so the separator
                             // is a plain x.
                             return std::to_string(size.param.x) + "x" + std::to_string(size.param.y);
                         });

// Draws a picture as large as the scene and compares it, pixel by pixel, with the same SVG loaded
// in one piece by SDL_image.
TEST_F(SdlRendererTest, ALargePictureRasterisedInBandsHasNoSeams) {
    // Stripes with edges inside pixels, short curves and a gradient lie across every band
    // boundary; a band out of place or a row lost or doubled moves them.
    std::string shapes =
        "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#ff0000'/>"
        "<stop offset='1' stop-color='#0000ff'/></linearGradient></defs>"
        "<rect width='720' height='1280' fill='url(#g)'/>";
    // The step of 37.3 shifts the edges to a new place within the pixel each time: stripes start
    // at 3.4, 40.7, 78.0 and so on. The last one ends at 1244 and the last circle at about 1262,
    // still inside the 1280 rows.
    for (int i = 0; i < 34; ++i) {
        shapes += "<rect x='40' y='" + std::to_string(i * 37.3 + 3.4) +
                  "' width='640' height='9.7' fill='#ffffff'/>";
        shapes += "<circle cx='" + std::to_string(60 + i * 18) + "' cy='" + std::to_string(i * 37.3 + 20) +
                  "' r='11.5' fill='#00ff00'/>";
    }
    // Written at the size it is drawn, so one SVG unit is one output pixel and no scaling blurs
    // the comparison.
    WriteSvg("big", shapes, 720, 1280);
    AddPicture("big", {360, 640}, {720, 1280}, "big", kWhite);
    backend->DrawNow();
    SDL_Surface* whole = IMG_Load((assets() / "art" / "big.svg").c_str());
    ASSERT_NE(whole, nullptr);
    // Converted to the backend's pixel format so that the same byte of each word holds the same
    // channel in both snapshots.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(whole, backend->surface()->format->format, 0);
    SDL_FreeSurface(whole);
    ASSERT_NE(expected, nullptr);
    // Differing walks both snapshots by one index, so the sizes must match before they are
    // compared.
    ASSERT_EQ(expected->w, kContent.sceneWidth);
    ASSERT_EQ(expected->h, kContent.sceneHeight);
    // The rasteriser smooths an edge over five sub-rows of a pixel; an edge right on a sub-row's
    // boundary may round to either side of it in a band (one fifth of a pixel's coverage). A
    // band out of place, or a row lost or doubled, moves edges by a whole pixel.
    constexpr int kOneSubRow = 255 / 5 + 1;
    // The tolerance is 255 / 5 + 1 = 52 per channel: a difference of 52 passes and 53 counts.
    EXPECT_EQ(Differing(Snapshot(backend->surface()), Snapshot(expected), kOneSubRow), 0);
    SDL_FreeSurface(expected);
}

// Tiles start at the rectangle's top left corner. Across, they begin at x 75, 95 and 115, each red
// for 10 pixels and then blue, so the third is cut at 125 after its red half. Down, the second row
// begins at y 105 and is cut at 115.
TEST_F(SdlRendererTest, ATiledPictureRepeatsOneTileCutAtItsEdgesAndAZeroSideIsTheRectangles) {
    // Two and a half tiles across, one and a half down (the rectangle from 75,85 to 125,115).
    AddPicture("tiled", {100, 100}, {50, 30}, "halves", kWhite).tileSize = {20, 20};
    // One row as tall as the rectangle (from 275,80 to 325,120).
    AddPicture("strips", {300, 100}, {50, 40}, "halves", kWhite).tileSize = {20, 0};
    backend->DrawNow();
    ExpectPixels({
        {"first tile, left half", 80, 90, kRed},
        {"first tile, right half", 90, 90, kBlue},
        {"second tile, left half", 100, 90, kRed},
        {"second tile, right half", 110, 90, kBlue},
        {"the cut tile keeps its left half", 120, 90, kRed},
        {"past the rectangle", 127, 90, kBlack},
        {"second row, cut", 90, 112, kBlue},
        {"below the rectangle", 90, 117, kBlack},
        {"strip, left half", 280, 118, kRed},
        {"strip, right half", 290, 82, kBlue},
        {"next strip", 300, 100, kRed},
    });
    // Rasterised once per tile size: a 20 x 20 tile and a 20 x 40 strip.
    EXPECT_EQ(backend->renderer()->sprites().TextureCount(), 2u);
    // Four bytes a pixel: 1600 for the tile and 3200 for the strip, 4800 in all.
    EXPECT_EQ(backend->renderer()->sprites().Bytes(), std::size_t{(20 * 20 + 20 * 40) * 4});
}

// Prefetches with no SDL renderer, attaches one later and draws with it. The texture counts show
// that the early work is kept and used.
TEST_F(SdlRendererTest, PicturesRasterisedBeforeTheRendererExistsAreDrawnByIt) {
    AddPicture("sprite", {100, 100}, {100, 100}, "halves", kWhite);
    AddPicture("mirrored", {300, 100}, {100, 100}, "halves", kWhite).transform().localScale = {-1, 1};
    // Cut by its fill: drawn from a size of the ladder, which only the renderer makes.
    Picture& cut = AddPicture("cut", {500, 100}, {100, 100}, "halves", kWhite);
    cut.fillMethod = FillMethod::Horizontal;
    cut.fillAmount = 0.5f;
    std::vector<std::string> warnings;
    // SetSink hands back the previous sink. It has to be restored before `warnings` goes out of
    // scope, because the lambda refers to it.
    Log::Sink before = Log::Instance().SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) {
            warnings.emplace_back(line);
        }
    });
    SdlRenderer early(nullptr, assets(), kContent.sceneWidth, kContent.sceneHeight);
    early.Prefetch(app, 1.0f);
    Log::Instance().SetSink(before);
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << "no art is missing before there is a renderer: " << warnings.front();
    EXPECT_EQ(early.sprites().TextureCount(), 0u) << "no textures without a renderer";

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kContent.sceneWidth, kContent.sceneHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(software, nullptr);
    // From here textures can be made: one each for the plain and the mirrored picture. The cut
    // picture adds the third during Draw.
    early.Attach(software);
    EXPECT_EQ(early.sprites().TextureCount(), 2u) << "what was rasterised meanwhile is taken in";
    early.Draw(app);
    // SDL may batch drawing commands; the flush makes sure they have reached the target's memory
    // before it is read directly.
    SDL_RenderFlush(software);
    EXPECT_EQ(early.sprites().TextureCount(), 3u)
        << "not rasterised again; the cut one at a size of the ladder";
    EXPECT_TRUE(early.drawList().DrewWhole());
    // The fixture's Pixel reads the backend's surface, so this target needs its own reader. In
    // ARGB8888 the low 24 bits are red, green and blue, which lets the checks compare with
    // 0xRRGGBB values.
    const auto pixel = [target](int x, int y) {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4, 4);
        return value & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(70, 100), 0xFF0000u);
    EXPECT_EQ(pixel(130, 100), 0x0000FFu);
    EXPECT_EQ(pixel(270, 100), 0x0000FFu) << "mirrored";
    // `early` lives until the end of the test, past SDL_DestroyRenderer, so its textures cannot be
    // left to its destructor.
    early.ClearCaches();  // its textures go before their renderer
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(target);
}

TEST_F(SdlRendererTest, MissingArtIsAPlainRectangleReportedOnce) {
    std::vector<std::string> warnings;
    Log::Sink before = Log::Instance().SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) {
            warnings.emplace_back(line);
        }
    });
    AddPicture("ghost", {360, 640}, {100, 100}, "no_such_sprite", kGreen);
    backend->DrawNow();
    backend->DrawNow();
    // Put back before the checks, because a failing ASSERT leaves the test at once and the sink
    // refers to a local list.
    Log::Instance().SetSink(before);
    ExpectPixels({{"missing sprite", 360, 640, kGreenPx}});
    // An ASSERT, since the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no_such_sprite"), std::string::npos);
}

// The viewport covers x 260 to 460 and y 200 to 400. The item, as placed, reaches x 160 to 560 and
// y 100 to 500, so the probes at 200,300 and 360,450 lie on the item but outside the viewport and
// must stay black.
TEST_F(SdlRendererTest, ViewportShowsItsContentOnlyInsideItself) {
    Object& view = Place(scene.root(), "view", {360, 300}, {200, 200});
    ui::ScrollView& scroll = view.AddComponent<ui::ScrollView>();
    Object& content = Place(view, "content", {0, 0}, {200, 600});
    scroll.content = &content;
    scroll.contentHeight = 600;
    Place(content, "item", {0, 0}, {400, 400}).AddComponent<Picture>().color = kGreen;
    backend->DrawNow();
    ExpectPixels({{"inside the viewport", 360, 300, kGreenPx},
                  {"beside it", 200, 300, kBlack},
                  {"below it", 360, 450, kBlack}});
}

TEST_F(SdlRendererTest, TextIsDrawnInItsColourAlignedAndOutlined) {
    auto addText = [&](const char* name, float y, ui::TextAlign align) -> ui::Text& {
        ui::Text& t = Place(scene.root(), name, {360, y}, {600, 100}).AddComponent<ui::Text>("WWW");
        t.fontSize = 60;
        t.color = {1, 1, 1, 1};
        t.align = align;
        return t;
    };
    addText("left", 100, ui::TextAlign::Left);
    addText("right", 300, ui::TextAlign::Right);
    ui::Text& outlined = addText("outlined", 500, ui::TextAlign::Center);
    outlined.bold = true;
    // The outline is a component beside the text on the same object; red keeps its pixels apart
    // from the white letters when counting.
    auto& outline = outlined.object().AddComponent<ui::Outline>();
    outline.effectColor = {1, 0, 0, 1};
    outline.width = 4;
    backend->DrawNow();

    const Rgb white{255, 255, 255};
    // The rectangles run from x 60 to 660; each row is 100 high, the text centred in it.
    EXPECT_GT(Count({60, 50, 200, 100}, white), 200) << "left-aligned text at the left";
    EXPECT_EQ(Count({460, 50, 200, 100}, white), 0) << "and nothing at the right";
    EXPECT_GT(Count({460, 250, 200, 100}, white), 200) << "right-aligned text at the right";
    EXPECT_EQ(Count({60, 250, 200, 100}, white), 0) << "and nothing at the left";
    // The row starts at y 250, so this region is rows 250 to 271, above the letters.
    EXPECT_EQ(Count({60, 250, 600, 22}, white), 0) << "vertically centred: the top of the row is empty";
    EXPECT_GT(Count({60, 450, 600, 100}, white), 200) << "outlined text";
    EXPECT_GT(Count({60, 450, 600, 100}, kRed), 200) << "its outline";
}

// A text's lines break at spaces only, evenly, and a word wider than its rectangle is drawn
// whole and smaller instead of cut in two.
TEST_F(SdlRendererTest, TextWrapsAsASentenceAndALongWordFitsItsRectangle) {
    auto addText = [&](const char* name, Vector2 centre, Vector2 size, const char* says) {
        ui::Text& t = Place(scene.root(), name, centre, size).AddComponent<ui::Text>(says);
        t.fontSize = 40;
        t.bold = true;
        t.color = kWhite;
    };
    // The rectangle spans x 285 to 435, too narrow for the word at size 40, so the text has to
    // shrink. The limits checked below allow one pixel of spill on each side.
    addText("sign", {360, 200}, {150, 60}, "Restaurant");
    addText("sentence", {360, 600}, {340, 160}, "The way is clear!");
    backend->DrawNow();

    // The ink of a region: the columns and the runs of rows (one run a line) it covers.
    struct Ink {
        // Starting values that any real column replaces; a `right` of -1 means no ink was found.
        int left = 10000;
        int right = -1;
        std::vector<std::pair<int, int>> lines;  // first and last row
        std::vector<int> widths;
    };
    auto inkOf = [&](SDL_Rect r) {
        Ink ink;
        const Rgb white{255, 255, 255};
        for (int y = r.y; y < r.y + r.h; ++y) {
            int rowLeft = 10000;
            int rowRight = -1;
            for (int x = r.x; x < r.x + r.w; ++x) {
                // A one-pixel region with a wide tolerance: channels from 135 up count, so the
                // soft edges of letters are ink too.
                if (Count({x, y, 1, 1}, white, 120) > 0) {
                    rowLeft = std::min(rowLeft, x);
                    rowRight = std::max(rowRight, x);
                }
            }
            if (rowRight < 0) {
                continue;
            }
            ink.left = std::min(ink.left, rowLeft);
            ink.right = std::max(ink.right, rowRight);
            // Up to two empty rows stay within a line, such as a gap under a dot; three or more
            // start a new one. With the last ink at row 10, row 13 continues the line and row 14
            // begins another.
            if (ink.lines.empty() || ink.lines.back().second < y - 3) {
                ink.lines.push_back({y, y});
                ink.widths.push_back(0);
            }
            ink.lines.back().second = y;
            // Keeps the extent of the widest single row, not the span of all rows together.
            ink.widths.back() = std::max(ink.widths.back(), rowRight - rowLeft + 1);
        }
        return ink;
    };

    // The region is larger than the sign's rectangle on every side, so ink that spills out or
    // wraps below is seen.
    const Ink sign = inkOf({200, 120, 320, 160});
    EXPECT_EQ(sign.lines.size(), 1u) << "one line, not the word cut in two";
    EXPECT_GE(sign.left, 284);
    EXPECT_LE(sign.right, 436);
    EXPECT_GT(sign.right - sign.left, 130) << "the whole word, filling its rectangle";

    const Ink sentence = inkOf({100, 480, 520, 240});
    // An ASSERT, because the width comparison reads two entries.
    ASSERT_EQ(sentence.lines.size(), 2u);
    // "The way" over "is clear!", not "The way is" over a lone "clear!".
    EXPECT_LT(std::abs(sentence.widths[0] - sentence.widths[1]), 50)
        << sentence.widths[0] << " and " << sentence.widths[1];
}

// Shows a new string in each of 400 frames, so the previous one falls out of use every time.
TEST_F(SdlRendererTest, ChangingTextsDoNotGrowTheCacheWithoutBound) {
    ui::Text& cash = Place(scene.root(), "cash", {360, 640}, {400, 80}).AddComponent<ui::Text>();
    for (int i = 0; i < 400; ++i) {
        cash.SetText("$" + std::to_string(1000 + i));
        backend->DrawNow();
    }
    // One new text comes each frame, so the count should follow how many frames an unused entry is
    // kept, with 20 to spare, and not the number of strings shown. The check after it makes sure
    // the cache is in use at all.
    EXPECT_LE(backend->renderer()->texts().EntryCount(), TextCache::kUnusedFrames + 20);
    EXPECT_GT(backend->renderer()->texts().EntryCount(), 0u);
}

// Art is found by file name: figure, then skin if one is set, then clip and frame number, as in
// cook_gold_walk_0. Each frame has its own solid colour, so one pixel at the figure's centre tells
// which picture was drawn.
TEST_F(SdlRendererTest, FiguresPlayTheirClipFramesAndSkins) {
    WriteSolid("cook_walk_0", "#ff0000");
    WriteSolid("cook_walk_1", "#0000ff");
    WriteSolid("cook_gold_walk_0", "#00ff00");
    WriteSolid("cook", "#ffffff");
    Object& figure = Place(scene.root(), "figure", {360, 640}, {100, 100});
    Skeleton& cook = figure.AddComponent<Skeleton>("cook");
    cook.SetAnimation(0, "walk", true);
    // The steps add up over the calls. At five steps a frame, step 1 is in frame 0, step 6 in
    // frame 1, and step 11 in frame 2, which wraps to frame 0 of the two-frame clip.
    auto frameAfter = [&](int steps) {
        app.StepFrames(steps);
        backend->DrawNow();
        return Pixel(360, 640);
    };
    // Twelve frames a second; the app steps sixty.
    EXPECT_TRUE(Near(frameAfter(1).r, 255)) << "first frame";
    EXPECT_TRUE(Near(frameAfter(5).b, 255)) << "second frame after a twelfth of a second";
    EXPECT_TRUE(Near(frameAfter(5).r, 255)) << "the clip loops";
    cook.timeScale = 0.0f;
    EXPECT_TRUE(Near(frameAfter(3).r, 255)) << "a stopped clock holds the clip's first frame";
    cook.SetSkin("gold");
    EXPECT_TRUE(Near(frameAfter(1).g, 255)) << "the skin's own frames come first";
    // No file exists for this clip, so the picture named after the figure alone is used; white
    // needs all three channels checked.
    cook.SetAnimation(0, "idle", true);
    const Rgb still = frameAfter(1);
    EXPECT_TRUE(Near(still.r, 255) && Near(still.g, 255) && Near(still.b, 255))
        << "no frames: the figure itself";
}

// Runs 30 frames with two taps on the button and saves the last picture as a PNG. The taps divide
// the run into three stretches of ten frames, so the clicks arrive in frames 11 and 21.
TEST_F(SdlRendererTest, ScreenshotRunsTheFramesWithTheTapsSpreadOverThem) {
    Object& buttonObject = Place(scene.root(), "button", {360, 640}, {200, 200});
    buttonObject.AddComponent<Picture>().color = kGreen;
    std::vector<std::uint64_t> clickedInFrame;
    buttonObject.AddComponent<ui::Button>().onClick.Add(
        [&] { clickedInFrame.push_back(app.time().frameCount); });
    // Kept in the test's own asset folder, which the fixture deletes afterwards.
    const std::string png = (assets() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(backend->RunOffscreen(30, {{360, 640}, {360, 640}}, png, error)) << error;

    EXPECT_EQ(app.time().frameCount, 30u);
    EXPECT_EQ(clickedInFrame, (std::vector<std::uint64_t>{11, 21}));
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, so px[0]
    // to px[2] can be read directly.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 640, column 360 at four bytes a pixel: the centre of the green button.
    const auto* px = static_cast<const Uint8*>(rgb->pixels) + 640 * rgb->pitch + 360 * 4;
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[2], 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace engine::sdl
