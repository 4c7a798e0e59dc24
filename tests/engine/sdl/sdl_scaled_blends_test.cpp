// Scaled, tinted or faint copies blended into the target's pixels by the renderer's own loop show,
// byte for byte, what SDL's software renderer draws for the same copy; and the loop steps aside wherever
// SDL would draw something else (nearest scaling, a cut at the edge, a clip, a scale).

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/backends/sdl/drawing/pixel_rows.h"
#include "engine/backends/sdl/drawing/scaled_blends.h"
#include "engine/backends/sdl/sdl_handles.h"
#include "sdl_test_pixels.h"

namespace {

using eng::sdl::SurfacePtr;
using eng::sdl::TexturePtr;

using sdl_test_pixels::bytesOf;
using sdl_test_pixels::paintBackground;
using sdl_test_pixels::sourcePixels;

// One look for the blending loop: the pixel layout of the surface blended into, and the colour,
// alpha and add-or-blend choice. The same values go to SDL through the surface's settings and to
// the loop through m, so neither side can be given a look the other lacks.
struct LoopCase {
    std::string name;
    Uint32 target;
    eng::sdl::Modulation m;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails;
// without it the raw bytes of the struct would be dumped. It has to stay in the same namespace as
// the struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// A plain TEST further down uses this same suite name. The two don't collide because the
// parameterised one is registered with its prefix, as Sdl/BlendRowsTest. With an empty prefix
// GoogleTest would see one suite with two different fixture classes and fail it.
class BlendRowsTest : public ::testing::TestWithParam<LoopCase> {};

// Blends one source twice onto equal backgrounds, once by SDL's surface blit and once by
// blendRows, and compares the bytes. No renderer takes part, so a failure here points at the
// loop's arithmetic and not at the choice of when to use it.
TEST_P(BlendRowsTest, GivesSdlsGenericBlitterPixels) {
    const LoopCase& c = GetParam();
    SurfacePtr src = sourcePixels(255, 24);  // not a multiple of 4 pixels: the last ones one by one
    // The targets are larger than the copy: 9 + 255 = 264 of 270 columns and 4 + 24 = 28 of 30
    // rows. The copy is therefore never cut, and background is left on every side of it.
    SurfacePtr bySdl(SDL_CreateRGBSurfaceWithFormat(0, 270, 30, 32, c.target));
    SurfacePtr byLoop(SDL_CreateRGBSurfaceWithFormat(0, 270, 30, 32, c.target));
    ASSERT_TRUE(src && bySdl && byLoop);
    paintBackground(bySdl.get());
    paintBackground(byLoop.get());
    // These settings steer only SDL's blit; they leave the source's pixels as they are, so the
    // loop can read the same pixels afterwards and apply c.m by itself.
    SDL_SetSurfaceBlendMode(src.get(), c.m.add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src.get(), c.m.r, c.m.g, c.m.b);
    SDL_SetSurfaceAlphaMod(src.get(), c.m.a);
    // SDL uses only the position of this rectangle and writes the final, clipped one back into it.
    // The loop's call below therefore gives 9 and 4 again instead of reading them from here.
    SDL_Rect at{9, 4, 255, 24};
    ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, bySdl.get(), &at), 0);
    // Has to succeed, not just match: a refusal would leave bare background, so the test stops
    // here with a clear cause instead of a long list of differing bytes.
    ASSERT_TRUE(eng::sdl::blendRows({src->pixels, src->pitch, 255, 24}, byLoop.get(), 9, 4, c.m));
    EXPECT_EQ(bytesOf(bySdl.get()), bytesOf(byLoop.get()));
}

// Blending and adding are each run on a layout without alpha (RGB888) and one with it (ARGB8888),
// where the target's own alpha has to come out right as well. The last case sits at the ends of
// the ranges: a colour factor of 0 removes red, 255 leaves green alone, and an alpha of 3 lets
// even an opaque pixel count for only 3/255, so a rounding difference would show.
INSTANTIATE_TEST_SUITE_P(
    Sdl, BlendRowsTest,
    ::testing::Values(LoopCase{"FaintOnWindow", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 115, false}},
                      LoopCase{"TintedOnWindow", SDL_PIXELFORMAT_RGB888, {253, 192, 130, 255, false}},
                      LoopCase{"TintedFaintOnSurface", SDL_PIXELFORMAT_ARGB8888, {108, 194, 47, 160, false}},
                      LoopCase{"AddedOnWindow", SDL_PIXELFORMAT_RGB888, {255, 134, 44, 63, true}},
                      LoopCase{"AddedOnSurface", SDL_PIXELFORMAT_ARGB8888, {255, 153, 56, 103, true}},
                      LoopCase{"NearlyGoneOnSurface", SDL_PIXELFORMAT_ARGB8888, {0, 255, 1, 3, false}}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return p.param.name; });

// The edge is exclusive. On the 16 by 16 target an 8 by 4 picture at x 9 would end at 17 and at y
// 13 also at 17, so both are refused, while at 8, 12 it ends at exactly 16, 16 and is drawn. The
// ABGR target is refused at 0, 0, where the picture fits, so the layout alone decides there.
TEST(BlendRowsTest, RefusesOtherLayoutsAndPlacesPastTheEdge) {
    SurfacePtr src = sourcePixels(8, 4);
    SurfacePtr abgr(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888));
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888));
    const eng::sdl::PixelView view{src->pixels, src->pitch, 8, 4};
    const eng::sdl::Modulation faint{255, 255, 255, 100, false};
    EXPECT_FALSE(eng::sdl::blendRows(view, abgr.get(), 0, 0, faint));
    EXPECT_FALSE(eng::sdl::blendRows(view, rgb.get(), 9, 0, faint));
    EXPECT_FALSE(eng::sdl::blendRows(view, rgb.get(), 0, 13, faint));
    EXPECT_FALSE(eng::sdl::blendRows(view, rgb.get(), -1, 0, faint));
    EXPECT_TRUE(eng::sdl::blendRows(view, rgb.get(), 8, 12, faint));
}

// The cases' rectangles are chosen against this size. The unscaled label at y 60 ends at 60 + 20 =
// 80, just inside, and the cut one at x 50 ends at 50 + 80 = 130, outside 120. Changing the size
// can move cases from one group to the other.
constexpr int kViewW = 120, kViewH = 80;

// A software renderer on its own surface, as the window's and the offscreen renderer's.
struct Target {
    // A constructor can't use ASSERT, so a failed creation just leaves the renderer null, and the
    // parameterised tests check for that before they draw. The background is painted straight into
    // the surface, before any drawing has been given to the renderer.
    explicit Target(Uint32 format) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kViewW, kViewH, 32, format));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        paintBackground(surface.get());
    }
    // SDL may hold drawing commands back in a queue. They have to be flushed to the surface before
    // its bytes are read, or the latest copies could be absent.
    std::vector<Uint8> pixels() {
        SDL_RenderFlush(renderer.get());
        return bytesOf(surface.get());
    }
    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and the renderer draws into this surface for as long as it lives.
    SurfacePtr surface;
    eng::sdl::RendererPtr renderer;
};

// One step of a case. The alpha is set on both textures just before the copy, and the rectangle
// may have fractions in its place and its size.
struct Frame {
    SDL_FRect to;
    Uint8 alpha;
};

struct CopyCase {
    std::string name;
    Uint32 target;
    SDL_Rect from;
    std::vector<Frame> frames;  // the look changing each frame, as a fading label's or a particle's
    // Only red, green and blue are used; the alpha of a copy comes from its Frame.
    SDL_Color tint;
    SDL_BlendMode blend;
    SDL_ScaleMode mode;
    // The defaults of this and the next field don't help the cases below: values in braces are
    // given by position, so a case has to spell both out to reach the two counts after them.
    bool clipped = false;
    float renderScale = 1;
    unsigned long blended;  // copies the loop drew
    size_t kept;            // scaled pictures kept at the end
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class ScaledBlendsTest : public ::testing::TestWithParam<CopyCase> {};

// Draws the same frames on two targets, one by SDL alone and one through ScaledBlends with SDL as
// the fallback. Equal pixels alone would prove little, since a draw that always refused would pass
// too. The counts at the end say which way the copies went.
TEST_P(ScaledBlendsTest, ShowsWhatSdlsOwnCopyShows) {
    const CopyCase& c = GetParam();
    Target sdl(c.target), loop(c.target);
    ASSERT_TRUE(sdl.renderer && loop.renderer) << SDL_GetError();
    eng::sdl::ScaledBlends blends;
    // The loop writes into the surface itself, so it is told which one before the first draw. It
    // is the same surface that the renderer passed to draw works on.
    blends.setPixelTarget(eng::sdl::PixelTarget::ofSurface(loop.surface.get()));
    SurfacePtr src = sourcePixels(40, 20);
    // Declared after the two targets, so the textures are destroyed before their renderers. SDL
    // frees a renderer's textures along with it, and destroying them afterwards would touch freed
    // memory.
    std::vector<TexturePtr> textures;
    // A texture belongs to the renderer that made it, so each target gets its own. The order of
    // this list matters: textures[0] is SDL's and textures[1] is the loop's.
    for (Target* t : {&sdl, &loop}) {
        if (c.renderScale != 1) SDL_RenderSetScale(t->renderer.get(), c.renderScale, c.renderScale);
        if (c.clipped) {
            // The clipped case's copy covers 10 to 90 across and 10 to 50 down, wholly inside this
            // clip, which ends at 94 and 63. The loop is still expected to step aside: a clip
            // being set is enough, even if it cuts nothing.
            const SDL_Rect clip{4, 3, 90, 60};
            SDL_RenderSetClipRect(t->renderer.get(), &clip);
        }
        TexturePtr tex(SDL_CreateTextureFromSurface(t->renderer.get(), src.get()));
        ASSERT_TRUE(tex);
        SDL_SetTextureBlendMode(tex.get(), c.blend);
        SDL_SetTextureScaleMode(tex.get(), c.mode);
        SDL_SetTextureColorMod(tex.get(), c.tint.r, c.tint.g, c.tint.b);
        textures.push_back(std::move(tex));
    }
    // The targets aren't repainted between frames, so each copy blends over what the earlier ones
    // left, and an early difference can carry on into later frames. The trace names the frame
    // where it began.
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Frame& frame = c.frames[f];
        for (const TexturePtr& tex : textures) SDL_SetTextureAlphaMod(tex.get(), frame.alpha);
        SDL_RenderCopyF(sdl.renderer.get(), textures[0].get(), &c.from, &frame.to);
        // False has to mean that nothing was drawn, because SDL then blends the whole copy onto
        // the same pixels; a partly drawn one would be blended twice.
        if (!blends.draw(loop.renderer.get(), textures[1].get(), c.from, frame.to))
            SDL_RenderCopyF(loop.renderer.get(), textures[1].get(), &c.from, &frame.to);
        // SDL's drawing after it lands over it, and the texture's look is as it was.
        for (Target* t : {&sdl, &loop}) {
            // For copies that cover this spot, such as the label at twice its size, the opaque box
            // shows the order of drawing: if the blended pixels arrived late, they would hide it.
            const SDL_Rect box{30, 20, 5, 4};
            SDL_SetRenderDrawColor(t->renderer.get(), 1, 250, 3, 255);
            SDL_RenderFillRect(t->renderer.get(), &box);
        }
        EXPECT_EQ(sdl.pixels(), loop.pixels());
        blends.beginFrame();
    }
    // Counts copies over all the frames, while size counts the pictures still held after the last
    // beginFrame. Several copies can share one picture, so the two differ in most of the drawn
    // cases.
    EXPECT_EQ(blends.drawnCount(), c.blended);
    EXPECT_EQ(blends.size(), c.kept);
}

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kOrange{253, 192, 130, 255};
const SDL_Color kEmber{255, 134, 44, 255};
const SDL_Rect kWhole{0, 0, 40, 20};
// Leaves out 5 columns at each side and 2 rows above and below of the 40 by 20 source, so a copy
// that ignored the offset or the size would differ.
const SDL_Rect kPart{5, 2, 30, 16};

// Each case ends with clipped, renderScale, blended and kept. The particles show how pictures are
// shared: 13.7 by 13.2 and 13.1 by 13.9 both lose their fractions and become 13 by 13, and 5.5 by
// 5.5 becomes 5 by 5, so three copies are blended from two pictures. Place and alpha aren't part
// of what is kept, which is why the fading label needs only one. A copy left to SDL leaves no
// picture behind, hence 0 and 0.
INSTANTIATE_TEST_SUITE_P(
    Sdl, ScaledBlendsTest,
    ::testing::Values(
        // A label at twice its size fading out, moving by fractions of a pixel: one scaled
        // picture serves every frame.
        CopyCase{"FadingLabelOnWindow",
                 SDL_PIXELFORMAT_RGB888,
                 kWhole,
                 {{{10.4f, 7.9f, 80, 40}, 230}, {{11.6f, 8.2f, 80, 40}, 140}, {{12, 9, 80, 40}, 12}},
                 kOrange,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 false,
                 1,
                 3,
                 1},
        // Particles of a part of the picture, shrinking and added: a picture for each size.
        CopyCase{"ShrinkingAddedParticles",
                 SDL_PIXELFORMAT_ARGB8888,
                 kPart,
                 {{{50, 30, 13.7f, 13.2f}, 200}, {{51, 31, 13.1f, 13.9f}, 150}, {{52, 32, 5.5f, 5.5f}, 90}},
                 kEmber,
                 SDL_BLENDMODE_ADD,
                 SDL_ScaleModeLinear,
                 false,
                 1,
                 3,
                 2},
        // Unscaled and tinted: the source as it is, blended.
        CopyCase{"UnscaledTintedOnSurface",
                 SDL_PIXELFORMAT_ARGB8888,
                 kWhole,
                 {{{3, 60, 40, 20}, 255}, {{70.5f, 2.5f, 40, 20}, 60}},
                 kOrange,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 false,
                 1,
                 2,
                 1},
        // Where SDL draws something else, it draws.
        CopyCase{"NearestScaledLeftToSdl",
                 SDL_PIXELFORMAT_RGB888,
                 kWhole,
                 {{{10, 10, 80, 40}, 100}},
                 kOrange,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeNearest,
                 false,
                 1,
                 0,
                 0},
        CopyCase{"PastTheEdgeLeftToSdl",
                 SDL_PIXELFORMAT_RGB888,
                 kWhole,
                 {{{-3.5f, 10, 80, 40}, 100}, {{50, 50, 80, 40}, 100}},
                 kOrange,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 false,
                 1,
                 0,
                 0},
        // Plain and scaled (a sprite, a bar), SDL's per-pixel alpha steps after the stretch.
        CopyCase{"PlainScaledOnWindow",
                 SDL_PIXELFORMAT_RGB888,
                 kWhole,
                 {{{10, 10, 80, 40}, 255}, {{30.5f, 20.5f, 80, 40}, 255}},
                 kWhite,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 false,
                 1,
                 2,
                 1},
        CopyCase{"PlainScaledDownOnSurface",
                 SDL_PIXELFORMAT_ARGB8888,
                 kPart,
                 {{{10, 10, 12.5f, 9}, 255}},
                 kWhite,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 false,
                 1,
                 1,
                 1},
        // Plain at its own size SDL blends the source itself.
        CopyCase{"PlainUnscaledLeftToSdl",
                 SDL_PIXELFORMAT_RGB888,
                 kWhole,
                 {{{10, 10, 40, 20}, 255}},
                 kWhite,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 false,
                 1,
                 0,
                 0},
        CopyCase{"ClippedLeftToSdl",
                 SDL_PIXELFORMAT_RGB888,
                 kWhole,
                 {{{10, 10, 80, 40}, 100}},
                 kOrange,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 true,
                 1,
                 0,
                 0},
        CopyCase{"RenderScaleLeftToSdl",
                 SDL_PIXELFORMAT_RGB888,
                 kWhole,
                 {{{10, 10, 40, 20}, 100}},
                 kOrange,
                 SDL_BLENDMODE_BLEND,
                 SDL_ScaleModeLinear,
                 false,
                 1.5f,
                 0,
                 0}),
    [](const ::testing::TestParamInfo<CopyCase>& p) { return p.param.name; });

// A source going away takes its scaled pictures with it; one not drawn for a while goes too.
TEST(ScaledBlendsTest, ForgetsGoneAndUnusedSources) {
    Target t(SDL_PIXELFORMAT_RGB888);
    eng::sdl::ScaledBlends blends;
    blends.setPixelTarget(eng::sdl::PixelTarget::ofSurface(t.surface.get()));
    SurfacePtr src = sourcePixels(40, 20);
    TexturePtr a(SDL_CreateTextureFromSurface(t.renderer.get(), src.get()));
    TexturePtr b(SDL_CreateTextureFromSurface(t.renderer.get(), src.get()));
    // Alpha 120 and linear scaling make these copies ones the loop takes on; nearest scaling would
    // be left to SDL, and nothing would be kept to forget.
    for (SDL_Texture* tex : {a.get(), b.get()}) {
        SDL_SetTextureAlphaMod(tex, 120);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    const SDL_FRect small{5, 5, 20, 10}, large{5, 5, 60, 30};
    // Texture a is drawn at 20 by 10 and 60 by 30, b at 20 by 10 only. That makes three pictures,
    // so the same size from two textures isn't shared, even though their pixels are equal.
    // Forgetting a then drops both of its sizes and leaves b's one.
    ASSERT_TRUE(blends.draw(t.renderer.get(), a.get(), kWhole, small));
    ASSERT_TRUE(blends.draw(t.renderer.get(), a.get(), kWhole, large));
    ASSERT_TRUE(blends.draw(t.renderer.get(), b.get(), kWhole, small));
    EXPECT_EQ(blends.size(), 3u);
    blends.forget(a.get());
    EXPECT_EQ(blends.size(), 1u);
    // Age is counted in beginFrame calls, not in time. The test asks only that an undrawn picture
    // is gone by 90 of them, and doesn't fix the exact limit.
    for (int f = 0; f < 90; ++f) blends.beginFrame();
    EXPECT_EQ(blends.size(), 0u);
}

}  // namespace

namespace {

// One turned copy of a part of the 40 by 20 sheet. Unlike in CopyCase, the tint's alpha is used
// here, as the texture's alpha.
struct TurnCase {
    std::string name;
    SDL_Rect from;  // a frame of a sprite sheet
    SDL_FRect to;
    double angle;
    SDL_RendererFlip flip;
    SDL_ScaleMode mode;
    SDL_BlendMode blend;
    SDL_Color tint;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnSourceTest : public ::testing::TestWithParam<TurnCase> {};

// A turned copy of the kept cut-out picture shows what SDL's turned copy of the sheet's frame shows.
TEST_P(TurnSourceTest, ShowsWhatSdlsTurnedCopyShows) {
    // SDL scales and turns the sheet's part in one call on one target. On the other, turnSource
    // first gives a picture already at the final size, and SDL only has to turn that. No pixel
    // target is set on blends, as SDL does the drawing here.
    const TurnCase& c = GetParam();
    Target sdl(SDL_PIXELFORMAT_RGB888), kept(SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(sdl.renderer && kept.renderer) << SDL_GetError();
    eng::sdl::ScaledBlends blends;
    SurfacePtr sheet = sourcePixels(40, 20);
    std::vector<TexturePtr> textures;
    for (Target* t : {&sdl, &kept}) {
        TexturePtr tex(SDL_CreateTextureFromSurface(t->renderer.get(), sheet.get()));
        ASSERT_TRUE(tex);
        SDL_SetTextureBlendMode(tex.get(), c.blend);
        SDL_SetTextureScaleMode(tex.get(), c.mode);
        SDL_SetTextureColorMod(tex.get(), c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(tex.get(), c.tint.a);
        textures.push_back(std::move(tex));
    }
    SDL_RenderCopyExF(sdl.renderer.get(), textures[0].get(), &c.from, &c.to, c.angle, nullptr, c.flip);
    // Every case has whole sizes, so the cast loses nothing and the cut-out is exactly as large as
    // the place it is drawn to.
    const int w = static_cast<int>(c.to.w), h = static_cast<int>(c.to.h);
    // Only the second round draws. Drawing in both would blend the copy twice over the background,
    // while SDL's side has it once.
    for (int frame = 0; frame < 2; ++frame) {  // made once, then the kept one
        SDL_Texture* cut = blends.turnSource(kept.renderer.get(), textures[1].get(), c.from, w, h);
        ASSERT_NE(cut, nullptr);
        if (frame == 1) {
            const SDL_Rect whole{0, 0, w, h};
            // Nothing is set on the cut-out here, so it has to come back already carrying the
            // source's tint, alpha and blend mode. With no centre given, SDL turns both copies
            // about the middle of the same rectangle.
            SDL_RenderCopyExF(kept.renderer.get(), cut, &whole, &c.to, c.angle, nullptr, c.flip);
        }
    }
    // Two calls with the same part and size leave one picture: the second call found the first
    // one's.
    EXPECT_EQ(blends.size(), 1u);
    EXPECT_EQ(sdl.pixels(), kept.pixels());
    // The source's own settings are as they were.
    SDL_ScaleMode mode = SDL_ScaleModeBest;
    // The starting values, 0 here and SDL_ScaleModeBest above, occur in no case, so a getter that
    // failed and wrote nothing would be noticed.
    Uint8 a = 0;
    SDL_GetTextureScaleMode(textures[1].get(), &mode);
    SDL_GetTextureAlphaMod(textures[1].get(), &a);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(a, c.tint.a);
}

// The cases cover a shrunk part (18 to 11), one at its own size (20 to 20), a grown one (40 by 20
// to 61 by 33) and an added one (16 to 7), with both scale modes, both flips and angles on and off
// the quarter turn.
INSTANTIATE_TEST_SUITE_P(Sdl, TurnSourceTest,
                         ::testing::Values(
                             // A monster's frame shrunk and turned, sampled nearest, as the triangles were.
                             TurnCase{"ShrunkFrameTurnedNearest",
                                      {2, 1, 18, 18},
                                      {30.4f, 20.6f, 11, 11},
                                      37.5,
                                      SDL_FLIP_NONE,
                                      SDL_ScaleModeNearest,
                                      SDL_BLENDMODE_BLEND,
                                      {255, 255, 255, 255}},
                             TurnCase{"CutOutQuarterTurnFlipped",
                                      {20, 0, 20, 20},
                                      {50, 30, 20, 20},
                                      90,
                                      SDL_FLIP_HORIZONTAL,
                                      SDL_ScaleModeNearest,
                                      SDL_BLENDMODE_BLEND,
                                      {255, 255, 255, 255}},
                             TurnCase{"GrownSmoothlyFaint",
                                      {0, 0, 40, 20},
                                      {20, 20, 61, 33},
                                      200,
                                      SDL_FLIP_VERTICAL,
                                      SDL_ScaleModeLinear,
                                      SDL_BLENDMODE_BLEND,
                                      {253, 192, 130, 150}},
                             TurnCase{"AddedTintedParticle",
                                      {5, 2, 16, 16},
                                      {70, 40, 7, 7},
                                      45,
                                      SDL_FLIP_NONE,
                                      SDL_ScaleModeLinear,
                                      SDL_BLENDMODE_ADD,
                                      {255, 134, 44, 90}}),
                         [](const ::testing::TestParamInfo<TurnCase>& p) { return p.param.name; });

// Drawing into another target, or a blend mode whose colour SDL applies before the turn: not made.
TEST(TurnSourceTest, NotMadeWhereTheTurnWouldDiffer) {
    // The refusals are tried one at a time, with the same texture, part and size throughout. The
    // last call, with both causes removed, succeeds, which shows that the blend mode and the
    // render target were what stopped the earlier ones.
    Target t(SDL_PIXELFORMAT_RGB888);
    eng::sdl::ScaledBlends blends;
    SurfacePtr sheet = sourcePixels(40, 20);
    TexturePtr tex(SDL_CreateTextureFromSurface(t.renderer.get(), sheet.get()));
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_MOD);
    EXPECT_EQ(blends.turnSource(t.renderer.get(), tex.get(), kWhole, 20, 10), nullptr);
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    TexturePtr layer(
        SDL_CreateTexture(t.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 50, 50));
    SDL_SetRenderTarget(t.renderer.get(), layer.get());
    EXPECT_EQ(blends.turnSource(t.renderer.get(), tex.get(), kWhole, 20, 10), nullptr);
    // A refused call has to leave the caller's render target in place, or later drawing meant for
    // the layer would land elsewhere.
    EXPECT_EQ(SDL_GetRenderTarget(t.renderer.get()), layer.get());
    SDL_SetRenderTarget(t.renderer.get(), nullptr);
    EXPECT_NE(blends.turnSource(t.renderer.get(), tex.get(), kWhole, 20, 10), nullptr);
    // Only the call that succeeded left a picture; the two refused ones added no empty entry.
    EXPECT_EQ(blends.size(), 1u);
}

}  // namespace
