// What the software renderer saves per frame must not change a pixel: frames drawn as a window
// draws them (only what changed since the frame before, pictures kept at their drawn size,
// one-colour pictures as fills, opaque ones without blending) equal the same frames drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/PictureStore.h"

using engine::Color;
using engine::DrawList;
using engine::TextureRegistry;
using engine::platform::BackendOptions;
using engine::platform::HeadlessBackend;
using namespace platformtest;

namespace {

constexpr int kW = 120, kH = 200;

BackendOptions Screen(bool drawFrames) {
    BackendOptions options;
    options.windowSize = {kW, kH};
    options.assetsDir = MIRRUN_ASSETS_DIR;
    options.drawFrames = drawFrames;
    return options;
}

// A turned quad (a spinning cell) centred at `c`.
void AddTurned(DrawList& list, engine::Vec2 c, float half, float radians, engine::TextureId texture,
               Color color) {
    uint32_t base = uint32_t(list.vertices.size());
    const engine::Vec2 uv[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};
    const engine::Vec2 corner[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    for (int i = 0; i < 4; ++i) {
        float x = corner[i].x * half, y = corner[i].y * half;
        engine::Vec2 p{c.x + x * std::cos(radians) - y * std::sin(radians),
                       c.y + x * std::sin(radians) + y * std::cos(radians)};
        list.vertices.push_back({p, uv[i], color});
    }
    engine::DrawCommand cmd;
    cmd.texture = texture;
    cmd.firstIndex = uint32_t(list.indices.size());
    cmd.indexCount = 6;
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    list.commands.push_back(cmd);
}

// Frame `f` of a small round-like screen: a stretched opaque background, a plate, a row of still
// cells, a white strip tinted (the banner), a cell sliding, one spinning and growing, a clipped
// box, a cell that appears and goes, a still pane the sliding cell passes under, a text moving.
DrawList Frame(int f) {
    DrawList list = EmptyList(kW, kH);
    list.clearColor = Color::Rgb(0x171C4A);
    const auto bg = TextureRegistry::Intern("pictures/background.png");
    const auto plate = TextureRegistry::Intern("pictures/board_plate.png");
    const auto cell = TextureRegistry::Intern("pictures/cell_red.png");
    const auto empty = TextureRegistry::Intern("pictures/cell_empty.png");
    const auto white = TextureRegistry::Intern("pictures/white.png");
    AddQuad(list, 0, 0, kW, kH, Color::White(), bg);
    AddQuad(list, 10, 50, 100, 110, Color::White(), plate);
    for (int i = 0; i < 4; ++i) AddQuad(list, 15.f + 24.f * float(i), 60, 22, 19, Color::White(), empty);
    AddQuad(list, 0, 0, kW, 16, Color::Rgb(0x2B2B33), white);
    AddQuad(list, 5.f + 2.5f * float(f), 100, 22, 19, Color{1.f, 1.f, 1.f, 0.8f}, cell);
    AddTurned(list, {60, 120}, 10.f + 0.3f * float(f), 0.2f * float(f), cell, Color::White());
    auto& boxed = AddQuad(list, 20.f + float(f % 7), 30, 40, 40, Color::Rgb(0x30c060));
    boxed.clipped = true;
    boxed.clip = {25, 35, 20, 20};
    if (f % 5 < 2) AddQuad(list, 80, 20, 22, 19, Color::White(), cell);
    // A still pane over the sliding cell's path: what passes under it must stay under it.
    AddQuad(list, 40, 95, 30, 30, Color{0.2f, 0.6f, 1.f, 0.6f});
    AddText(list, "+" + std::to_string(10 * f), {30.f + float(f), 190.f - float(f)}, 16);
    return list;
}

int MaxDifference(SDL_Surface* a, SDL_Surface* b, int& x, int& y) {
    int worst = 0;
    for (int yy = 0; yy < kH; ++yy)
        for (int xx = 0; xx < kW; ++xx) {
            Rgba p = PixelAt(a, xx, yy), q = PixelAt(b, xx, yy);
            int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (d > worst) {
                worst = d;
                x = xx;
                y = yy;
            }
        }
    return worst;
}

// Presents `list` as a window draws it and checks it against the same list drawn whole. A pixel
// kept from a frame that scaled a picture directly may differ by a few rounding steps (at a
// picture's soft edge) from one copied from the picture kept at its drawn size; anything more is
// a fault.
void ExpectDrawnAlike(HeadlessBackend& partial, HeadlessBackend& whole, const DrawList& list) {
    partial.Present(list);
    SDL_Surface* expected = whole.Rasterise(list);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(partial.LastFrame(), nullptr);
    int x = 0, y = 0;
    EXPECT_LE(MaxDifference(partial.LastFrame(), expected, x, y), 8) << "at " << x << ", " << y;
}

TEST(DrawListRedrawTest, FramesDrawnByTheirChangesEqualFramesDrawnWhole) {
    HeadlessBackend partial, whole;
    std::string error;
    ASSERT_TRUE(partial.Open(Screen(true), error)) << error;
    ASSERT_TRUE(whole.Open(Screen(false), error)) << error;
    int64_t redrawn = 0;
    for (int f = 0; f < 40; ++f) {
        SCOPED_TRACE(f);
        DrawList list = Frame(f);
        list.contentHash = uint64_t(f) + 1;
        ExpectDrawnAlike(partial, whole, list);
        if (HasFatalFailure()) return;
        if (f > 0) redrawn += partial.Drawer()->LastStats().redrawnPixels;
    }
    // And it did save: most frames redrew only a part of the screen.
    EXPECT_LT(redrawn, int64_t(39) * kW * kH * 3 / 4);
    // The strip of one colour was filled, not copied.
    EXPECT_GE(whole.Drawer()->LastStats().filledQuads, 1);
}

// A cover over the whole screen fading in and out over a still screen, then a panel growing over
// it, as a scene change or a menu shows: each frame drawn as a window draws it must equal the frame
// drawn whole.
TEST(DrawListRedrawTest, AFadingCoverOverAStillScreenEqualsTheFrameDrawnWhole) {
    HeadlessBackend partial, whole;
    std::string error;
    ASSERT_TRUE(partial.Open(Screen(true), error)) << error;
    ASSERT_TRUE(whole.Open(Screen(false), error)) << error;
    const auto panel = TextureRegistry::Intern("pictures/board_plate.png");
    for (int f = 0; f < 24; ++f) {
        SCOPED_TRACE(f);
        DrawList list = Frame(3);  // the screen beneath stays put
        if (f > 0) {
            float alpha = f < 12 ? 0.06f * float(f) : 0.06f * float(24 - f);
            AddQuad(list, 0, 0, kW, kH, Color{0.f, 0.f, 0.f, alpha});
        }
        if (f >= 16) {  // a panel growing over the dimmed screen
            float s = 20.f + 6.f * float(f - 16);
            AddQuad(list, 60.f - s, 100.f - s, 2.f * s, 2.f * s, Color::White(), panel);
        }
        list.contentHash = uint64_t(f) + 1;
        ExpectDrawnAlike(partial, whole, list);
        if (HasFatalFailure()) return;
    }
}

// A still screen whose parts change one at a time, long after the static layer took them: a cell
// in the middle changes colour and back, a mark appears between two cells and goes, a dimming
// cover comes with a panel growing over it and goes. Each frame must equal the frame drawn whole, and the
// layer must follow by drawing again only where those parts are, never the whole target.
TEST(DrawListRedrawTest, TheStaticLayerFollowsPartsThatChangeWithoutBeingDrawnWhole) {
    HeadlessBackend partial, whole;
    std::string error;
    ASSERT_TRUE(partial.Open(Screen(true), error)) << error;
    ASSERT_TRUE(whole.Open(Screen(false), error)) << error;
    const auto bg = TextureRegistry::Intern("pictures/background.png");
    const auto plate = TextureRegistry::Intern("pictures/board_plate.png");
    const auto empty = TextureRegistry::Intern("pictures/cell_empty.png");
    const auto red = TextureRegistry::Intern("pictures/cell_red.png");
    auto frame = [&](int f) {
        DrawList list = EmptyList(kW, kH);
        list.clearColor = Color::Rgb(0x171C4A);
        AddQuad(list, 0, 0, kW, kH, Color::White(), bg);
        AddQuad(list, 10, 50, 100, 110, Color::White(), plate);
        for (int i = 0; i < 8; ++i) {
            const bool lit = i == 3 && f >= 40 && f < 44;
            AddQuad(list, 15.f + 22.f * float(i % 4), 60.f + 30.f * float(i / 4), 24, 21,
                    lit ? Color::Rgb(0xFFD040) : Color::White(), lit ? red : empty);
            if (i == 1 && f >= 50 && f < 54) AddQuad(list, 30, 64, 30, 12, Color{1.f, 1.f, 1.f, 0.7f});
        }
        if (f >= 60 && f < 70) {  // the cover, then a panel growing over it as a menu opens
            AddQuad(list, 0, 0, kW, kH, Color{0.f, 0.f, 0.f, std::min(0.5f, 0.25f * float(f - 59))});
            const float s = 20.f + 6.f * float(std::min(f, 67) - 60);
            AddQuad(list, 60.f - s, 100.f - s, 2.f * s, 2.f * s, Color::White(), plate);
        }
        AddText(list, std::to_string(f % 10), {5.f, 190.f}, 12);  // always something new
        list.contentHash = uint64_t(f) + 1;
        return list;
    };
    const int64_t area = int64_t(kW) * kH;
    for (int f = 0; f < 76; ++f) {
        SCOPED_TRACE(f);
        DrawList list = frame(f);
        ExpectDrawnAlike(partial, whole, list);
        if (HasFatalFailure()) return;
        const auto& stats = partial.Drawer()->LastStats();
        if (f >= 35 && (f < 60 || f >= 70)) {
            EXPECT_GE(stats.layerCommands, 8);  // the background, the plate and most cells
            // Only the changing parts are drawn into the layer again; the cover never joins it.
            EXPECT_LT(stats.layerPixels, area / 4);
        }
    }
}

// A new scene after a still one: its first frame takes it into the layer at once, so its second
// frame draws only what moved, and a part that moves leaves the layer again without a stale pixel.
TEST(DrawListRedrawTest, ANewSceneJoinsTheLayerInItsFirstFrame) {
    HeadlessBackend partial, whole;
    std::string error;
    ASSERT_TRUE(partial.Open(Screen(true), error)) << error;
    ASSERT_TRUE(whole.Open(Screen(false), error)) << error;
    const auto bg = TextureRegistry::Intern("pictures/background.png");
    const auto panel = TextureRegistry::Intern("pictures/panel.png");
    const auto cell = TextureRegistry::Intern("pictures/cell_blue.png");
    auto frame = [&](int f) {
        DrawList list = EmptyList(kW, kH);
        AddQuad(list, 0, 0, kW, kH, Color::White(), bg);
        if (f >= 5) {  // the new scene: a panel, cells on it, one of them sliding from frame 7
            AddQuad(list, 10, 30, 100, 140, Color::White(), panel);
            for (int i = 0; i < 6; ++i) {
                const float slide = i == 2 && f >= 7 ? 3.f * float(f - 6) : 0.f;
                AddQuad(list, 20.f + 28.f * float(i % 3) + slide, 60.f + 40.f * float(i / 3), 24, 21,
                        Color::White(), cell);
            }
        }
        list.contentHash = uint64_t(f) + 1;
        return list;
    };
    for (int f = 0; f < 10; ++f) {
        SCOPED_TRACE(f);
        ExpectDrawnAlike(partial, whole, frame(f));
        if (HasFatalFailure()) return;
        const auto& stats = partial.Drawer()->LastStats();
        if (f == 5) {
            EXPECT_EQ(stats.layerCommands, 8);  // all of the new scene
        }
        if (f == 6) {  // nothing changed: nothing drawn again
            EXPECT_EQ(stats.redrawnPixels, 0);
            EXPECT_FALSE(stats.layerRebuilt);
        }
        if (f >= 7) {
            EXPECT_LT(stats.layerPixels, int64_t(kW) * kH / 8);  // the sliding cell's place only
        }
    }
}

// A board draws its cells of one picture as one mesh. When a few of them change (a line clears,
// one is lit, two swap their order), the mesh stays in the layer and only those cells' places are
// drawn into it again, not the whole mesh with the plate and background under it. A mesh that
// changes again soon after leaves the layer as any changing command does.
TEST(DrawListRedrawTest, AMeshWhoseFewQuadsChangeIsRedrawnOnlyWhereThey) {
    HeadlessBackend partial, whole;
    std::string error;
    ASSERT_TRUE(partial.Open(Screen(true), error)) << error;
    ASSERT_TRUE(whole.Open(Screen(false), error)) << error;
    const auto bg = TextureRegistry::Intern("pictures/background.png");
    const auto plate = TextureRegistry::Intern("pictures/board_plate.png");
    const auto empty = TextureRegistry::Intern("pictures/cell_empty.png");
    const auto red = TextureRegistry::Intern("pictures/cell_red.png");
    // Cells 24 x 21 on a grid 22 x 25 apart: neighbours overlap by two columns, as hexagons do.
    auto addMesh = [](DrawList& list, const std::vector<int>& cells, engine::TextureId texture, int lit) {
        const size_t first = list.commands.size();
        for (int c : cells) {
            AddQuad(list, 15.f + 22.f * float(c % 4), 55.f + 25.f * float(c / 4), 24, 21,
                    c == lit ? Color::Rgb(0xFFD040) : Color::White(), texture);
            if (list.commands.size() > first + 1) {
                list.commands[first].indexCount += 6;
                list.commands.pop_back();
            }
        }
    };
    auto frame = [&](int f) {
        DrawList list = EmptyList(kW, kH);
        list.clearColor = Color::Rgb(0x171C4A);
        AddQuad(list, 0, 0, kW, kH, Color::White(), bg);
        AddQuad(list, 10, 50, 100, 110, Color::White(), plate);
        std::vector<int> all(16);
        for (int i = 0; i < 16; ++i) all[size_t(i)] = i;
        addMesh(list, all, empty, -1);
        std::vector<int> placed = {0, 1, 2, 3, 5, 6, 9, 10, 12, 15};
        auto drop = [&](int c) { placed.erase(std::find(placed.begin(), placed.end(), c)); };
        if (f >= 45) drop(5);  // one cell clears
        if (f >= 70) {         // a line of three across the board
            drop(0);
            drop(10);
            drop(15);
        }
        if (f >= 145) std::swap(placed[0], placed[1]);  // two overlapping cells change their order
        if (f >= 148) drop(12);                         // and another clears right after
        addMesh(list, placed, red, f >= 95 && f < 120 ? 6 : -1);
        AddText(list, std::to_string(f % 10), {5.f, 190.f}, 12);  // always something new
        list.contentHash = uint64_t(f) + 1;
        return list;
    };
    const int64_t area = int64_t(kW) * kH;
    for (int f = 0; f < 151; ++f) {
        SCOPED_TRACE(f);
        ExpectDrawnAlike(partial, whole, frame(f));
        if (HasFatalFailure()) return;
        const auto& stats = partial.Drawer()->LastStats();
        if (f == 45 || f == 70 || f == 95 || f == 120 || f == 145) {
            EXPECT_EQ(stats.layerCommands, 4);  // the background, the plate and both meshes
            EXPECT_GT(stats.layerPixels, 0);
            EXPECT_LT(stats.layerPixels, area / 8);  // the changed cells' places only
        }
        if (f == 148) {
            EXPECT_EQ(stats.layerCommands, 3);  // changed again too soon: it left
        }
    }
}

// A screen behind an opaque cover (a scene coming in): only the cover is drawn while the screen's
// pictures are decoded and its static layer is drawn a part a frame, and the cover lifting shows
// the screen whole, whether it lifts once all that is done or the frame after the layer's first
// part (the rest is drawn then).
TEST(DrawListRedrawTest, AScreenBehindAnOpaqueCoverIsReadiedThereAndShownWholeWhenItLifts) {
    const int64_t area = int64_t(kW) * kH;
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "lifted the frame after the layer's first part" : "lifted once all is ready");
        HeadlessBackend partial, whole;
        std::string error;
        ASSERT_TRUE(partial.Open(Screen(true), error)) << error;
        ASSERT_TRUE(whole.Open(Screen(false), error)) << error;
        int f = 0;
        auto frame = [&](float cover) {
            DrawList list = Frame(3);
            if (cover > 0.f) AddQuad(list, 0, 0, kW, kH, Color{0.1f, 0.1f, 0.2f, cover});
            list.contentHash = uint64_t(++f);
            return list;
        };
        ExpectDrawnAlike(partial, whole, frame(1.f));
        ASSERT_NE(partial.Drawer(), nullptr);
        const auto& stats = partial.Drawer()->LastStats();
        EXPECT_TRUE(partial.Drawer()->Behind());
        EXPECT_EQ(stats.triangleCommands, 1);  // the cover alone
        EXPECT_EQ(stats.textCommands, 0);
        bool began = false;
        while (partial.Drawer()->Behind() && f < 2000 && !(early && began)) {
            SDL_Delay(1);
            ExpectDrawnAlike(partial, whole, frame(1.f));
            if (HasFatalFailure()) return;
            began = began || stats.layerRebuilt;
        }
        ASSERT_TRUE(began);
        EXPECT_LT(stats.layerPixels, area / 2);  // a part a frame
        EXPECT_NE(partial.Drawer()->Behind(), !early);
        for (float cover : {0.8f, 0.4f, 0.f}) {
            SCOPED_TRACE(cover);
            ExpectDrawnAlike(partial, whole, frame(cover));
            if (HasFatalFailure()) return;
            EXPECT_FALSE(partial.Drawer()->Behind());
            EXPECT_GE(stats.layerCommands, 7);  // the background, the plate, the cells...
            // Ready before the cover lifted, the layer is not drawn again as it goes.
            if (!early) {
                EXPECT_EQ(stats.layerPixels, 0);
            }
        }
    }
}

TEST(DrawListRedrawTest, AnInvalidatedOrResizedFrameIsDrawnWhole) {
    HeadlessBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(Screen(true), error)) << error;
    DrawList a = Frame(0), b = Frame(1);
    a.contentHash = 1;
    b.contentHash = 2;
    backend.Present(a);
    backend.Present(b);
    EXPECT_LT(backend.Drawer()->LastStats().redrawnPixels, int64_t(kW) * kH);
    a.contentHash = 3;
    backend.Drawer()->InvalidateFrame();
    backend.Present(a);
    EXPECT_EQ(backend.Drawer()->LastStats().redrawnPixels, int64_t(kW) * kH);
    // Another canvas scale moves everything: drawn whole again.
    b.canvasScale = 0.5f;
    b.contentHash = 4;
    backend.Present(b);
    EXPECT_EQ(backend.Drawer()->LastStats().redrawnPixels, int64_t(kW) * kH);
}

TEST(PictureStoreTest, SizesComeFromTheHeaderAndPixelsAreHeldOnlyUntilReleased) {
    engine::platform::PictureStore store(MIRRUN_ASSETS_DIR);
    EXPECT_EQ(store.Size("pictures/cell_empty.png"), (engine::Vec2Int{160, 139}));
    EXPECT_EQ(store.HeldCount(), 0u);  // the size alone decodes nothing
    SDL_Surface* s = store.Surface("pictures/cell_empty.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(store.HeldCount(), 1u);
    store.ReleasePixels("pictures/cell_empty.png");
    EXPECT_EQ(store.HeldCount(), 0u);
    EXPECT_EQ(store.Size("pictures/cell_empty.png"), (engine::Vec2Int{160, 139}));
    EXPECT_NE(store.Surface("pictures/cell_empty.png"), nullptr);  // read again when asked
    // Not a picture at all: no size, no pixels, and no crash.
    EXPECT_EQ(store.Size("config/no_such_file.png"), (engine::Vec2Int{0, 0}));
    EXPECT_EQ(store.Surface("sounds/sounds.json"), nullptr);
}

}  // namespace
