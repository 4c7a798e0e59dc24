// A large picture drawn from a kept copy shows the pixels SDL's software renderer draws for the same
// copy (exactly when only scaled; within two levels a channel when tinted or faint, since SDL's plain
// alpha blitter rounds differently from its generic one), and the kept copy is made once while the
// size and look stay.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sdl/drawing/prescaled_copies.h"
#include "engine/backends/sdl/pictures/texture_cache.h"
#include "engine/backends/sdl/sdl_handles.h"

namespace {

constexpr int kViewW = 96, kViewH = 64;

// One software renderer on its own surface, like the window's and the offscreen renderer's.
struct Target {
    Target() {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kViewW, kViewH, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer.get(), 20, 40, 60, 255);
        SDL_RenderClear(renderer.get());
    }
    // The largest difference of one channel between two pictures of the view.
    static int maxDifference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
        int most = a.size() == b.size() ? 0 : 256;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            most = std::max(most, std::abs(a[i] - b[i]));
        return most;
    }
    std::vector<Uint8> pixels() {
        SDL_RenderFlush(renderer.get());
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + static_cast<size_t>(surface->pitch) * kViewH};
    }
    eng::sdl::SurfacePtr surface;
    eng::sdl::RendererPtr renderer;
};

// A picture whose every pixel differs from its neighbours, with alpha varying too, so any change
// in how it is scaled or blended shows.
eng::sdl::TexturePtr picture(SDL_Renderer* renderer, int w, int h) {
    eng::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(y * 5 + x * x),
                                 static_cast<Uint8>((x ^ y) * 11),
                                 static_cast<Uint8>(128 + (x * 3 + y * 2) % 128));
    }
    eng::sdl::TexturePtr t(SDL_CreateTextureFromSurface(renderer, s.get()));
    return t;
}

struct CopyCase {
    std::string name;
    SDL_FRect to;
    SDL_BlendMode blend;
    Uint8 alpha;
    SDL_Color tint;
    SDL_ScaleMode mode;
    float renderScale;    // with a viewport offset, like a letterboxed window
    bool inView = false;  // wholly inside the view: moved only inwards
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class PrescaledCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PrescaledCopyTest, ShowsTheSamePixelsAsSdlsOwnCopy) {
    const CopyCase& c = GetParam();
    Target sdl, kept;
    ASSERT_TRUE(sdl.renderer && kept.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies copies;
    const SDL_Rect from{0, 0, 150, 100};
    auto setUp = [&](Target& t) {
        eng::sdl::TexturePtr tex = picture(t.renderer.get(), 150, 100);
        SDL_SetTextureBlendMode(tex.get(), c.blend);
        SDL_SetTextureAlphaMod(tex.get(), c.alpha);
        SDL_SetTextureColorMod(tex.get(), c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureScaleMode(tex.get(), c.mode);
        if (c.renderScale != 1) {
            SDL_RenderSetScale(t.renderer.get(), c.renderScale, c.renderScale);
            const SDL_Rect viewport{3, 2, static_cast<int>(kViewW / c.renderScale) - 6,
                                    static_cast<int>(kViewH / c.renderScale) - 4};
            SDL_RenderSetViewport(t.renderer.get(), &viewport);
        }
        return tex;
    };
    eng::sdl::TexturePtr sdlTex = setUp(sdl), keptTex = setUp(kept);
    // Drawn with no colour or alpha change, the kept picture is SDL's own scaled one.
    const bool plain = c.alpha == 255 && c.tint.r == 255 && c.tint.g == 255 && c.tint.b == 255;
    // The camera moves and the same picture is drawn at the same size: one kept copy serves all.
    for (float dx :
         c.inView ? std::vector<float>{0.0f, 3.0f, 7.5f} : std::vector<float>{0.0f, -7.5f, 13.0f}) {
        SDL_FRect to = c.to;
        to.x += dx;
        sdl.clear();
        kept.clear();
        SDL_RenderCopyF(sdl.renderer.get(), sdlTex.get(), &from, &to);
        ASSERT_TRUE(copies.copy(kept.renderer.get(), keptTex.get(), from, to)) << "dx " << dx;
        EXPECT_LE(Target::maxDifference(sdl.pixels(), kept.pixels()), plain ? 0 : 2) << "dx " << dx;
    }
    EXPECT_EQ(copies.madeCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sdl, PrescaledCopyTest,
                         ::testing::Values(CopyCase{"PastTheLeftAndTop",
                                                    {-40, -30, 180, 120},
                                                    SDL_BLENDMODE_BLEND,
                                                    255,
                                                    {255, 255, 255, 255},
                                                    SDL_ScaleModeLinear,
                                                    1},
                                           CopyCase{"PastTheRightFaint",
                                                    {10, 0, 180.5f, 120.8f},
                                                    SDL_BLENDMODE_BLEND,
                                                    80,
                                                    {255, 255, 255, 255},
                                                    SDL_ScaleModeLinear,
                                                    1},
                                           CopyCase{"TintedAndAdded",
                                                    {-50, 10, 240, 160},
                                                    SDL_BLENDMODE_ADD,
                                                    200,
                                                    {255, 128, 40, 255},
                                                    SDL_ScaleModeLinear,
                                                    1},
                                           CopyCase{"Nearest",
                                                    {-33.3f, -20.7f, 171, 114},
                                                    SDL_BLENDMODE_BLEND,
                                                    255,
                                                    {255, 255, 255, 255},
                                                    SDL_ScaleModeNearest,
                                                    1},
                                           CopyCase{"ScaledRendererWithAViewportOffset",
                                                    {-40, -30, 180, 120},
                                                    SDL_BLENDMODE_BLEND,
                                                    160,
                                                    {255, 255, 255, 255},
                                                    SDL_ScaleModeLinear,
                                                    1.5f},
                                           CopyCase{"InTheViewDimmedAndScaled",
                                                    {2, 1, 80, 54},
                                                    SDL_BLENDMODE_BLEND,
                                                    255,
                                                    {96, 96, 96, 255},
                                                    SDL_ScaleModeLinear,
                                                    1,
                                                    true},
                                           CopyCase{"InTheViewFaintUnscaled",
                                                    {0, 0, 150, 100},
                                                    SDL_BLENDMODE_BLEND,
                                                    90,
                                                    {255, 255, 255, 255},
                                                    SDL_ScaleModeLinear,
                                                    1,
                                                    true},
                                           CopyCase{"InTheViewScaledOnly",
                                                    {1, 2, 60, 40},
                                                    SDL_BLENDMODE_BLEND,
                                                    255,
                                                    {255, 255, 255, 255},
                                                    SDL_ScaleModeLinear,
                                                    1,
                                                    true}),
                         [](const ::testing::TestParamInfo<CopyCase>& p) { return p.param.name; });

TEST(PrescaledCopies, LeavesCopiesSdlDoesNotScaleWholeToSdl) {
    Target t;
    ASSERT_TRUE(t.renderer) << SDL_GetError();
    eng::sdl::TexturePtr tex = picture(t.renderer.get(), 150, 100);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeNearest);
    eng::sdl::PrescaledCopies copies;
    const SDL_Rect from{0, 0, 150, 100};
    t.clear();
    const std::vector<Uint8> before = t.pixels();
    const struct {
        const char* name;
        SDL_FRect to;
    } cases[] = {
        {"unscaled", {-20, -10, 150, 100}},
        {"smaller than a quarter of the view", {-10, -10, 40, 30}},
        {"inside the view, scaled by nearest sampling", {0, 0, 96, 64}},
        {"within a pixel of the edge", {-1, 0, 97, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(copies.copy(t.renderer.get(), tex.get(), from, c.to));
        EXPECT_TRUE(t.pixels() == before);
    }
    EXPECT_EQ(copies.size(), 0u);
}

TEST(PrescaledCopies, KeepsTheThreeLatestSizesAndMakesOneForANewSize) {
    Target t;
    ASSERT_TRUE(t.renderer) << SDL_GetError();
    eng::sdl::TexturePtr tex = picture(t.renderer.get(), 150, 100);
    eng::sdl::PrescaledCopies copies;
    const SDL_Rect from{0, 0, 150, 100};
    for (float w : {180.0f, 200.0f, 220.0f, 180.0f, 240.0f, 180.0f, 200.0f})
        ASSERT_TRUE(copies.copy(t.renderer.get(), tex.get(), from, {-30, -30, w, w / 1.5f}));
    // 180, 200 and 220 made, 180 kept, 240 pushes out 200, 180 kept, 200 made again (out goes 220).
    EXPECT_EQ(copies.madeCount(), 5u);
    EXPECT_EQ(copies.size(), 3u);
    copies.clear();
    EXPECT_EQ(copies.size(), 0u);
}

}  // namespace

namespace {

// A picture with no transparent pixel (a dimmed backdrop, an opaque scene picture).
eng::sdl::TexturePtr opaquePicture(SDL_Renderer* renderer, int w, int h) {
    eng::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 3 + 40), static_cast<Uint8>(y * 9),
                                 static_cast<Uint8>((x + y) * 5), 255);
    }
    return eng::sdl::TexturePtr(SDL_CreateTextureFromSurface(renderer, s.get()));
}

struct OpeningLayer {
    bool opaque;  // which picture: the opaque one or the one with varying alpha
    SDL_FRect to;
    Uint8 alpha;
    SDL_Color tint;
};

struct OpeningCase {
    std::string name;
    std::vector<OpeningLayer> layers;
    float renderScale = 1;  // with a viewport offset and bars, like a letterboxed window
    unsigned long made;     // kept pictures made over the frames, the camera moving
    size_t keptAfter;       // kept pictures held at the end
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class PrescaledOpeningTest : public ::testing::TestWithParam<OpeningCase> {};

// The frame's opening drawn at once shows what clearing the target and copying each picture shows.
TEST_P(PrescaledOpeningTest, ShowsWhatClearingAndCopyingEachShows) {
    const OpeningCase& c = GetParam();
    Target sdl, kept;
    ASSERT_TRUE(sdl.renderer && kept.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies copies;
    struct Pictures {
        eng::sdl::TexturePtr seeThrough, opaque;
    };
    auto setUp = [&](Target& t) {
        if (c.renderScale != 1) {
            SDL_RenderSetScale(t.renderer.get(), c.renderScale, c.renderScale);
            const SDL_Rect viewport{3, 2, static_cast<int>(kViewW / c.renderScale) - 6,
                                    static_cast<int>(kViewH / c.renderScale) - 4};
            SDL_RenderSetViewport(t.renderer.get(), &viewport);
        }
        Pictures p{picture(t.renderer.get(), 150, 100), opaquePicture(t.renderer.get(), 150, 100)};
        SDL_SetTextureScaleMode(p.seeThrough.get(), SDL_ScaleModeLinear);
        SDL_SetTextureScaleMode(p.opaque.get(), SDL_ScaleModeLinear);
        return p;
    };
    Pictures sdlPics = setUp(sdl), keptPics = setUp(kept);
    const SDL_Rect from{0, 0, 150, 100};
    const SDL_Color clear{20, 40, 60, 255};
    for (float dx : {0.0f, -7.5f, 4.0f}) {
        SCOPED_TRACE("dx " + std::to_string(dx));
        SDL_SetRenderDrawColor(sdl.renderer.get(), clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(sdl.renderer.get());
        // Whatever is drawn before shows where the opening does not cover it.
        SDL_SetRenderDrawColor(kept.renderer.get(), 200, 0, 200, 255);
        SDL_RenderClear(kept.renderer.get());
        std::vector<eng::sdl::PrescaledCopies::Layer> layers;
        for (const OpeningLayer& l : c.layers) {
            SDL_FRect to = l.to;
            to.x += dx;
            for (Pictures* p : {&sdlPics, &keptPics}) {
                SDL_Texture* tex = l.opaque ? p->opaque.get() : p->seeThrough.get();
                SDL_SetTextureAlphaMod(tex, l.alpha);
                SDL_SetTextureColorMod(tex, l.tint.r, l.tint.g, l.tint.b);
            }
            SDL_Texture* own = l.opaque ? sdlPics.opaque.get() : sdlPics.seeThrough.get();
            SDL_RenderCopyF(sdl.renderer.get(), own, &from, &to);
            SDL_Texture* tex = l.opaque ? keptPics.opaque.get() : keptPics.seeThrough.get();
            ASSERT_TRUE(eng::sdl::PrescaledCopies::worthKeeping(kept.renderer.get(), from, to,
                                                                eng::sdl::PrescaledCopies::Look::of(tex)));
            layers.push_back({tex, from, to, eng::sdl::PrescaledCopies::Look::of(tex)});
        }
        copies.drawOpening(kept.renderer.get(), layers, clear);
        EXPECT_LE(Target::maxDifference(sdl.pixels(), kept.pixels()), 2);
    }
    EXPECT_EQ(copies.madeCount(), c.made);
    EXPECT_EQ(copies.size(), c.keptAfter);
}

const SDL_Color kOpaqueWhite{255, 255, 255, 255};
const SDL_Color kDim{96, 96, 96, 255};

INSTANTIATE_TEST_SUITE_P(
    Sdl, PrescaledOpeningTest,
    ::testing::Values(
        // A background with transparent pixels and a faint second picture over it, past every
        // edge: one picture of both over the clear colour, and nothing else kept.
        OpeningCase{"BackgroundAndFaintBoundaryFlattened",
                    {{false, {-40, -30, 180, 120}, 255, kOpaqueWhite},
                     {false, {-40, -30, 180, 120}, 80, kOpaqueWhite}},
                    1,
                    1,
                    1},
        // A letterboxed target: the bars keep the clear colour.
        OpeningCase{"FlattenedInALetterbox",
                    {{false, {-40, -30, 180, 120}, 255, kOpaqueWhite},
                     {false, {-40, -30, 180, 120}, 120, kOpaqueWhite}},
                    1.5f,
                    1,
                    1},
        // A dimmed backdrop under an opaque picture covering the target: only the top one is made.
        OpeningCase{
            "HiddenUnderAnOpaquePicture",
            {{true, {-20, -20, 150, 110}, 255, kDim}, {true, {-30, -25, 160, 120}, 255, kOpaqueWhite}},
            1,
            1,
            1},
        // The opaque picture leaves a border: both show, the second over the first.
        OpeningCase{"OpaqueNotCoveringEverything",
                    {{true, {-20, -20, 150, 110}, 255, kDim}, {true, {5, 5, 80, 50}, 255, kOpaqueWhite}},
                    1,
                    2,
                    2},
        // A faint picture over an opaque one covering the target, in one place: flattened (over the
        // clear, which the opaque one hides), nothing else kept.
        OpeningCase{
            "FaintOverAnOpaqueOneFlattened",
            {{true, {-20, -20, 150, 110}, 255, kDim}, {false, {-20, -20, 150, 110}, 90, kOpaqueWhite}},
            1,
            1,
            1},
        // Apart, with transparent pixels, inside the view: the clear and each copy (one tinted:
        // SDL's rounding differs by up to two a channel for each tinted picture a pixel shows).
        OpeningCase{"ApartEachCopied",
                    {{false, {2, 1, 70, 50}, 200, kDim}, {false, {20, 10, 60, 40}, 255, kOpaqueWhite}},
                    1,
                    2,
                    2}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return p.param.name; });

}  // namespace

namespace {

struct SmallCase {
    std::string name;
    std::vector<SDL_FRect> frames;  // where it is drawn, one frame each
    SDL_Color tint;
    bool clipped;
    std::vector<bool> kept;  // drawn from a kept picture, frame by frame
    int tolerance;
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class PrescaledSmallTest : public ::testing::TestWithParam<SmallCase> {};

// A smaller picture inside the view is kept once it was drawn the same way the frame before, and
// shows what SDL's own copy shows.
TEST_P(PrescaledSmallTest, KeptWhenDrawnTheSameWayTwoFramesRunning) {
    const SmallCase& c = GetParam();
    Target sdl, kept;
    ASSERT_TRUE(sdl.renderer && kept.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies copies;
    const SDL_Rect from{0, 0, 20, 10};
    eng::sdl::TexturePtr sdlTex = picture(sdl.renderer.get(), 20, 10),
                         keptTex = picture(kept.renderer.get(), 20, 10);
    for (SDL_Texture* tex : {sdlTex.get(), keptTex.get()}) {
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(tex, c.tint.a);
    }
    const SDL_Rect clip{4, 4, 60, 40};
    for (Target* t : {&sdl, &kept})
        if (c.clipped) SDL_RenderSetClipRect(t->renderer.get(), &clip);
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        copies.beginFrame();
        sdl.clear();
        kept.clear();
        SDL_RenderCopyF(sdl.renderer.get(), sdlTex.get(), &from, &c.frames[f]);
        const bool drawn = copies.copy(kept.renderer.get(), keptTex.get(), from, c.frames[f]);
        EXPECT_EQ(drawn, c.kept[f]);
        if (!drawn) SDL_RenderCopyF(kept.renderer.get(), keptTex.get(), &from, &c.frames[f]);
        EXPECT_LE(Target::maxDifference(sdl.pixels(), kept.pixels()), c.tolerance);
    }
    // Its texture going away, nothing of it stays.
    copies.forget(keptTex.get());
    EXPECT_EQ(copies.smallCount(), 0u);
    copies.beginFrame();
    EXPECT_FALSE(copies.copy(kept.renderer.get(), keptTex.get(), from, c.frames.back()));
}

const SDL_FRect kLabel{10.5f, 20, 40, 20};

INSTANTIATE_TEST_SUITE_P(
    Sdl, PrescaledSmallTest,
    ::testing::Values(
        SmallCase{"ScaledLikeALabel",
                  {kLabel, kLabel, kLabel},
                  {255, 255, 255, 255},
                  false,
                  {false, true, true},
                  0},
        SmallCase{
            "TintedAndFaint", {kLabel, kLabel, kLabel}, {253, 192, 130, 101}, false, {false, true, true}, 2},
        // Drawn at another size each frame (a pulsing button): never kept.
        SmallCase{"SizeChangingEveryFrame",
                  {{10, 20, 40, 20}, {10, 20, 42, 21}, {10, 20, 44, 22}},
                  {96, 96, 96, 255},
                  false,
                  {false, false, false},
                  0},
        // Moved, at the same size: the kept picture serves (it moved by whole pixels' worth of
        // SDL's own rounding).
        SmallCase{"MovedAtTheSameSize",
                  {{10, 20, 40, 20}, {12, 22, 40, 20}, {30, 5, 40, 20}},
                  {96, 96, 96, 255},
                  false,
                  {false, true, true},
                  2},
        // Cut by the view's edge or a clip, SDL scales the part that shows: left to SDL.
        SmallCase{"PastTheViewsEdge",
                  {{70, 20, 40, 20}, {70, 20, 40, 20}},
                  {255, 255, 255, 255},
                  false,
                  {false, false},
                  0},
        SmallCase{"Clipped", {kLabel, kLabel}, {255, 255, 255, 255}, true, {false, false}, 0}),
    [](const ::testing::TestParamInfo<SmallCase>& p) { return p.param.name; });

}  // namespace

namespace {

struct TurnedCase {
    std::string name;
    SDL_Color tint;
    SDL_FRect to;
    double angle;
    SDL_RendererFlip flip;
};

void PrintTo(const TurnedCase& c, std::ostream* os) { *os << c.name; }

class PrescaledTurnedTest : public ::testing::TestWithParam<TurnedCase> {};

// A turned copy drawn from the kept tinted source shows what SDL's own turned, tinted copy shows.
TEST_P(PrescaledTurnedTest, TurnedFromTheTintedSourceShowsWhatSdlShows) {
    const TurnedCase& c = GetParam();
    Target sdl, kept;
    ASSERT_TRUE(sdl.renderer && kept.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies copies;
    const SDL_Rect from{2, 1, 24, 8};
    eng::sdl::TexturePtr sdlTex = picture(sdl.renderer.get(), 30, 12),
                         keptTex = picture(kept.renderer.get(), 30, 12);
    for (SDL_Texture* tex : {sdlTex.get(), keptTex.get()}) {
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(tex, c.tint.a);
    }
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        copies.beginFrame();
        sdl.clear();
        kept.clear();
        SDL_RenderCopyExF(sdl.renderer.get(), sdlTex.get(), &from, &c.to, c.angle, nullptr, c.flip);
        SDL_Texture* tinted = copies.tintedSource(kept.renderer.get(), keptTex.get(), from);
        // Kept from the second frame on: drawn so the frame before.
        EXPECT_EQ(tinted != nullptr, frame > 0);
        const SDL_Rect whole{0, 0, from.w, from.h};
        if (tinted) {
            SDL_RenderCopyExF(kept.renderer.get(), tinted, &whole, &c.to, c.angle, nullptr, c.flip);
        } else {
            SDL_RenderCopyExF(kept.renderer.get(), keptTex.get(), &from, &c.to, c.angle, nullptr, c.flip);
        }
        EXPECT_LE(Target::maxDifference(sdl.pixels(), kept.pixels()), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, PrescaledTurnedTest,
    ::testing::Values(
        TurnedCase{"BlackPathScaledAndTurned", {0, 0, 0, 255}, {10, 20, 66, 16}, -33.7, SDL_FLIP_HORIZONTAL},
        TurnedCase{"TintedFaintQuarterTurn", {253, 192, 130, 101}, {30, 10, 24, 8}, 90, SDL_FLIP_NONE},
        TurnedCase{
            "DimmedSteepTurnPastTheEdge", {96, 96, 96, 255}, {70, 30, 48, 16}, -80.3, SDL_FLIP_VERTICAL}),
    [](const ::testing::TestParamInfo<TurnedCase>& p) { return p.param.name; });

TEST(PrescaledCopies, NoTintedSourceForAPlainOne) {
    Target t;
    ASSERT_TRUE(t.renderer) << SDL_GetError();
    eng::sdl::TexturePtr tex = picture(t.renderer.get(), 30, 12);
    eng::sdl::PrescaledCopies copies;
    for (int frame = 0; frame < 3; ++frame) {
        copies.beginFrame();
        EXPECT_EQ(copies.tintedSource(t.renderer.get(), tex.get(), {0, 0, 30, 12}), nullptr);
    }
    EXPECT_EQ(copies.madeCount(), 0u);
}

}  // namespace

namespace {

// The pictures of an opening as the texture cache makes them (the software renderer's streaming
// textures, whose pixels a flattening in the background reads).
struct Backdrop {
    explicit Backdrop(SDL_Renderer* renderer) {
        eng::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 150, 100, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < 100; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 150; ++x)
                row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7 + y),
                                     static_cast<Uint8>(y * 5 + x * x), static_cast<Uint8>((x ^ y) * 11),
                                     static_cast<Uint8>(128 + (x * 3 + y * 2) % 128));
        }
        background = eng::sdl::TextureCache::createTexture(renderer, s.get());
        boundary = eng::sdl::TextureCache::createTexture(renderer, s.get());
        for (SDL_Texture* t : {background.get(), boundary.get()})
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // The background tinted and faint as given, the boundary faint over it, both past every edge.
    std::vector<eng::sdl::PrescaledCopies::Layer> layers(SDL_Color tint, Uint8 alpha) const {
        SDL_SetTextureColorMod(background.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(background.get(), alpha);
        SDL_SetTextureAlphaMod(boundary.get(), 80);
        const SDL_Rect from{0, 0, 150, 100};
        const SDL_FRect to{-40, -30, 180, 120};
        using eng::sdl::PrescaledCopies;
        return {{background.get(), from, to, PrescaledCopies::Look::of(background.get())},
                {boundary.get(), from, to, PrescaledCopies::Look::of(boundary.get())}};
    }
    eng::sdl::TexturePtr background, boundary;
};

// A window's new look (dimmed under a hint card, faint while the special laser is on) is flattened
// off the frame: until it is ready the last look's picture shows, then exactly the picture the
// frame would have flattened itself.
// In the target's own layout or with an alpha byte (X11's windows have none).
TEST(PrescaledCopies, ANewLookIsFlattenedInTheBackgroundWhileTheLastLookShows) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Target inFrame, window;
        ASSERT_TRUE(inFrame.renderer && window.renderer) << SDL_GetError();
        eng::sdl::PrescaledCopies flattensAtOnce, flattensAside;
        flattensAtOnce.setTargetFormat(format);
        flattensAside.setTargetFormat(format);
        flattensAside.setFlattenInBackground(true);
        const Backdrop inFramePictures(inFrame.renderer.get()), windowPictures(window.renderer.get());
        const SDL_Color clear{20, 40, 60, 255}, white{255, 255, 255, 255}, dim{96, 96, 96, 255};
        const auto frame = [&](SDL_Color tint, Uint8 alpha) {
            flattensAtOnce.drawOpening(inFrame.renderer.get(), inFramePictures.layers(tint, alpha), clear);
            flattensAside.drawOpening(window.renderer.get(), windowPictures.layers(tint, alpha), clear);
        };

        frame(white, 255);  // the first look is flattened at once
        const std::vector<Uint8> firstLook = window.pixels();
        EXPECT_EQ(Target::maxDifference(inFrame.pixels(), firstLook), 0);

        for (const auto& [tint, alpha] : {std::pair{dim, Uint8{255}}, std::pair{white, Uint8{100}}}) {
            SCOPED_TRACE("tint " + std::to_string(tint.r) + ", alpha " + std::to_string(alpha));
            frame(tint, alpha);
            const std::vector<Uint8> asked = inFrame.pixels();
            ASSERT_GT(Target::maxDifference(asked, firstLook), 0) << "the looks do not differ";
            EXPECT_EQ(Target::maxDifference(window.pixels(), firstLook), 0)
                << "not the last look while it flattens";
            flattensAside.waitForFlattening();
            frame(tint, alpha);
            EXPECT_EQ(Target::maxDifference(window.pixels(), asked), 0);
            EXPECT_EQ(flattensAside.size(), 1u) << "the last look's picture was kept beside the new one";
            // Back to the first look: flattened aside again, the one just made showing meanwhile.
            frame(white, 255);
            EXPECT_EQ(Target::maxDifference(window.pixels(), asked), 0);
            flattensAside.waitForFlattening();
            frame(white, 255);
            EXPECT_EQ(Target::maxDifference(window.pixels(), firstLook), 0);
        }
    }
}

// A fade asks for a new look every frame. A look asked for while another is flattened aside does
// not throw that one away (waiting for it would stall the frame): it shows once done, then the
// look asked for last is made, and in the end shows exactly as the frame would flatten it.
TEST(PrescaledCopies, LooksAskedForWhileAnotherIsFlattenedAsideEndWithTheLastOne) {
    Target inFrame, window;
    ASSERT_TRUE(inFrame.renderer && window.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies flattensAtOnce, flattensAside;
    flattensAside.setFlattenInBackground(true);
    const Backdrop inFramePictures(inFrame.renderer.get()), windowPictures(window.renderer.get());
    const SDL_Color clear{20, 40, 60, 255}, white{255, 255, 255, 255}, dim{96, 96, 96, 255};
    const auto inFrameLook = [&](SDL_Color tint, Uint8 alpha) {
        flattensAtOnce.drawOpening(inFrame.renderer.get(), inFramePictures.layers(tint, alpha), clear);
        return inFrame.pixels();
    };
    const auto frame = [&](SDL_Color tint, Uint8 alpha) {
        flattensAside.drawOpening(window.renderer.get(), windowPictures.layers(tint, alpha), clear);
        return window.pixels();
    };
    const std::vector<Uint8> first = inFrameLook(white, 255), dimmed = inFrameLook(dim, 255),
                             faint = inFrameLook(white, 90);
    ASSERT_GT(Target::maxDifference(first, dimmed), 0);
    ASSERT_GT(Target::maxDifference(dimmed, faint), 0);

    EXPECT_EQ(Target::maxDifference(frame(white, 255), first), 0);
    EXPECT_EQ(Target::maxDifference(frame(dim, 255), first), 0) << "the last look while it flattens";
    flattensAside.waitForFlattening();
    // The dimmed look is done but no longer asked for: it shows while the faint one is made.
    EXPECT_EQ(Target::maxDifference(frame(white, 90), dimmed), 0);
    flattensAside.waitForFlattening();
    EXPECT_EQ(Target::maxDifference(frame(white, 90), faint), 0);
    EXPECT_EQ(flattensAside.size(), 1u) << "only the look shown is kept";

    // A fade: a new look each frame, none waited for; once the fade stops, its last look shows.
    for (const Uint8 alpha : {Uint8{220}, Uint8{180}, Uint8{140}, Uint8{100}, Uint8{60}}) frame(dim, alpha);
    const std::vector<Uint8> fadeEnd = inFrameLook(dim, 60);
    std::vector<Uint8> shown;
    for (int i = 0; i < 3 && Target::maxDifference(shown, fadeEnd) != 0; ++i) {
        flattensAside.waitForFlattening();
        shown = frame(dim, 60);
    }
    EXPECT_EQ(Target::maxDifference(shown, fadeEnd), 0);
}

// A source going away while its new look is flattened: the flattening is waited for and dropped
// first (the sanitizers see a read of freed pixels otherwise).
TEST(PrescaledCopies, ASourceThatGoesWhileFlattenedAsideIsWaitedFor) {
    Target window;
    ASSERT_TRUE(window.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies copies;
    copies.setFlattenInBackground(true);
    auto pictures = std::make_unique<Backdrop>(window.renderer.get());
    const SDL_Color clear{20, 40, 60, 255};
    copies.drawOpening(window.renderer.get(), pictures->layers({255, 255, 255, 255}, 255), clear);
    copies.drawOpening(window.renderer.get(), pictures->layers({96, 96, 96, 255}, 255), clear);
    copies.forget(pictures->background.get());
    pictures.reset();
    EXPECT_EQ(copies.size(), 0u);
}
struct StraightCase {
    std::string name;
    std::vector<SDL_FRect> frames;  // where the opening is drawn, one frame each (the camera moving)
    float renderScale = 1;          // a letterboxed target: SDL draws it
    bool clipped = false;           // a clip set: SDL draws it
    unsigned long straight;         // frames copied row by row
};

void PrintTo(const StraightCase& c, std::ostream* os) { *os << c.name; }

class PrescaledStraightTest : public ::testing::TestWithParam<StraightCase> {};

// An opaque flattened opening copied into the surface's rows shows, byte for byte, what SDL's own
// copy of the same kept picture shows, wherever it lies; and SDL still draws it where drawing does
// not land in the surface one pixel a point.
TEST_P(PrescaledStraightTest, ShowsWhatSdlsCopyOfTheKeptPictureShows) {
    const StraightCase& c = GetParam();
    Target sdl, straight;
    ASSERT_TRUE(sdl.renderer && straight.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies bySdl, byRows;
    byRows.setPixelTarget(eng::sdl::PixelTarget::ofSurface(straight.surface.get()));
    struct Pictures {
        eng::sdl::TexturePtr seeThrough, faint;
    };
    auto setUp = [&](Target& t) {
        if (c.renderScale != 1) {
            SDL_RenderSetScale(t.renderer.get(), c.renderScale, c.renderScale);
            const SDL_Rect viewport{3, 2, static_cast<int>(kViewW / c.renderScale) - 6,
                                    static_cast<int>(kViewH / c.renderScale) - 4};
            SDL_RenderSetViewport(t.renderer.get(), &viewport);
        }
        if (c.clipped) {
            const SDL_Rect clip{5, 4, 60, 40};
            SDL_RenderSetClipRect(t.renderer.get(), &clip);
        }
        Pictures p{picture(t.renderer.get(), 150, 100), picture(t.renderer.get(), 150, 100)};
        SDL_SetTextureScaleMode(p.seeThrough.get(), SDL_ScaleModeLinear);
        SDL_SetTextureScaleMode(p.faint.get(), SDL_ScaleModeLinear);
        SDL_SetTextureAlphaMod(p.faint.get(), 90);
        SDL_SetTextureColorMod(p.faint.get(), 250, 200, 150);
        return p;
    };
    Pictures sdlPics = setUp(sdl), rowPics = setUp(straight);
    const SDL_Rect from{0, 0, 150, 100};
    const SDL_Color clear{20, 40, 60, 255};
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        for (Target* t : {&sdl, &straight}) {
            // Last frame's picture, which the opening must hide or clear wherever it shows.
            SDL_SetRenderDrawColor(t->renderer.get(), 200, static_cast<Uint8>(f * 40), 200, 255);
            SDL_RenderClear(t->renderer.get());
        }
        auto layersOf = [&](Pictures& p) {
            std::vector<eng::sdl::PrescaledCopies::Layer> layers;
            for (SDL_Texture* tex : {p.seeThrough.get(), p.faint.get()})
                layers.push_back({tex, from, c.frames[f], eng::sdl::PrescaledCopies::Look::of(tex)});
            return layers;
        };
        bySdl.drawOpening(sdl.renderer.get(), layersOf(sdlPics), clear);
        byRows.drawOpening(straight.renderer.get(), layersOf(rowPics), clear);
        // Drawing after it lands over it.
        for (Target* t : {&sdl, &straight}) {
            const SDL_Rect box{10, 8, 6, 5};
            SDL_SetRenderDrawColor(t->renderer.get(), 1, 250, 3, 255);
            SDL_RenderFillRect(t->renderer.get(), &box);
        }
        EXPECT_EQ(Target::maxDifference(sdl.pixels(), straight.pixels()), 0);
    }
    EXPECT_EQ(byRows.straightCount(), c.straight);
    EXPECT_EQ(bySdl.straightCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, PrescaledStraightTest,
    ::testing::Values(
        // Past every edge, moving by fractions of a pixel both ways (SDL truncates towards zero):
        // copied row by row from the second frame on.
        StraightCase{"PastEveryEdgeMoving",
                     {{-40, -30, 180, 120},
                      {-40.6f, -29.2f, 180, 120},
                      {-1.5f, -0.5f, 180, 120},
                      {-83.9f, -55.1f, 180, 120}},
                     1,
                     false,
                     3},
        // Not covering the view: the clear shows around it, cut at the right and bottom edges.
        StraightCase{
            "ClearShowsAround", {{7, 5, 180, 120}, {7.9f, 5.2f, 180, 120}, {30, 20, 180, 120}}, 1, false, 2},
        // Wholly off the view after a frame on it: nothing of it copied, the clear everywhere.
        StraightCase{"MovedOffTheView", {{-40, -30, 180, 120}, {-200, -30, 180, 120}}, 1, false, 1},
        StraightCase{"Letterboxed", {{-40, -30, 180, 120}, {-41, -30, 180, 120}}, 1.5f, false, 0},
        StraightCase{"Clipped", {{-40, -30, 180, 120}, {-41, -30, 180, 120}}, 1, true, 0}),
    [](const ::testing::TestParamInfo<StraightCase>& p) { return p.param.name; });

}  // namespace
