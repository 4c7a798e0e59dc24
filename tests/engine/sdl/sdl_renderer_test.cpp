// Pixels drawn by the SDL backend into an offscreen surface: placement (y up), frames stored
// rotated or trimmed, flips, rotation, scale, tint and opacity, clipping, placeholders, text.

#include "engine/backends/sdl/drawing/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backends/sdl/drawing/sdl_offscreen.h"
#include "engine/backends/sdl/pictures/texture_cache.h"
#include "engine/backends/sdl/sdl_handles.h"
#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"
#include "support/case_name.h"

namespace {

using test_support::caseName;

using eng::Color3B;
using eng::Vec2;

// Black does double duty: it is the colour the tests expect where nothing was drawn, and the
// colour writePng can turn into transparent pixels. A probe that expects kBlack therefore checks
// that the background shows.
constexpr Color3B kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0},
    kWhite{255, 255, 255};
constexpr Color3B kMagenta{255, 0, 255};
// World points and surface pixels are the same size here, 120 x 80 of both, so probes can be
// worked out by hand: a 20 x 10 picture centred at (60, 40) covers x 50..70 and y 35..45.
constexpr float kWinW = 120, kWinH = 80;
// SetUp puts this folder second on the search paths, after the test's own folder. The tests that
// need real glyphs are skipped when the font is not found there.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu";
const char* const kFont = "DejaVuSans.ttf";

// Channels are ints, so turning one of these back into a Color3B takes explicit casts, as in
// TurnedCopyTest::unmatched.
struct Rgba {
    int r, g, b, a;
};

// Pixels of a picture by (u, v), v down from the top.
using Painter = std::function<Color3B(int u, int v)>;

// The test picture, 20 x 10: left half red, right half blue, a green 4 x 4 mark in the top-left corner.
Color3B markedPicture(int u, int v) {
    // Tested before the halves because the mark lies inside the red one. Sitting in one corner, it
    // also tells orientations apart: a mirrored, upside-down or turned drawing shows green at a
    // different corner.
    if (u < 4 && v < 4) return kGreen;
    return u < 10 ? kRed : kBlue;
}

// With opaqueEverywhere false, pixels painted exactly kBlack are stored with alpha 0 and other
// colours stay opaque. The rotated sheet uses this so that its surroundings are empty. The
// assertions here leave only this function; the calling test carries on after a failure.
void writePng(const std::filesystem::path& path, int w, int h, const Painter& paint,
              bool opaqueEverywhere = true) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        // The pitch is a row's length in bytes and may exceed w * 4, so the row offset is added to
        // a byte pointer before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Color3B c = paint(x, y);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, opaqueEverywhere || c != kBlack ? 255 : 0);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Tests add nodes to `scene`, call render(), then read single pixels back with at(). The search
// paths and the log are reached through global functions and outlive a test, so SetUp and TearDown
// save, replace and restore what they change there.
class OffscreenTest : public ::testing::Test {
protected:
    // The director is built from the clock, so `clock` has to stay declared before `director`:
    // members are constructed in declaration order and destroyed in reverse.
    OffscreenTest() : director({kWinW, kWinH}, clock), offscreen({kWinW, kWinH}) {}

    void SetUp() override {
        ASSERT_TRUE(offscreen.ok()) << offscreen.error();
        eng::setLogEcho(false);
        savedPaths = eng::resources().searchPaths();
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process, so no test finds pictures written by another.
        dir = std::filesystem::temp_directory_path() /
              ("podstorm-sdl-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir);
        // The test's own folder comes first, so the names "marked.png" and "white.png" resolve to
        // the files written just below.
        eng::resources().setSearchPaths({dir.string(), kFontFolder});
        writePng(dir / "marked.png", 20, 10, markedPicture);
        writePng(dir / "white.png", 10, 10, [](int, int) { return kWhite; });
        scene = eng::Scene::create();
        director.runWithScene(scene);
        director.stepFrame(1.0f / 60);
    }
    void TearDown() override {
        eng::resources().setSearchPaths(savedPaths);
        std::filesystem::remove_all(dir);
        // Throws away the lines this test left behind, so that a later test counting log lines
        // does not start with them.
        eng::takeLogLines();
        eng::setLogEcho(true);
    }

    void render() { ASSERT_TRUE(offscreen.render(director)); }

    // The pixel holding the world point, as the engine sees it (origin bottom left, y up).
    Rgba at(Vec2 p) const {
        SDL_Surface* s = offscreen.surface();
        // Surface rows run down while world y runs up, hence the subtraction. World (5, 5) reads
        // row 75, and y = 0.5 reads row 79, the last one. The point needs x from 0 to below 120
        // and y above 0 up to 80, because nothing here checks the range: y = 0 would give row 80,
        // one past the end.
        const int x = static_cast<int>(p.x), y = static_cast<int>(kWinH - p.y);
        Uint32 raw = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    // Compares per channel and ignores alpha. The default tolerance of 3 leaves room for rounding
    // in blending, such as 127 against 128, while the test colours stay far apart.
    static bool near(Rgba got, Color3B want, int tolerance = 3) {
        return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
               std::abs(got.b - want.b) <= tolerance;
    }
    static std::string show(Rgba c) {
        return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    }

    static inline int counter = 0;
    eng::VirtualClock clock;
    eng::Director director;
    eng::sdl::OffscreenRenderer offscreen;
    std::vector<std::string> savedPaths;
    std::filesystem::path dir;
    eng::ScenePtr scene;
};

// --- where a sprite's pixels land ---

enum class FrameKind { WholeImage, RotatedInSheet, Trimmed };

// Offsets are in world directions, y up, and are not turned, flipped or scaled along with the
// sprite. Each case lists where a colour must end up after the whole transform.
struct Probe {
    Vec2 offset;  // from the sprite's position
    Color3B color;
};

struct PlacementCase {
    const char* name;
    FrameKind frame;
    bool flipX;
    float rotation;
    float scale;
    std::vector<Probe> probes;
};

// The three kinds of frame describe the same 20 x 10 picture stored in different ways. The
// stored-rotated cases can therefore reuse the colours expected of the plain image; the trimmed
// ones lack the red half.
class SpritePlacementTest : public OffscreenTest, public ::testing::WithParamInterface<PlacementCase> {
protected:
    eng::SpriteFramePtr frameFor(FrameKind kind) {
        auto f = std::make_shared<eng::SpriteFrame>();
        f->name = "test-frame";
        // The untrimmed size, shared by the rotated and the trimmed frame. It is the box that the
        // trimmed part is placed in.
        f->originalSize = {20, 10};
        switch (kind) {
            case FrameKind::WholeImage:
                return eng::resources().imageFrame("marked.png");
            case FrameKind::RotatedInSheet:
                // The picture turned a quarter clockwise, at (5, 3) of a larger sheet: picture pixel
                // (u, v) at sheet pixel (5 + 10 - 1 - v, 3 + u).
                writePng(
                    dir / "sheet.png", 40, 30,
                    [](int x, int y) {
                        // The inverse of the mapping above: sheet pixel (14, 3) gives u = 0, v =
                        // 0, the green corner, and (5, 22) gives u = 19, v = 9, the opposite blue
                        // one. The picture fills 10 columns and 20 rows of the sheet, and the rest
                        // is left transparent.
                        const int u = y - 3, v = 5 + 10 - 1 - x;
                        return u >= 0 && u < 20 && v >= 0 && v < 10 ? markedPicture(u, v) : kBlack;
                    },
                    false);
                f->texture = "sheet.png";
                // Width and height are those of the upright picture, 20 x 10, although the sheet
                // holds it as 10 x 20. The rotated flag tells the two readings apart.
                f->rect = {5, 3, 20, 10};
                f->rotated = true;
                return f;
            case FrameKind::Trimmed:
                // Only the blue right half was kept; the offset puts it back on the right.
                writePng(dir / "trimmed.png", 10, 10, [](int, int) { return kBlue; });
                f->texture = "trimmed.png";
                f->rect = {0, 0, 10, 10};
                // Measured from the centre of the original box to the centre of the kept part: the
                // blue 10 x 10 piece centred at +5 covers x 0..10 of a box running from -10 to 10.
                // Flipping must mirror this offset too, which the TrimmedFlipped case checks.
                f->offset = {5, 0};
                return f;
        }
        return nullptr;
    }
};

// One sprite carries the flip, rotation and scale together, so a case with several of them also
// fixes the order in which they apply.
TEST_P(SpritePlacementTest, PixelsLandWhereTheTransformSays) {
    const PlacementCase& c = GetParam();
    auto sprite = eng::Sprite::createWithSpriteFrame(frameFor(c.frame));
    const Vec2 centre{60, 40};
    sprite->setPosition(centre);
    sprite->setFlippedX(c.flipX);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scale);
    scene->addChild(sprite);
    render();
    for (const Probe& p : c.probes) {
        const Rgba got = at(centre + p.offset);
        EXPECT_TRUE(near(got, p.color))
            << "at offset (" << p.offset.x << "," << p.offset.y << ") got " << show(got);
    }
}

// Offsets from the centre of the 20 x 10 picture; the green mark covers x -10..-6, y 1..5 unturned.
const std::vector<Probe> kUpright = {{{-8, 3}, kGreen}, {{-5, -2}, kRed}, {{5, 2}, kBlue},
                                     {{-8, -3}, kRed},  {{0, 8}, kBlack}, {{12, 0}, kBlack}};

// Expected offsets follow from the upright ones. A flip turns (x, y) into (-x, y), and a clockwise
// quarter turn turns it into (y, -x). In FlippedTurnedScaled the mark's (-8, 3) becomes (8, 3),
// then (3, -8), then (6, -16). The black probes lie outside the picture: once turned it is only 10
// wide, so (8, 0) misses it.
INSTANTIATE_TEST_SUITE_P(
    Sdl, SpritePlacementTest,
    ::testing::Values(
        PlacementCase{"Upright", FrameKind::WholeImage, false, 0, 1, kUpright},
        PlacementCase{"StoredRotatedDrawsUpright", FrameKind::RotatedInSheet, false, 0, 1, kUpright},
        PlacementCase{"Flipped",
                      FrameKind::WholeImage,
                      true,
                      0,
                      1,
                      {{{8, 3}, kGreen}, {{5, -2}, kRed}, {{-5, 2}, kBlue}, {{-8, 3}, kBlue}}},
        // A quarter turn clockwise: the top edge goes to the right, the top-left corner to the top-right.
        PlacementCase{"TurnedClockwise",
                      FrameKind::WholeImage,
                      false,
                      90,
                      1,
                      {{{3, 8}, kGreen}, {{-2, 5}, kRed}, {{2, -5}, kBlue}, {{8, 0}, kBlack}}},
        PlacementCase{"StoredRotatedAndTurned",
                      FrameKind::RotatedInSheet,
                      false,
                      90,
                      1,
                      {{{3, 8}, kGreen}, {{-2, 5}, kRed}, {{2, -5}, kBlue}}},
        // Flipped, then a quarter turn, then doubled: the mark ends at the bottom right.
        PlacementCase{
            "FlippedTurnedScaled",
            FrameKind::WholeImage,
            true,
            90,
            2,
            {{{6, -16}, kGreen}, {{-5, 10}, kBlue}, {{-5, -10}, kRed}, {{0, 18}, kBlue}, {{14, 0}, kBlack}}},
        PlacementCase{"Trimmed", FrameKind::Trimmed, false, 0, 1, {{{5, 0}, kBlue}, {{-5, 0}, kBlack}}},
        PlacementCase{
            "TrimmedFlipped", FrameKind::Trimmed, true, 0, 1, {{{-5, 0}, kBlue}, {{5, 0}, kBlack}}}),
    caseName<PlacementCase>);

// Anchored at its bottom-left corner, the 10 x 10 sprite covers x 0..10 and y 0..10 of the world,
// so (5, 5) is inside it and (5, 15) is just above.
TEST_F(OffscreenTest, WorldYRunsUpTheSurface) {
    auto low = eng::Sprite::create("white.png");
    low->setAnchorPoint({0, 0});
    low->setPosition(0, 0);
    low->setColor(kRed);
    scene->addChild(low);
    render();
    // The bottom-left corner of the world is the last row of the surface.
    SDL_Surface* s = offscreen.surface();
    // Reads the last row directly instead of through at(), which has the y flip built in. An error
    // shared by at() and the renderer would otherwise cancel out.
    const Uint32 raw =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + (s->h - 1) * s->pitch)[0];
    Uint8 r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_TRUE(near(at({5, 5}), kRed));
    EXPECT_TRUE(near(at({5, 15}), kBlack));
}

// Both folders hold a "marked.png", and the sprite is left untouched between the two renders. The
// second picture can show only if the backend stops using the texture it loaded under that name.
// The probe (55, 38) is 5 left and 2 below the centre, red in the first picture.
TEST_F(OffscreenTest, ChangedSearchPathsLoadPicturesAgain) {
    const std::filesystem::path other = dir / "player-pack";
    std::filesystem::create_directories(other);
    writePng(other / "marked.png", 20, 10, [](int, int) { return kWhite; });
    auto sprite = eng::Sprite::create("marked.png");
    sprite->setPosition(60, 40);
    scene->addChild(sprite);
    render();
    EXPECT_TRUE(near(at({55, 38}), kRed));
    eng::resources().setSearchPaths({other.string(), dir.string()});
    render();
    EXPECT_TRUE(near(at({55, 38}), kWhite)) << "the player's folder comes first now";
}

// A screen that ended leaves its pictures behind for a second only; what the resources want ready
// for the next screen stays, and a picture let go is decoded again when drawn again.
TEST_F(OffscreenTest, PicturesOfAnEndedScreenGoASecondLaterButThoseWantedReadyStay) {
    writePng(dir / "ready.png", 8, 4, [](int, int) { return kGreen; });
    auto marked = eng::Sprite::create("marked.png");
    marked->setPosition(60, 40);
    scene->addChild(marked);
    eng::resources().preloadPictures({"ready.png"});
    // Renders after every step, so the cache sees pictures being drawn, or no longer drawn, at the
    // same pace as the director's time moves.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            director.stepFrame(1.0f / 60);
            render();
        }
    };
    frames(2);
    const eng::sdl::TextureCache& cache = offscreen.backend()->textureCache();
    // Both must be in the cache first, or the later checks on what stays and what goes would prove
    // nothing. "ready.png" gets there without any sprite showing it.
    ASSERT_TRUE(cache.contains("marked.png"));
    ASSERT_TRUE(cache.contains("ready.png"));

    auto next = eng::Scene::create();
    auto white = eng::Sprite::create("white.png");
    white->setPosition(30, 20);
    next->addChild(white);
    director.replaceScene(next);
    // 30 steps are half a second after the scene change. With the 31 below they make 61 steps of
    // 1/60 s, just past the full second. The test still holds the old scene and its sprite, so the
    // picture goes although its sprite still exists.
    frames(30);
    EXPECT_TRUE(cache.contains("marked.png")) << "let go before the second was over";
    frames(31);
    EXPECT_FALSE(cache.contains("marked.png"));
    EXPECT_TRUE(cache.contains("white.png")) << "the running screen's own picture went";
    EXPECT_TRUE(cache.contains("ready.png")) << "a picture wanted ready went";
    // Four bytes a pixel: 8 x 4 gives 128 for ready.png and 10 x 10 gives 400 for white.png, 528
    // together. The 800 bytes of marked.png must be gone from the sum as well as from the lookup.
    EXPECT_EQ(cache.textureBytes(), 8u * 4 * 4 + 10 * 10 * 4);

    const unsigned long decodes = cache.decodeCount();
    auto again = eng::Sprite::create("marked.png");
    again->setPosition(60, 40);
    next->addChild(again);
    frames(1);
    // Exactly one more decode: the dropped picture is loaded again, while the two kept ones are
    // not.
    EXPECT_EQ(cache.decodeCount(), decodes + 1);
    EXPECT_TRUE(near(at({55, 38}), kRed)) << show(at({55, 38}));
    // TearDown restores the search paths but not the list of pictures wanted ready, so it is
    // emptied here for the tests that follow.
    eng::resources().preloadPictures({});
}

// --- turned copies on the software renderer ---

struct TurnCase {
    const char* name;
    float rotation;
    float scale;
    bool flipX;
};

// Checks the backend's turned copy against a reference drawn by another route. drawAsTriangles
// paints the same sprite through SDL_RenderGeometry into a second surface, and unmatched compares
// the two surfaces with a tolerance of one pixel in position.
class TurnedCopyTest : public OffscreenTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    // The same quad as two triangles that share no vertex, which SDL never turns into a copy.
    void drawAsTriangles(SDL_Renderer* renderer, const eng::Transform& toWorld, bool flipX) {
        SDL_Surface* image = IMG_Load((dir / "marked.png").string().c_str());
        ASSERT_NE(image, nullptr);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Local corners with y up, starting at the top left and going clockwise. `uv` lists the
        // same corners in texture coordinates, where v runs down, so the two arrays must keep the
        // same order.
        const Vec2 corners[4] = {{0, 10}, {20, 10}, {20, 0}, {0, 0}};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            // A flip mirrors the corner about the picture's middle, x to 20 - x, while its texture
            // coordinate stays: the top-left texel goes to (20, 10). The flip is applied here
            // because it is handed over separately from the transform.
            const Vec2 c = flipX ? Vec2{20 - corners[i].x, corners[i].y} : corners[i];
            const Vec2 w = toWorld.apply(c);
            // The transform yields world points with y up and SDL wants y down, hence kWinH - w.y.
            // The white vertex colour leaves the texture's colours unchanged.
            v[i] = {{w.x, kWinH - w.y}, {255, 255, 255, 255}, uv[i]};
        }
        // The quad is cut along the diagonal from v[0] to v[2]. Those two corners are written out
        // twice and no index list is passed, so the triangles have the diagonal in common but no
        // vertex entry.
        const SDL_Vertex split[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
        SDL_RenderGeometry(renderer, texture, split, 6, nullptr, 0);
        // SDL may queue drawing commands. The caller reads the surface's pixels directly, so the
        // queue has to be carried out first, while the texture still exists.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(image);
    }
    static Rgba pixel(SDL_Surface* s, int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                    s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    // Pixels of `a` that no pixel of `b` within one pixel of them shows.
    static int unmatched(SDL_Surface* a, SDL_Surface* b) {
        // The count works in one direction: a stray patch in `b` that `a` lacks can go unnoticed.
        // The test therefore calls this twice with the surfaces swapped.
        int count = 0;
        // The outermost rows and columns are left out so that the search one pixel around stays
        // inside `b`. Both surfaces must have the same size.
        for (int y = 1; y < a->h - 1; ++y) {
            for (int x = 1; x < a->w - 1; ++x) {
                const Rgba p = pixel(a, x, y);
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = near(pixel(b, x + dx, y + dy),
                                     {static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.g),
                                      static_cast<uint8_t>(p.b)});
                if (!found) ++count;
            }
        }
        return count;
    }
};

TEST_P(TurnedCopyTest, ShowsTheTrianglesPictureWithinAPixel) {
    const TurnCase& c = GetParam();
    auto sprite = eng::Sprite::create("marked.png");
    // A position off the pixel grid, so the sprite's corners fall between pixels and the copy has
    // to be rounded to whole ones, the harder case for the comparison.
    sprite->setPosition(60.3f, 40.6f);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scale);
    sprite->setFlippedX(c.flipX);
    scene->addChild(sprite);
    // Taken before rendering because the assertion is about the increase: exactly one copy for the
    // one sprite. Without it, a backend that drew triangles itself would pass the comparison below
    // without testing the copy.
    const unsigned long copies = offscreen.backend()->copyCount();
    render();
    EXPECT_EQ(offscreen.backend()->copyCount(), copies + 1) << "drawn as one copy";

    eng::sdl::SurfacePtr reference(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(kWinW), static_cast<int>(kWinH), 32, SDL_PIXELFORMAT_ARGB8888));
    // Declared after the surface it draws into, so it is destroyed before that surface is.
    eng::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(reference.get()));
    // The reference gets the same black background as the rendered frame; otherwise the pixels
    // around the picture would count as unmatched.
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    drawAsTriangles(renderer.get(), sprite->nodeToWorldTransform(), c.flipX);

    // Both sample the nearest texture pixel; the copy sits on whole pixels, the triangles' corners do
    // not, so a few pixels along a colour edge may land one step further: under 1 % of the picture.
    const int slack = static_cast<int>(20 * 10 * c.scale * c.scale / 100);
    EXPECT_LE(unmatched(offscreen.surface(), reference.get()), slack);
    EXPECT_LE(unmatched(reference.get(), offscreen.surface()), slack);
}

INSTANTIATE_TEST_SUITE_P(Sdl, TurnedCopyTest,
                         ::testing::Values(TurnCase{"Turned30", 30, 2, false},
                                           TurnCase{"Turned137Scaled", 137, 1.7f, false},
                                           TurnCase{"QuarterTurn", 90, 2, false},
                                           TurnCase{"TurnedAndFlipped", 200, 2, true},
                                           TurnCase{"FlippedUpright", 0, 1.5f, true}),
                         caseName<TurnCase>);

// --- tint and opacity ---

struct BlendCase {
    const char* name;
    Color3B below;
    Color3B tint;
    float opacity;  // 0..255
    Color3B expected;
};

// Two drawing paths get the same opacity over the same background: a textured sprite tinted by the
// case, and a plain white rectangle. They do not overlap, since the sprite covers x 55..65 and the
// rectangle x 20..30, so each is probed alone.
class BlendTest : public OffscreenTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, TintAndOpacityBlendOverWhatIsBelow) {
    const BlendCase& c = GetParam();
    scene->addChild(eng::LayerColor::create(c.below, 255, {kWinW, kWinH}));
    auto sprite = eng::Sprite::create("white.png");
    sprite->setPosition(60, 40);
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    scene->addChild(sprite);
    auto veil = eng::LayerColor::create(kWhite, c.opacity, {10, 10});  // a rectangle beside it, same blend
    veil->setPosition(20, 20);
    scene->addChild(veil);
    render();
    EXPECT_TRUE(near(at({60, 40}), c.expected)) << show(at({60, 40}));
    // Ordinary blending of white over the background. At opacity 128 over blue, red and green
    // become 0 + 255 * 128 / 255 = 128 and blue stays 255. The casts cut off fractions, which the
    // tolerance of near() absorbs.
    const Color3B veiled{static_cast<uint8_t>(c.below.r + (255 - c.below.r) * c.opacity / 255),
                         static_cast<uint8_t>(c.below.g + (255 - c.below.g) * c.opacity / 255),
                         static_cast<uint8_t>(c.below.b + (255 - c.below.b) * c.opacity / 255)};
    EXPECT_TRUE(near(at({25, 25}), veiled)) << show(at({25, 25}));
    EXPECT_TRUE(near(at({5, 5}), c.below));
}

// The picture is white, so the tint comes through unchanged before blending. HalfOpaque: red is
// 255 * 128 / 255 = 128 and blue keeps 255 * 127 / 255 = 127. Opacity 0 must leave the background
// exactly as it was, and 255 must hide it.
INSTANTIATE_TEST_SUITE_P(Sdl, BlendTest,
                         ::testing::Values(BlendCase{"OpaqueTint", kBlue, kRed, 255, kRed},
                                           BlendCase{"HalfOpaque", kBlue, kRed, 128, {128, 0, 127}},
                                           BlendCase{"Invisible", kBlue, kRed, 0, kBlue},
                                           BlendCase{"WhiteKeepsThePicture", kBlack, kWhite, 255, kWhite},
                                           BlendCase{
                                               "QuarterOverBlack", kBlack, {0, 255, 0}, 64, {0, 64, 0}}),
                         caseName<BlendCase>);

// The layer's own opacity stays at 255, so the grey can come only from its parent: 255 * 128 / 255
// = 128 over black.
TEST_F(OffscreenTest, ParentOpacityReachesTheRectangle) {
    auto parent = eng::Node::create();
    parent->setOpacity(128);
    parent->addChild(eng::LayerColor::create(kWhite, 255, {kWinW, kWinH}));
    scene->addChild(parent);
    render();
    EXPECT_TRUE(near(at({60, 40}), {128, 128, 128}, 2)) << show(at({60, 40}));
}

// --- clipping ---

TEST_F(OffscreenTest, ClipLimitsDrawingToAWindowRectangleUntilLifted) {
    // Drives the backend directly instead of through the director, so the clip is the only thing
    // limiting a rectangle that would fill the window.
    eng::sdl::SdlRenderer& backend = *offscreen.backend();
    render();  // clears
    backend.beginFrame();
    // Origin and size in world points, y up: the open area is x 10..40 and y 20..35. The probes
    // sit half a point inside two opposite corners and half a point outside each of the four
    // sides, so an edge off by one pixel, or a y axis taken the wrong way up, fails.
    backend.setClip({10, 20, 30, 15});
    backend.drawRect({}, {kWinW, kWinH}, kGreen, 1);
    backend.endFrame();
    EXPECT_TRUE(near(at({10.5f, 20.5f}), kGreen));
    EXPECT_TRUE(near(at({39.5f, 34.5f}), kGreen));
    EXPECT_TRUE(near(at({9.5f, 25}), kBlack));
    EXPECT_TRUE(near(at({20, 19.5f}), kBlack));
    EXPECT_TRUE(near(at({20, 35.5f}), kBlack));
    EXPECT_TRUE(near(at({40.5f, 25}), kBlack));
    // An empty argument lifts the clip. The blue rectangle then has to reach points on both sides
    // of the former limits.
    backend.setClip({});
    backend.drawRect({}, {kWinW, kWinH}, kBlue, 1);
    backend.endFrame();
    EXPECT_TRUE(near(at({5, 5}), kBlue));
    EXPECT_TRUE(near(at({100, 70}), kBlue));
}

TEST_F(OffscreenTest, TilesTransitionShowsWholeTilesOfBothScenes) {
    scene->addChild(eng::LayerColor::create(kRed, 255, {kWinW, kWinH}));
    auto next = eng::Scene::create();
    next->addChild(eng::LayerColor::create(kBlue, 255, {kWinW, kWinH}));
    director.pushScene(next, eng::Transition::turnOffTiles(1));
    // Half of the one-second transition, where both scenes should still have tiles showing. The
    // checks after the loop require at least one tile of each.
    for (int i = 0; i < 30; ++i) director.stepFrame(1.0f / 60);
    ASSERT_TRUE(director.isInTransition());
    render();
    // 12 x 8 tiles of 10 x 10 points: each is all of one scene.
    int red = 0, blue = 0;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 12; ++col) {
            const Vec2 corner{col * 10.0f, row * 10.0f};
            const Rgba centre = at(corner + Vec2{5, 5});
            ASSERT_TRUE(near(centre, kRed) || near(centre, kBlue)) << show(centre);
            // Points half a pixel inside the tile's four corners. They must equal the centre
            // exactly rather than nearly, so a tile cut across, shifted by a pixel or blended at
            // its edge is caught.
            for (Vec2 inset : {Vec2{0.5f, 0.5f}, Vec2{9.5f, 0.5f}, Vec2{0.5f, 9.5f}, Vec2{9.5f, 9.5f}}) {
                const Rgba edge = at(corner + inset);
                EXPECT_TRUE(edge.r == centre.r && edge.b == centre.b) << "tile " << col << "," << row;
            }
            (near(centre, kRed) ? red : blue)++;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
}

// Halfway, fading each layer by itself would let the red through: blue, then red at half, then
// green at half gives about (64, 128, 64). Blending the finished outgoing picture gives (0, 128,
// 128), which the moments below expect.
TEST_F(OffscreenTest, CrossFadeBlendsTheOutgoingSceneAsOnePicture) {
    // Outgoing: red with a green square on top; incoming: blue.
    scene->addChild(eng::LayerColor::create(kRed, 255, {kWinW, kWinH}));
    auto square = eng::LayerColor::create(kGreen, 255, {20, 20});
    square->setPosition({10, 10});
    scene->addChild(square);
    auto next = eng::Scene::create();
    next->addChild(eng::LayerColor::create(kBlue, 255, {kWinW, kWinH}));
    director.replaceScene(next, eng::Transition::fade(1));
    struct Moment {
        int frames;           // since the start of the transition
        Color3B red, square;  // what a red and a green point of the outgoing scene show
    };
    // The outgoing share is 1 - frames / 60. After 1 frame red is 255 * 59 / 60, about 251; after
    // 54 frames it is 255 * 6 / 60, about 26, and blue holds the remainder.
    const Moment moments[] = {
        {1, {251, 0, 4}, {0, 251, 4}},
        {30, {128, 0, 128}, {0, 128, 128}},  // halfway: the red does not show through the green
        {54, {26, 0, 230}, {0, 26, 230}},
    };
    int done = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frames);
        // `done` carries over between moments, since the frame numbers count from the start of the
        // transition: 1 step, then 29 more, then 24 more.
        for (; done < m.frames; ++done) director.stepFrame(1.0f / 60);
        ASSERT_TRUE(director.isInTransition());
        render();
        EXPECT_TRUE(near(at({80, 50}), m.red, 4)) << show(at({80, 50}));
        EXPECT_TRUE(near(at({20, 20}), m.square, 4)) << show(at({20, 20}));
    }
}

// --- placeholders ---

struct PlaceholderCase {
    const char* name;
    // A function rather than a finished frame, because the case list is built before any fixture
    // exists. Called in the test body, it looks files up under the search paths that SetUp has
    // set.
    std::function<eng::SpriteFramePtr()> frame;
};

class PlaceholderTest : public OffscreenTest, public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(PlaceholderTest, MissingPictureDrawsAMagentaAndBlackChecker) {
    // White lies underneath because it is neither of the checker's colours, so a cell that was not
    // drawn cannot pass for a black one.
    scene->addChild(eng::LayerColor::create(kWhite, 255, {kWinW, kWinH}));
    auto sprite = eng::Sprite::createWithSpriteFrame(GetParam().frame());
    ASSERT_EQ(sprite->getContentSize(), eng::Resources::kPlaceholderSize);
    sprite->setPosition(60, 40);
    scene->addChild(sprite);
    render();
    // 6 x 6 cells of 8 points, magenta in the top-left one.
    const Vec2 topLeft{60 - 24, 40 + 24};
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            // The centre of a cell, with rows counted downwards and therefore subtracted from y.
            // Cell (0, 0) is probed at (40, 60), and an even sum of row and column means magenta.
            const Rgba got = at(topLeft + Vec2{col * 8.0f + 4, -(row * 8.0f + 4)});
            EXPECT_TRUE(near(got, (row + col) % 2 == 0 ? kMagenta : kBlack))
                << col << "," << row << " " << show(got);
        }
    }
    EXPECT_TRUE(near(at({60 - 26, 40}), kWhite));
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, PlaceholderTest,
    ::testing::Values(PlaceholderCase{"MissingImageFile",
                                      [] { return eng::resources().imageFrame("missing.png"); }},
                      PlaceholderCase{"SheetTextureGone",
                                      [] {
                                          // Unlike the missing image, this frame is complete, with
                                          // a name, a rectangle and a size; only its texture file
                                          // does not exist. The failure thus comes up when the
                                          // texture is loaded, not when the frame is looked up.
                                          auto f = std::make_shared<eng::SpriteFrame>();
                                          f->name = "orphan";
                                          f->texture = "gone.png";
                                          f->rect = {0, 0, 48, 48};
                                          f->originalSize = eng::Resources::kPlaceholderSize;
                                          return eng::SpriteFramePtr(f);
                                      }}),
    caseName<PlaceholderCase>);

// --- pictures that do not decode ---

std::string readBytes(const std::filesystem::path& path) {
    // Binary mode on reading and writing, because PNG data must pass through without any newline
    // conversion.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string be32(uint32_t v) {
    std::string out;
    // Most significant byte first, the order PNG uses for its numbers: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    return out;
}

// A chunk with a check value that does not match its data.
std::string chunkWithBadCheck(const std::string& type, const std::string& data) {
    // The PNG chunk layout: length, four-letter type, data, check value. The length counts the
    // data alone, not the type or the check.
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(0x12345678);
}

TEST_F(OffscreenTest, APictureThatDoesNotDecodeIsDrawnNoLargerThanThePlaceholderAndNamed) {
    // The chunks hold (so the layout takes the header's 100 x 70) but the image data is garbage.
    const std::string marked = readBytes(dir / "marked.png");
    // The first 8 bytes are the PNG signature. The header's 13 data bytes are width (4), height
    // (4) and the last five. Those contain zeros, so the string is given its length explicitly;
    // without it the text would end after two bytes.
    const std::string header = readBytes(dir / "marked.png").substr(0, 8) + be32(13) + "IHDR" + be32(100) +
                               be32(70) + std::string("\x08\x06\x00\x00\x00", 5);
    writeBytes(dir / "undecodable.png",
               header + be32(0) + chunkWithBadCheck("IDAT", "garbage!") + chunkWithBadCheck("IEND", ""));
    ASSERT_TRUE(marked.size() > 33);
    scene->addChild(eng::LayerColor::create(kWhite, 255, {kWinW, kWinH}));
    auto sprite = eng::Sprite::create("undecodable.png");
    ASSERT_EQ(sprite->getContentSize(), (eng::Size{100, 70}));
    sprite->setPosition(60, 40);
    scene->addChild(sprite);
    // Drops the lines logged so far, so the count below covers just the render.
    eng::takeLogLines();
    render();
    // The checker is the placeholder's 48 x 48 in the middle of the box, not the whole box.
    EXPECT_TRUE(near(at({60 - 20, 40 + 20}), kMagenta)) << show(at({60 - 20, 40 + 20}));
    EXPECT_TRUE(near(at({60 - 30, 40}), kWhite)) << show(at({60 - 30, 40}));
    EXPECT_TRUE(near(at({60, 40 + 30}), kWhite)) << show(at({60, 40 + 30}));
    const std::vector<std::string> lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    // Tests for a prefix: the start, with the file's name, is fixed, and what follows is the
    // decoder's own reason, which is not compared.
    EXPECT_EQ(lines[0].rfind("sdl renderer: cannot load texture 'undecodable.png': ", 0), 0u) << lines[0];
}

TEST_F(OffscreenTest, LibpngWarningsReachTheLogWithTheFilesName) {
    // A text chunk with a bad check value after the header: libpng warns, drops it and decodes.
    const std::string marked = readBytes(dir / "marked.png");
    writeBytes(
        dir / "warned.png",
        marked.substr(0, 33) + chunkWithBadCheck("tEXt", std::string("Note\0hello", 10)) + marked.substr(33));
    auto sprite = eng::Sprite::create("warned.png");
    sprite->setPosition(60, 40);
    scene->addChild(sprite);
    eng::takeLogLines();
    render();
    EXPECT_TRUE(near(at({60 + 5, 40}), kBlue)) << "it still decodes " << show(at({60 + 5, 40}));
    const std::vector<std::string> lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "sdl renderer: texture 'warned.png': libpng warning: tEXt: CRC error");
}

TEST_F(OffscreenTest, DecodedPicturesStopAtTheTextureMemoryCap) {
    SDL_Surface* target = offscreen.surface();
    eng::sdl::RendererPtr software(SDL_CreateSoftwareRenderer(target));
    ASSERT_NE(software, nullptr);
    // Room for marked.png (20 x 10 x 4 = 800 bytes) and not for white.png (400) beside it.
    eng::sdl::TextureCache cache(software.get(), 1000);
    eng::takeLogLines();
    ASSERT_NE(cache.find("marked.png"), nullptr);
    EXPECT_EQ(cache.textureBytes(), 800u);
    // 800 + 400 = 1200 bytes would pass the cap of 1000. The new picture is refused with a null
    // result; the one already held is not pushed out for it.
    EXPECT_EQ(cache.find("white.png"), nullptr);
    const std::vector<std::string> lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "sdl renderer: cannot load texture 'white.png': its 400 bytes would pass the 1000-byte cap on "
              "decoded pictures (800 held)");
    cache.clear();
    EXPECT_NE(cache.find("white.png"), nullptr) << "clearing gives the room back";
}

// --- particles ---

struct ParticleCase {
    const char* name;
    // Runs from 0 to 1, unlike the 0..255 opacity of BlendCase.
    float alpha;
    bool additive;
    Color3B expected;  // a red particle over blue
};

class ParticleTest : public OffscreenTest, public ::testing::WithParamInterface<ParticleCase> {};

// Draws the same red square twice, once with a white picture and once with no frame at all, so
// both must follow the same blend rule.
TEST_P(ParticleTest, ParticlesBlendOrAdd) {
    const ParticleCase& c = GetParam();
    eng::sdl::SdlRenderer& backend = *offscreen.backend();
    render();
    backend.beginFrame();
    backend.drawRect({}, {kWinW, kWinH}, kBlue, 1);
    // The particle list takes a raw pointer to the frame, so this variable keeps the frame alive
    // while it is drawn.
    auto white = eng::resources().imageFrame("white.png");
    backend.drawParticles({{white.get(), {30, 40}, 10, 45, 1, 0, 0, c.alpha, c.additive},
                           {nullptr, {90, 40}, 10, 0, 1, 0, 0, c.alpha, c.additive}});
    backend.endFrame();
    EXPECT_TRUE(near(at({30, 40}), c.expected)) << show(at({30, 40}));
    EXPECT_TRUE(near(at({90, 40}), c.expected)) << "untextured " << show(at({90, 40}));
    // Turned 45 degrees, the square's corner region beside its side stays uncovered.
    EXPECT_TRUE(near(at({30 + 4.5f, 40 + 4.5f}), kBlue));
    EXPECT_TRUE(near(at({30 + 5.5f, 40.5f}), c.expected));
}

// Blending replaces a share of the blue: at 0.5 it gives 128 red and 127 blue. Adding leaves the
// blue at 255 and puts the red on top, so full alpha gives magenta and half gives (128, 0, 255).
INSTANTIATE_TEST_SUITE_P(Sdl, ParticleTest,
                         ::testing::Values(ParticleCase{"Opaque", 1, false, kRed},
                                           ParticleCase{"HalfBlended", 0.5f, false, {128, 0, 127}},
                                           ParticleCase{"Additive", 1, true, kMagenta},
                                           ParticleCase{"HalfAdditive", 0.5f, true, {128, 0, 255}}),
                         caseName<ParticleCase>);

// --- text ---

class TextTest : public OffscreenTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the font lookup depends on the search paths it
        // installs. A skip here keeps the test body from running.
        OffscreenTest::SetUp();
        if (eng::resources().fullPath(kFont).empty()) GTEST_SKIP() << "no " << kFont << " in " << kFontFolder;
    }
    const eng::sdl::TextCache& cache() { return offscreen.backend()->textCache(); }
};

TEST_F(TextTest, LabelGlyphsFillItsBoxInItsColour) {
    auto label = eng::Label::createWithTTF("TT", kFont, 24);
    label->setPosition(60, 40);
    label->setColor(kGreen);
    label->setRotation(180);  // upside down: the box is the same, the glyphs must follow the transform
    scene->addChild(label);
    const eng::Rect box = label->getWorldBoundingBox();
    render();
    int inside = 0, outside = 0, upperHalf = 0, lowerHalf = 0;
    for (int y = 0; y < static_cast<int>(kWinH); ++y) {
        for (int x = 0; x < static_cast<int>(kWinW); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const Rgba c = at(p);
            // Passes over the background and the faint pixels at the glyph edges. What remains is
            // at least half green, and the red check then shows that the label's colour was used.
            if (c.g < 128) continue;
            EXPECT_LT(c.r, 40);
            if (box.containsPoint(p)) {
                ++inside;
                (p.y > box.midY() ? upperHalf : lowerHalf)++;
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    // A "T" is heavy at the top; turned over, at the bottom.
    EXPECT_GT(lowerHalf, upperHalf);
}

TEST_F(TextTest, LinesAreRenderedOnceWhileTheyAreShown) {
    auto label = eng::Label::createWithTTF("score 10", kFont, 15);
    label->setPosition(60, 40);
    scene->addChild(label);
    for (int i = 0; i < 3; ++i) render();
    EXPECT_EQ(cache().renderCount(), 1u);
    EXPECT_EQ(cache().size(), 1u);

    label->setString("score 20");
    render();
    EXPECT_EQ(cache().renderCount(), 2u);
    // One render more than kKeepFrames, none of them drawing "score 10", which takes that line
    // past its keeping time. "score 20" is drawn in each and must survive without being rendered
    // again.
    for (unsigned long i = 0; i <= eng::sdl::TextCache::kKeepFrames; ++i) render();
    EXPECT_EQ(cache().size(), 1u) << "the old line is dropped once it has not been drawn for a while";
    EXPECT_EQ(cache().renderCount(), 2u);

    label->setString("score 10");
    render();
    EXPECT_EQ(cache().renderCount(), 3u) << "a dropped line is rendered again";
}

TEST_F(TextTest, CacheHoldsAtMostItsCapacityDroppingTheLeastRecent) {
    eng::sdl::SdlRenderer& backend = *offscreen.backend();
    backend.beginFrame();
    const size_t lines = eng::sdl::TextCache::kCapacity + 40;
    for (size_t i = 0; i < lines; ++i)
        backend.drawText({kFont, 10, "line " + std::to_string(i), {0, 0}, {}, kWhite, 1});
    backend.endFrame();
    EXPECT_EQ(cache().size(), eng::sdl::TextCache::kCapacity);
    const unsigned long rendered = cache().renderCount();
    backend.drawText({kFont, 10, "line " + std::to_string(lines - 1), {0, 0}, {}, kWhite, 1});
    EXPECT_EQ(cache().renderCount(), rendered);
    backend.drawText({kFont, 10, "line 0", {0, 0}, {}, kWhite, 1});
    EXPECT_EQ(cache().renderCount(), rendered + 1);
    backend.endFrame();
}

TEST_F(TextTest, MissingFontShowsAFaintBoxInsteadOfText) {
    auto label = eng::Label::createWithTTF("HH", "no-such-font.ttf", 20);
    label->setPosition(60, 40);
    scene->addChild(label);
    const eng::Rect box = label->getWorldBoundingBox();
    render();
    const Rgba c = at({box.midX(), box.midY()});
    // Neither the black background nor full brightness. The probe two points left of the box then
    // shows that the shape keeps to the label's own bounds.
    EXPECT_GT(c.r, 40);
    EXPECT_LT(c.r, 200);
    EXPECT_TRUE(near(at({box.minX() - 2, box.midY()}), kBlack));
}

TEST_F(OffscreenTest, RenderToPngWritesTheFrame) {
    scene->addChild(eng::LayerColor::create(kBlue, 255, {kWinW, kWinH}));
    const std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(offscreen.renderToPng(director, path, &error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 120);
    EXPECT_EQ(png->h, 80);
    SDL_FreeSurface(png);
    // The folder does not exist and is not created for the caller: the call returns false and
    // leaves a message that contains the path.
    EXPECT_FALSE(offscreen.renderToPng(director, (dir / "no-folder" / "frame.png").string(), &error));
    EXPECT_NE(error.find("no-folder"), std::string::npos);
}

}  // namespace
