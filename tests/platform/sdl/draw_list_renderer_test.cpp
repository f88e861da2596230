// The draw-list executor on SDL's software renderer (the path headless screenshots take; the window
// runs the same code on its own renderer).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "platform/headless/HeadlessBackend.h"

using engine::Color;
using engine::DrawList;
using engine::TextureRegistry;
using engine::platform::BackendOptions;
using engine::platform::DrawListRenderer;
using engine::platform::HeadlessBackend;
using namespace platformtest;

namespace {

class DrawListRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        BackendOptions options;
        options.windowSize = {100, 200};
        options.assetsDir = TestAssetsDir();
        ASSERT_TRUE(backend.Open(options, error)) << error;
    }
    SDL_Surface* Draw(const DrawList& list) {
        SDL_Surface* s = backend.Rasterise(list);
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Pixels in a render-pixel rectangle that differ from black.
    static int LitPixels(SDL_Surface* s, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgba c = PixelAt(s, x, y);
                if (c.r + c.g + c.b > 30) ++lit;
            }
        return lit;
    }
    HeadlessBackend backend;
};

TEST_F(DrawListRendererTest, QuadLandsOnItsPixelsWithYUp) {
    DrawList list = EmptyList(100, 200);
    list.clearColor = Color::Rgb(0x202020);
    AddQuad(list, 10, 20, 20, 30, Color::Rgb(0xff0000));  // canvas x 10..30, y 20..50 (y up)
    SDL_Surface* s = Draw(list);
    ASSERT_NE(s, nullptr);
    // Canvas y 20..50 are render rows 150..180 (counted from the top).
    EXPECT_TRUE(Near(PixelAt(s, 20, 165), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(s, 11, 151), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(s, 28, 178), 255, 0, 0));
    // Just outside, and where an unflipped quad would have landed, the clear colour shows.
    EXPECT_TRUE(Near(PixelAt(s, 20, 185), 0x20, 0x20, 0x20));
    EXPECT_TRUE(Near(PixelAt(s, 20, 145), 0x20, 0x20, 0x20));
    EXPECT_TRUE(Near(PixelAt(s, 20, 35), 0x20, 0x20, 0x20));
    EXPECT_TRUE(Near(PixelAt(s, 35, 165), 0x20, 0x20, 0x20));
    EXPECT_EQ(backend.Drawer()->LastStats().triangleCommands, 1);
}

TEST_F(DrawListRendererTest, ClipRectangleCutsTheQuad) {
    DrawList list = EmptyList(100, 200);
    auto& cmd = AddQuad(list, 0, 0, 100, 200, Color::Rgb(0xff0000));
    cmd.clipped = true;
    cmd.clip = {20, 100, 30, 50};                       // canvas x 20..50, y 100..150 -> rows 50..100
    AddQuad(list, 0, 0, 10, 10, Color::Rgb(0x00ff00));  // after it, unclipped again
    SDL_Surface* s = Draw(list);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Near(PixelAt(s, 35, 75), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(s, 15, 75), 0, 0, 0));    // left of the clip
    EXPECT_TRUE(Near(PixelAt(s, 55, 75), 0, 0, 0));    // right of it
    EXPECT_TRUE(Near(PixelAt(s, 35, 45), 0, 0, 0));    // above it
    EXPECT_TRUE(Near(PixelAt(s, 35, 105), 0, 0, 0));   // below it
    EXPECT_TRUE(Near(PixelAt(s, 5, 195), 0, 255, 0));  // the unclipped quad in the lower-left corner
}

TEST_F(DrawListRendererTest, EmptyClipShowsNothing) {
    DrawList list = EmptyList(100, 200);
    auto& cmd = AddQuad(list, 0, 0, 100, 200, Color::Rgb(0xff0000));
    cmd.clipped = true;
    cmd.clip = {20, 100, 0, 50};
    SDL_Surface* s = Draw(list);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(LitPixels(s, 0, 0, 100, 200), 0);
}

TEST_F(DrawListRendererTest, VertexAlphaBlendsOverWhatIsBelow) {
    DrawList list = EmptyList(100, 200);
    list.clearColor = Color::White();
    AddQuad(list, 0, 0, 50, 200, Color{1.f, 0.f, 0.f, 0.5f});    // half red over white
    AddQuad(list, 50, 0, 50, 200, Color::Rgb(0x0000ff));         // opaque blue ...
    AddQuad(list, 50, 0, 50, 100, Color{1.f, 1.f, 1.f, 0.25f});  // ... a quarter white over it
    SDL_Surface* s = Draw(list);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Near(PixelAt(s, 25, 100), 255, 128, 128, 4));
    EXPECT_TRUE(Near(PixelAt(s, 75, 50), 0, 0, 255, 4));
    EXPECT_TRUE(Near(PixelAt(s, 75, 150), 64, 64, 255, 4));
}

// A large translucent rectangle (a cover) is blended the same as a small one, on exactly its
// pixels, row by row to its last one, and follows a change of colour from one frame to the next.
TEST(DrawListRendererCoverTest, ALargeTranslucentFillBlendsExactlyItsPixels) {
    HeadlessBackend big;
    std::string error;
    BackendOptions options;
    options.windowSize = {400, 300};
    options.assetsDir = TestAssetsDir();
    ASSERT_TRUE(big.Open(options, error)) << error;
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        DrawList list = EmptyList(400, 300);
        list.clearColor = Color::Rgb(0x0000ff);
        AddQuad(list, 0, 0, 200, 300, Color::Rgb(0x00ff00));
        const Color cover = frame == 0 ? Color{0.f, 0.f, 0.f, 0.5f} : Color{1.f, 0.f, 0.f, 0.25f};
        AddQuad(list, 10, 7, 380, 286, cover);
        SDL_Surface* s = big.Rasterise(list);
        ASSERT_NE(s, nullptr);
        auto blend = [&](int under, float over) {
            return int(std::lround(under * (1.f - cover.a) + 255.f * over * cover.a));
        };
        for (int y = 0; y < 300; ++y) {
            const bool in = y >= 7 && y < 293;
            Rgba right = PixelAt(s, 300, y), left = PixelAt(s, 100, y);
            if (in) {
                ASSERT_TRUE(Near(right, blend(0, cover.r), 0, blend(255, cover.b), 3)) << "row " << y;
                ASSERT_TRUE(Near(left, blend(0, cover.r), blend(255, cover.g), 0, 3)) << "row " << y;
            } else {
                ASSERT_TRUE(Near(right, 0, 0, 255, 0)) << "row " << y;
                ASSERT_TRUE(Near(left, 0, 255, 0, 0)) << "row " << y;
            }
        }
        EXPECT_TRUE(Near(PixelAt(s, 9, 150), 0, 255, 0, 0));
        EXPECT_TRUE(Near(PixelAt(s, 10, 150), blend(0, cover.r), blend(255, cover.g), 0, 3));
        EXPECT_TRUE(Near(PixelAt(s, 389, 150), blend(0, cover.r), 0, blend(255, cover.b), 3));
        EXPECT_TRUE(Near(PixelAt(s, 390, 150), 0, 0, 255, 0));
    }
}

// A see-through colour over the whole target (a dimmed backdrop) is blended in place: it must
// give the bytes of SDL's own blended fill, reaching past the target on every side.
TEST(DrawListRendererCoverTest, ABackdropOverTheWholeTargetGivesSdlsBlendedFill) {
    HeadlessBackend backend;
    std::string error;
    BackendOptions options;
    options.windowSize = {240, 160};
    options.assetsDir = TestAssetsDir();
    ASSERT_TRUE(backend.Open(options, error)) << error;
    const Color under[3] = {Color::Rgb(0x10e0a0), Color::Rgb(0xff0000), Color::Rgb(0x3355ff)};
    for (const Color cover :
         {Color{0.1f, 0.2f, 0.3f, 0.55f}, Color{1.f, 1.f, 1.f, 0.02f}, Color{0.f, 0.f, 0.f, 0.99f}}) {
        DrawList list = EmptyList(240, 160);
        for (int k = 0; k < 3; ++k) AddQuad(list, 80.f * k, 0, 80, 160, under[k]);
        AddQuad(list, -5, -5, 250, 170, cover);
        SDL_Surface* got = backend.Rasterise(list);
        ASSERT_NE(got, nullptr);
        EXPECT_GT(backend.Drawer()->LastStats().directBlends, 0);

        SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 240, 160, 32, got->format->format);
        for (int k = 0; k < 3; ++k) {
            SDL_Rect r{80 * k, 0, 80, 160};
            auto byte = [](float v) { return Uint8(std::lround(v * 255.f)); };
            SDL_FillRect(
                want, &r,
                SDL_MapRGBA(want->format, byte(under[k].r), byte(under[k].g), byte(under[k].b), 255));
        }
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, Uint8(std::lround(cover.r * 255.f)), Uint8(std::lround(cover.g * 255.f)),
                               Uint8(std::lround(cover.b * 255.f)), Uint8(std::lround(cover.a * 255.f)));
        SDL_RenderFillRect(sdl, nullptr);
        SDL_RenderPresent(sdl);
        int off = 0;
        for (int y = 0; y < 160; ++y)
            off += std::memcmp(static_cast<const uint8_t*>(got->pixels) + y * got->pitch,
                               static_cast<const uint8_t*>(want->pixels) + y * want->pitch, 240 * 4) != 0;
        EXPECT_EQ(off, 0) << "rows differ, cover alpha " << cover.a;
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(want);
    }
}

TEST_F(DrawListRendererTest, PicturesAreTintedByVertexColours) {
    // A white opaque 8 x 8 picture, drawn tinted green and faded to half.
    TestPicture picture = TestPicturePath("platform_white.png");
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(white, picture.file.c_str()), 0);
    SDL_FreeSurface(white);

    EXPECT_EQ(backend.TextureSize(picture.name).x, 8);
    DrawList list = EmptyList(100, 200);
    engine::TextureId id = TextureRegistry::Intern(picture.name);
    AddQuad(list, 0, 0, 50, 200, Color::Rgb(0x00ff00), id);
    AddQuad(list, 50, 0, 50, 200, Color{0.f, 1.f, 0.f, 0.5f}, id);
    SDL_Surface* s = Draw(list);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Near(PixelAt(s, 25, 100), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(s, 75, 100), 0, 128, 0, 4));
    std::remove(picture.file.c_str());
}

TEST_F(DrawListRendererTest, MalformedCommandsAreSkippedAndLoggedOnce) {
    engine::LogCapture log;
    DrawList list = EmptyList(100, 200);
    AddQuad(list, 0, 0, 100, 200, Color::Rgb(0xff0000)).firstIndex = 1000;  // indices past the list
    AddQuad(list, 0, 0, 100, 200, Color::Rgb(0xff0000));
    list.indices.back() = 99999;                                       // an index past the vertices
    AddQuad(list, 0, 0, 100, 200, Color::Rgb(0xff0000), 0xfffffff0u);  // an unknown texture id
    AddQuad(list, 0, 0, 100, 200, Color::Rgb(0xff0000),
            TextureRegistry::Intern("pictures/no_such_picture.png"));  // a picture that is missing
    AddQuad(list, 0, 0, 10, 10, Color::Rgb(0x00ff00));                 // a sound one still draws
    for (int frame = 0; frame < 2; ++frame) {
        SDL_Surface* s = Draw(list);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(backend.Drawer()->LastStats().skipped, 4);
        EXPECT_EQ(backend.Drawer()->LastStats().triangleCommands, 1);
        EXPECT_TRUE(Near(PixelAt(s, 5, 195), 0, 255, 0));
        EXPECT_TRUE(Near(PixelAt(s, 50, 100), 0, 0, 0));
    }
    EXPECT_EQ(log.Count("no_such_picture"), 1u);
    EXPECT_EQ(log.Count("unknown texture id"), 1u);
    EXPECT_EQ(log.Count("index"), 1u);  // one line for the kind, however often it recurs
}

TEST_F(DrawListRendererTest, TextDrawsInsideItsBoxInItsColour) {
    DrawList list = EmptyList(100, 200);
    AddText(list, "Mirrun", {10, 150}, 20, Color::Rgb(0xffff00));  // box from (10,150) down
    SDL_Surface* s = Draw(list);
    ASSERT_NE(s, nullptr);
    auto m = backend.MeasureText("", 20, "Mirrun");
    ASSERT_GT(m.width, 20.f);
    int boxRight = 10 + int(m.width) + 2, boxBottom = 50 + int(m.lineHeight) + 2;
    EXPECT_GT(LitPixels(s, 10, 50, boxRight, boxBottom), 40);
    EXPECT_EQ(LitPixels(s, 0, 0, 100, 48), 0);              // nothing above the box
    EXPECT_EQ(LitPixels(s, boxRight + 1, 0, 100, 200), 0);  // nothing right of it
    EXPECT_EQ(LitPixels(s, 0, boxBottom + 1, 100, 200), 0);
    // The glyphs take the command's colour: lit pixels are yellow, not white.
    bool sawYellow = false;
    for (int y = 50; y < boxBottom; ++y)
        for (int x = 10; x < boxRight; ++x) {
            Rgba c = PixelAt(s, x, y);
            EXPECT_LE(c.b, 8);
            if (c.r > 200 && c.g > 200) sawYellow = true;
        }
    EXPECT_TRUE(sawYellow);
    EXPECT_EQ(backend.Drawer()->LastStats().textCommands, 1);
}

// An outline (eight copies of a text around it, then the text) is drawn as one picture of the
// copies' union; it must cover what the copies drawn one by one cover, in the same place.
TEST_F(DrawListRendererTest, AnOutlineRingDrawsLikeItsCopiesOneByOne) {
    const float w = 2.f, d = w * 0.7071f;
    const engine::Vec2 around[8] = {{w, 0.f}, {-w, 0.f}, {0.f, w}, {0.f, -w},
                                    {d, d},   {-d, d},   {d, -d},  {-d, -d}};
    auto outlined = [&](bool apart) {
        DrawList list = EmptyList(100, 200);
        list.clearColor = Color::Rgb(0x808080);
        for (engine::Vec2 o : around) {
            AddText(list, "Combo", engine::Vec2{12, 150} + o, 24, Color::Rgb(0x14103A));
            if (apart) AddQuad(list, 0, 0, 0, 0, Color::Rgb(0));  // between the copies: no ring
        }
        AddText(list, "Combo", {12, 150}, 24, Color::Rgb(0xffd040));
        return list;
    };
    auto pixels = [&](const DrawList& list) {
        std::vector<Rgba> out;
        SDL_Surface* s = Draw(list);
        if (!s) return out;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x) out.push_back(PixelAt(s, x, y));
        return out;
    };
    const std::vector<Rgba> ring = pixels(outlined(false));
    EXPECT_EQ(backend.Drawer()->LastStats().textRings, 1);
    EXPECT_EQ(backend.Drawer()->LastStats().textCommands, 9);
    const std::vector<Rgba> copies = pixels(outlined(true));
    EXPECT_EQ(backend.Drawer()->LastStats().textRings, 0);
    ASSERT_EQ(ring.size(), copies.size());
    int outline = 0, apart = 0, worst = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Rgba& a = ring[i];
        const Rgba& b = copies[i];
        const int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, diff);
        if (b.r < 0x60) ++outline;  // dark: the outline shows there
        if (diff > 24) ++apart;
    }
    EXPECT_GT(outline, 100);
    // Only edge pixels may differ a little (coverage summed at the raster's pixels, not the target's).
    EXPECT_LE(apart, outline / 50) << "worst difference " << worst;
}

TEST_F(DrawListRendererTest, TextIsCachedAndTheCacheStaysBounded) {
    DrawList list = EmptyList(100, 200);
    AddText(list, "Score", {0, 100}, 10);
    Draw(list);
    EXPECT_EQ(backend.Drawer()->LastStats().textRenders, 1);
    Draw(list);
    EXPECT_EQ(backend.Drawer()->LastStats().textRenders, 0);  // the second frame reuses the texture

    DrawList many = EmptyList(100, 200);
    for (size_t i = 0; i < DrawListRenderer::kMaxTextEntries + 40; ++i)
        AddText(many, std::to_string(i), {0, 100}, 4);
    Draw(many);
    EXPECT_LE(backend.Drawer()->CachedTextCount(), DrawListRenderer::kMaxTextEntries);
}

TEST_F(DrawListRendererTest, CachesAreBoundedByTheTargetSize) {
    // A quarter of the target's bytes, never under the floor nor over the ceiling.
    const size_t mib = size_t(1) << 20;
    struct Case {
        engine::Vec2Int size;
        size_t ceiling, expected;
    } cases[] = {
        {{100, 200}, DrawListRenderer::kMaxTextBytes, DrawListRenderer::kMinCacheBytes},
        {{1440, 2560}, DrawListRenderer::kMaxTextBytes, size_t(1440) * 2560},
        {{4000, 4000}, DrawListRenderer::kMaxTextBytes, DrawListRenderer::kMaxTextBytes},
        {{1080, 1920}, mib, mib},
        {{0, 0}, DrawListRenderer::kMaxTextBytes, DrawListRenderer::kMinCacheBytes},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawListRenderer::CacheBudget(c.size, c.ceiling), c.expected)
            << c.size.x << "x" << c.size.y;

    // Large texts shown one after another: the old ones go once the budget is full.
    const size_t budget = DrawListRenderer::CacheBudget({100, 200}, DrawListRenderer::kMaxTextBytes);
    size_t largest = 0;
    for (int i = 0; i < 24; ++i) {
        DrawList list = EmptyList(100, 200);
        AddText(list, "WWWWWW" + std::to_string(i), {0, 100}, 120);
        Draw(list);
        largest = std::max(largest, backend.Drawer()->CachedTextBytes());
    }
    EXPECT_LE(largest, budget);
    EXPECT_GT(largest, budget / 2) << "the texts are too small to fill the cache";

    // What one frame shows stays, even past the budget: the next frame renders nothing anew.
    DrawList many = EmptyList(100, 200);
    for (int i = 0; i < 12; ++i) AddText(many, "MMMMMM" + std::to_string(i), {0, 100}, 120);
    Draw(many);
    EXPECT_GT(backend.Drawer()->CachedTextBytes(), budget);
    Draw(many);
    EXPECT_EQ(backend.Drawer()->LastStats().textRenders, 0);
}

TEST_F(DrawListRendererTest, ALargePictureLongOutOfTheFramesLetsItsTextureGo) {
    const engine::TextureId wheel = TextureRegistry::Intern("pictures/wheel.png");  // 720 x 720
    const engine::TextureId white = TextureRegistry::Intern("pictures/white.png");  // 4 x 4
    const engine::TextureId plate = TextureRegistry::Intern("pictures/board_plate.png");
    auto frame = [&](bool withWheel, int n) {
        DrawList list = EmptyList(100, 200);
        AddQuad(list, 0, 0, 100, 200, Color::Rgb(0xffffff), plate);  // in every frame, drawn once
        AddQuad(list, float(n % 50), 0, 10, 10, Color::Rgb(0x0000ff), white);
        if (withWheel) AddQuad(list, 20, 20, 60, 60, Color::Rgb(0xffffff), wheel);
        return Draw(list);
    };
    frame(true, 0);
    const Rgba shown = PixelAt(frame(true, 1), 50, 150);
    EXPECT_EQ(backend.Drawer()->PictureTextureCount(), 3u);
    for (int i = 0; i < DrawListRenderer::kPictureKeepFrames + 130; ++i) frame(false, i);
    // The wheel went; the plate, still in the list though not drawn anew, and the small picture stay.
    EXPECT_EQ(backend.Drawer()->PictureTextureCount(), 2u);
    frame(true, 2);
    const Rgba again = PixelAt(frame(true, 3), 50, 150);
    EXPECT_EQ(backend.Drawer()->PictureTextureCount(), 3u);
    EXPECT_TRUE(Near(again, shown.r, shown.g, shown.b, 0)) << "drawn alike when it comes back";
}

TEST_F(DrawListRendererTest, AScalingTextKeepsOneRasterAndEndsSharpAtItsFinalSize) {
    // A pop-up that shrinks over 30 frames, then rests: the passing sizes are drawn scaled from the
    // raster it has, not cached one by one.
    int renders = 0;
    float lastWidth = 0.f;
    auto frame = [&](float size, const char* text = "+270") {
        DrawList list = EmptyList(100, 200);
        AddText(list, text, {10, 150}, size);
        SDL_Surface* s = Draw(list);
        renders += backend.Drawer()->LastStats().textRenders;
        int lit = 0, right = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x)
                if (PixelAt(s, x, y).r > 100) {
                    ++lit;
                    right = std::max(right, x);
                }
        EXPECT_GT(lit, 0) << "size " << size;
        lastWidth = float(right - 10);
    };
    for (int i = 0; i < 30; ++i) frame(60.f - float(i));
    EXPECT_EQ(backend.Drawer()->CachedTextCount(), 1u);
    EXPECT_LE(renders, 3) << "every passing size was rendered";
    const float scaledWidth = lastWidth;
    const int before = renders;
    for (int i = 0; i < 3; ++i) frame(31.f);
    EXPECT_EQ(renders, before + 1) << "the resting size is rendered anew, once";
    EXPECT_NEAR(lastWidth, scaledWidth, 3.f);  // the scaled raster had the right size all along
    EXPECT_NEAR(lastWidth, backend.MeasureText("", 31.f, "+270").width, 4.f);
    // Growing far past the raster renders it anew at once, so it never shows blurred.
    renders = 0;
    frame(80.f);
    EXPECT_EQ(renders, 1);
    // Growing on (a title popping in): rendered with room to grow, not at every quarter on the
    // way, and at its own size once it rests.
    renders = 0;
    for (int i = 0; i <= 30; ++i) frame(8.f + 1.05f * float(i), "+19");
    EXPECT_LE(renders, 4);  // at every quarter it was 7
    renders = 0;
    for (int i = 0; i < 3; ++i) frame(40.f, "+19");
    EXPECT_EQ(renders, 1);
    EXPECT_NEAR(lastWidth, backend.MeasureText("", 40.f, "+19").width, 4.f);
}

TEST_F(DrawListRendererTest, TextMeasurementIsStableAndMatchesWhatIsDrawn) {
    auto small = backend.MeasureText("", 20, "Level 12 complete");
    auto large = backend.MeasureText("", 40, "Level 12 complete");
    auto bold = backend.MeasureText("bold", 20, "Level 12 complete");
    EXPECT_FLOAT_EQ(large.width, small.width * 2.f);
    EXPECT_FLOAT_EQ(large.lineHeight, small.lineHeight * 2.f);
    EXPECT_GT(small.lineHeight, 20.f);
    EXPECT_GT(small.ascent, 10.f);
    EXPECT_GT(bold.width, small.width);
    EXPECT_EQ(backend.MeasureText("", 20, "").width, 0.f);
    EXPECT_EQ(backend.MeasureText("", -3, "abc").width, 0.f);

    // Drawn at several sizes, the lit extent matches the measured width within a few percent.
    for (float size : {14.f, 20.f, 33.f}) {
        SCOPED_TRACE(size);
        DrawList list = EmptyList(100, 200);
        list.canvasSize = {400, 200};
        list.canvasScale = 0.25f;  // a 100-pixel-wide window over a 400-unit canvas
        AddText(list, "Level 12 complete", {0, 150}, size * 4.f);
        SDL_Surface* s = Draw(list);
        ASSERT_NE(s, nullptr);
        int lastLit = -1;
        for (int x = 0; x < 100; ++x)
            if (LitPixels(s, x, 0, x + 1, 200) > 0) lastLit = x;
        float measuredPixels = backend.MeasureText("", size * 4.f, "Level 12 complete").width * 0.25f;
        if (measuredPixels < 99.f) {
            EXPECT_NEAR(lastLit + 1, measuredPixels, measuredPixels * 0.05f + 1.f);
        }
    }
}

TEST_F(DrawListRendererTest, ScreenshotWritesAPngOfTheOutputSize) {
    DrawList list = EmptyList(100, 200);
    AddQuad(list, 0, 0, 100, 100, Color::Rgb(0x3366cc));
    std::string path = TempPath("platform_shot.png");
    ASSERT_TRUE(backend.SaveScreenshot(list, path));
    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 100);
    EXPECT_EQ(read->h, 200);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_TRUE(Near(PixelAt(rgba, 50, 150), 0x33, 0x66, 0xcc));
    EXPECT_TRUE(Near(PixelAt(rgba, 50, 50), 0, 0, 0));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
    std::remove(path.c_str());

    engine::LogCapture log;
    EXPECT_FALSE(backend.SaveScreenshot(list, "/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
