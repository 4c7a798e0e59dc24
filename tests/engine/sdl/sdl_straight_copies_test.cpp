// Kept pictures written straight into the target's pixels show, byte for byte, what SDL's software
// renderer draws for the same kept picture: the per-pixel alpha blend with SDL's own steps, and
// the row copy of an opaque one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/backends/sdl/drawing/pixel_rows.h"
#include "engine/backends/sdl/drawing/prescaled_copies.h"
#include "engine/backends/sdl/sdl_handles.h"
#include "sdl_test_pixels.h"

namespace {

using eng::sdl::SurfacePtr;
using eng::sdl::TexturePtr;

using sdl_test_pixels::bytesOf;
using sdl_test_pixels::paintBackground;
using sdl_test_pixels::sourcePixels;

class BlendAlphaRowsTest : public ::testing::TestWithParam<Uint32> {};

TEST_P(BlendAlphaRowsTest, GivesSdlsPerPixelAlphaBlitterPixels) {
    SurfacePtr src = sourcePixels(255, 24);  // not a multiple of 4 pixels: the last ones one by one
    SurfacePtr bySdl(SDL_CreateRGBSurfaceWithFormat(0, 270, 30, 32, GetParam()));
    SurfacePtr byLoop(SDL_CreateRGBSurfaceWithFormat(0, 270, 30, 32, GetParam()));
    ASSERT_TRUE(src && bySdl && byLoop);
    paintBackground(bySdl.get());
    paintBackground(byLoop.get());
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{7, 5, 255, 24};
    ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, bySdl.get(), &at), 0);
    if (!eng::sdl::blendAlphaRows({src->pixels, src->pitch, 255, 24}, byLoop.get(), 7, 5))
        GTEST_SKIP() << "no SSE2 here: SDL blends these itself";
    EXPECT_EQ(bytesOf(bySdl.get()), bytesOf(byLoop.get()));
}

INSTANTIATE_TEST_SUITE_P(Sdl, BlendAlphaRowsTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888),
                         [](const ::testing::TestParamInfo<Uint32>& p) {
                             return p.param == SDL_PIXELFORMAT_RGB888 ? std::string("Window") : "Surface";
                         });

constexpr int kViewW = 120, kViewH = 80;

struct Target {
    explicit Target(Uint32 format) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kViewW, kViewH, 32, format));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    }
    std::vector<Uint8> pixels() {
        SDL_RenderFlush(renderer.get());
        return bytesOf(surface.get());
    }
    SurfacePtr surface;
    eng::sdl::RendererPtr renderer;
};

struct SmallCase {
    std::string name;
    Uint32 target;
    bool opaque;
    SDL_Color tint;
    std::vector<SDL_FRect> frames;
    unsigned long straight;  // frames written straight
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class StraightSmallTest : public ::testing::TestWithParam<SmallCase> {};

TEST_P(StraightSmallTest, ShowsWhatSdlsCopyOfTheKeptPictureShows) {
    const SmallCase& c = GetParam();
    Target sdl(c.target), straight(c.target);
    ASSERT_TRUE(sdl.renderer && straight.renderer) << SDL_GetError();
    eng::sdl::PrescaledCopies bySdl, byRows;
    // Both in the window's layout, as the renderer sets them.
    bySdl.setTargetFormat(c.target);
    byRows.setTargetFormat(c.target);
    byRows.setPixelTarget(eng::sdl::PixelTarget::ofSurface(straight.surface.get()));
    SurfacePtr src = sourcePixels(40, 20, c.opaque);
    TexturePtr sdlTex(SDL_CreateTextureFromSurface(sdl.renderer.get(), src.get()));
    TexturePtr rowTex(SDL_CreateTextureFromSurface(straight.renderer.get(), src.get()));
    for (SDL_Texture* tex : {sdlTex.get(), rowTex.get()}) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(tex, c.tint.a);
    }
    const SDL_Rect from{0, 0, 40, 20};
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        paintBackground(sdl.surface.get());
        paintBackground(straight.surface.get());
        bySdl.beginFrame();
        byRows.beginFrame();
        const bool a = bySdl.copy(sdl.renderer.get(), sdlTex.get(), from, c.frames[f]);
        const bool b = byRows.copy(straight.renderer.get(), rowTex.get(), from, c.frames[f]);
        ASSERT_EQ(a, b);
        if (!a) {
            SDL_RenderCopyF(sdl.renderer.get(), sdlTex.get(), &from, &c.frames[f]);
            SDL_RenderCopyF(straight.renderer.get(), rowTex.get(), &from, &c.frames[f]);
        }
        EXPECT_EQ(sdl.pixels(), straight.pixels());
    }
    if (c.straight > 0 && !eng::sdl::blendAlphaRows({src->pixels, src->pitch, 1, 1}, sdl.surface.get(), 0, 0))
        GTEST_SKIP() << "no SSE2 here: SDL blends these itself";
    EXPECT_EQ(byRows.straightCount(), c.straight);
    // A turned copy still draws from the kept tinted picture, as it was.
    EXPECT_EQ(bySdl.tintedSource(sdl.renderer.get(), sdlTex.get(), from) != nullptr,
              byRows.tintedSource(straight.renderer.get(), rowTex.get(), from) != nullptr);
}

// Scaled, under a quarter of the view: one of the smaller kept pictures.
const SDL_FRect kLabel{10.5f, 20.7f, 60, 30};

INSTANTIATE_TEST_SUITE_P(
    Sdl, StraightSmallTest,
    ::testing::Values(
        // A label scaled twice, tinted: kept from the second frame, then blended by rows, moved.
        SmallCase{"TintedLabelOnWindow",
                  SDL_PIXELFORMAT_RGB888,
                  false,
                  {253, 192, 130, 255},
                  {kLabel, kLabel, {12.9f, 21, 60, 30}, {0, 0, 60, 30}},
                  3},
        SmallCase{"FaintLabelOnSurface",
                  SDL_PIXELFORMAT_ARGB8888,
                  false,
                  {255, 255, 255, 120},
                  {kLabel, kLabel, {59.5f, 49.5f, 60, 30}},
                  2},
        // An opaque panel, dimmed: kept in the target's layout and copied row by row.
        SmallCase{"OpaquePanelOnWindow",
                  SDL_PIXELFORMAT_RGB888,
                  true,
                  {96, 96, 96, 255},
                  {kLabel, kLabel, {1, 2, 60, 30}},
                  2},
        // Cut by the view's edge: SDL draws it, nothing kept.
        SmallCase{"PastTheEdge",
                  SDL_PIXELFORMAT_RGB888,
                  false,
                  {253, 192, 130, 255},
                  {{70, 55, 60, 30}, {70, 55, 60, 30}},
                  0}),
    [](const ::testing::TestParamInfo<SmallCase>& p) { return p.param.name; });

}  // namespace
