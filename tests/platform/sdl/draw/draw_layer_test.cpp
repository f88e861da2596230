// The rules of partial redraw, part by part: which rectangles differ from the frame before
// (FrameChanges) and which commands the static layer holds and where it is drawn again
// (StaticLayer). Pixels are not looked at here (draw_list_redraw_test checks that frames drawn
// by these rules equal frames drawn whole); the layer's drawing is recorded instead.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/FrameChanges.h"
#include "platform/sdl/draw/StaticLayer.h"
#include "platform/sdl/draw/TextCache.h"

using engine::Color;
using engine::DrawList;
using engine::platform::CanvasMapping;
using engine::platform::DrawTarget;
using engine::platform::FontLibrary;
using engine::platform::FrameChanges;
using engine::platform::PixelRect;
using engine::platform::StaticLayer;
using engine::platform::TextCache;
using namespace platformtest;

namespace {

constexpr int kW = 100, kH = 100;

// A software renderer on a surface and the parts under test, stepped a frame at a time.
struct Rig {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    DrawTarget target;
    FontLibrary fonts{MIRRUN_ASSETS_DIR};
    TextCache texts{target, fonts};
    FrameChanges changes;
    StaticLayer layer{target};
    std::vector<PixelRect> drawn;  // the layer's regions drawn again in the last frame
    std::set<size_t> covers;       // commands that count as see-through covers over the target

    Rig() {
        target.renderer = renderer;
        target.software = true;
        target.size = {kW, kH};
    }
    ~Rig() {
        layer.Drop();
        texts.Release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Compare(const DrawList& list) {
        ++target.frame;
        const CanvasMapping mapping = CanvasMapping::For(list, target.size);
        target.TakeGeometry(list, mapping);
        changes.Compare(list, mapping, target, texts);
    }
    // One frame as a window draws it: compared, then the layer brought up to it. Returns how many
    // commands the layer shows.
    size_t Step(const DrawList& list, int64_t budget = INT64_MAX) {
        Compare(list);
        drawn.clear();
        return layer.Prepare(
            list, changes, changes.Partial(), SIZE_MAX, budget,
            [this](size_t i, const PixelRect&) { return covers.count(i) > 0; },
            [this](const PixelRect& r) { drawn.push_back(r); });
    }
    bool Member(size_t i) const { return i < layer.Members().size() && layer.Members()[i] == 1; }
};

int64_t Area(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (const PixelRect& r : rects) a += int64_t(r.w) * r.h;
    return a;
}

bool Inside(const PixelRect& inner, const std::vector<PixelRect>& rects) {
    for (const PixelRect& r : rects)
        if (inner.x >= r.x && inner.y >= r.y && inner.x + inner.w <= r.x + r.w &&
            inner.y + inner.h <= r.y + r.h)
            return true;
    return false;
}

// A background over the whole target, then quads of 10 x 10 at (x, 10) (canvas y up; render y 80).
DrawList Quads(std::initializer_list<float> xs, Color color = Color::Rgb(0x3366CC)) {
    DrawList list = EmptyList(kW, kH);
    AddQuad(list, 0, 0, kW, kH, Color::Rgb(0x202020));
    for (float x : xs) AddQuad(list, x, 10, 10, 10, color);
    return list;
}

TEST(FrameChangesTest, OnlyWhatDiffersFromTheFrameBeforeIsDirty) {
    struct Case {
        std::string name;
        DrawList before, after;
        bool partial;
        std::vector<PixelRect> within;  // the dirty rectangles cover these (render pixels)
        int64_t mostArea;               // and no more than this
    };
    DrawList recoloured = Quads({10, 50});
    recoloured.vertices[4].color = Color::Rgb(0xFF0000);  // the first quad's first corner
    DrawList scaled = Quads({10});
    scaled.canvasScale = 0.5f;
    const std::vector<Case> cases = {
        {"the same frame", Quads({10, 50}), Quads({10, 50}), true, {}, 0},
        {"a quad moved", Quads({10}), Quads({40}), true, {{9, 79, 12, 12}, {39, 79, 12, 12}}, 2 * 13 * 13},
        // What follows a changed command in order is drawn again too: it is drawn over it.
        {"a quad recoloured",
         Quads({10, 50}),
         recoloured,
         true,
         {{9, 79, 12, 12}, {49, 79, 12, 12}},
         2 * 13 * 13},
        {"a quad added", Quads({10}), Quads({10, 50}), true, {{49, 79, 12, 12}}, 13 * 13},
        {"a new canvas scale", Quads({10}), scaled, false, {}, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.Compare(c.before);
        EXPECT_FALSE(rig.changes.Partial()) << c.name << ": the first frame is drawn whole";
        rig.Compare(c.after);
        EXPECT_EQ(rig.changes.Partial(), c.partial) << c.name;
        if (!c.partial) continue;
        for (const PixelRect& r : c.within) EXPECT_TRUE(Inside(r, rig.changes.Dirty())) << c.name;
        EXPECT_LE(Area(rig.changes.Dirty()), c.mostArea) << c.name;
    }
    // The background changing is most of the target: drawn whole.
    Rig rig;
    rig.Compare(Quads({10}));
    DrawList dark = Quads({10});
    for (int k = 0; k < 4; ++k) dark.vertices[size_t(k)].color = Color::Rgb(0x000000);
    rig.Compare(dark);
    EXPECT_FALSE(rig.changes.Partial());
    // A forgotten frame (the window lost its pixels) is drawn whole.
    rig.changes.Forget();
    rig.Compare(dark);
    EXPECT_FALSE(rig.changes.Partial());
}

TEST(FrameChangesTest, MergingKeepsFewRectanglesAndWastesLittle) {
    struct Case {
        std::string name;
        std::vector<PixelRect> rects;
        size_t most;
        int64_t slack;
        size_t count;
        PixelRect around;  // every result lies inside it and it is covered
    };
    std::vector<PixelRect> many;
    for (int i = 0; i < 70; ++i) many.push_back({i * 3, 0, 2, 2});
    const std::vector<Case> cases = {
        {"overlapping", {{0, 0, 10, 10}, {2, 2, 10, 10}}, 8, 0, 1, {0, 0, 12, 12}},
        {"apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 8, 0, 2, {0, 0, 60, 60}},
        {"too many", {{0, 0, 2, 2}, {10, 0, 2, 2}, {50, 50, 2, 2}}, 2, 0, 2, {0, 0, 52, 52}},
        {"close enough to join", {{0, 0, 10, 10}, {0, 11, 10, 10}}, 8, 10, 1, {0, 0, 10, 21}},
        {"more than can be paired", many, 8, 0, 1, {0, 0, 209, 2}},
    };
    for (Case c : cases) {
        const std::vector<PixelRect> given = c.rects;
        FrameChanges::MergeRects(c.rects, c.most, c.slack);
        EXPECT_EQ(c.rects.size(), c.count) << c.name;
        for (const PixelRect& r : given) EXPECT_TRUE(Inside(r, c.rects)) << c.name;
        for (const PixelRect& r : c.rects) EXPECT_TRUE(Inside(r, {c.around})) << c.name;
    }
}

TEST(StaticLayerTest, ACommandJoinsOnceSteadyAndLeavesWhenItChangesOrIsCoveredFromBelow) {
    Rig rig;
    // Quiet frames: the background and two quads stand still, a third quad moves.
    auto frame = [](float moving) {
        DrawList list = Quads({10, 70});
        AddQuad(list, moving, 40, 10, 10, Color::Rgb(0xFFCC00));
        return list;
    };
    rig.Step(frame(0));
    for (int f = 1; f < StaticLayer::kSteadyFrames; ++f) {
        EXPECT_EQ(rig.Step(frame(float(f))), 0u) << "frame " << f << ": nothing is steady long enough yet";
    }
    // At most the target's area joins in one frame: the background first, the quads the frame after.
    EXPECT_EQ(rig.Step(frame(20)), 1u);
    EXPECT_EQ(Area(rig.drawn), int64_t(kW) * kH) << "the layer is made whole once";
    EXPECT_EQ(rig.Step(frame(21)), 3u);
    EXPECT_TRUE(rig.Member(0) && rig.Member(1) && rig.Member(2));
    EXPECT_FALSE(rig.Member(3)) << "the moving quad stays over the layer";
    EXPECT_LE(Area(rig.drawn), 2 * 13 * 13) << "only where the quads joined";

    // The quad at 70 changes colour: it leaves, and only its place of the layer is drawn again.
    DrawList changed = frame(22);
    changed.vertices[8].color = Color::Rgb(0xFF0000);
    EXPECT_EQ(rig.Step(changed), 2u);
    EXPECT_FALSE(rig.Member(2));
    ASSERT_FALSE(rig.drawn.empty());
    EXPECT_TRUE(Inside({69, 79, 12, 12}, rig.drawn));
    EXPECT_LE(Area(rig.drawn), 13 * 13);

    // A command off the layer drawn before a member now reaches over it: drawing the member under
    // the layer would put it below, so it leaves.
    Rig under;
    auto passing = [](float x) {
        DrawList list = EmptyList(kW, kH);
        AddQuad(list, 0, 0, kW, kH, Color::Rgb(0x202020));
        AddQuad(list, x, 10, 10, 10, Color::Rgb(0xFFCC00));   // moving, drawn first
        AddQuad(list, 60, 10, 10, 10, Color::Rgb(0x3366CC));  // still, drawn over it
        return list;
    };
    for (int f = 0; f <= StaticLayer::kSteadyFrames + 1; ++f) under.Step(passing(float(f)));
    ASSERT_TRUE(under.Member(2));
    under.Step(passing(55));
    EXPECT_FALSE(under.Member(2));
    EXPECT_TRUE(under.Member(0));
}

TEST(StaticLayerTest, AFrameRedrawingMostTakesTheSceneAtOnceButNeverASeeThroughCover) {
    Rig rig;
    for (int f = 0; f < 5; ++f) rig.Step(Quads({10}));  // quiet frames
    // A new scene: most of the target changes in one frame after quieter ones.
    DrawList scene = EmptyList(kW, kH);
    AddQuad(scene, 0, 0, kW, kH, Color::Rgb(0x101040));
    AddQuad(scene, 20, 20, 30, 30, Color::Rgb(0x3366CC));
    AddQuad(scene, 0, 0, kW, kH, Color{0.f, 0.f, 0.f, 0.5f});  // a dim over everything
    rig.covers = {2};
    EXPECT_EQ(rig.Step(scene), 2u) << "the scene's first frame takes what it holds";
    EXPECT_TRUE(rig.Member(0) && rig.Member(1));
    for (int f = 0; f < 3 * StaticLayer::kSteadyFrames; ++f) rig.Step(scene);
    EXPECT_FALSE(rig.Member(2)) << "its going would mean drawing the whole layer again";
}

TEST(StaticLayerTest, AMeshWhoseFewQuadsChangeStaysInTheLayer) {
    // A board's cells of one picture as one mesh of six quads.
    auto board = [](int lit) {
        DrawList list = EmptyList(kW, kH);
        AddQuad(list, 0, 0, kW, kH, Color::Rgb(0x202020));
        AddQuad(list, 0, 0, 0, 0, Color::Rgb(0x3366CC));  // the mesh's command, quads below
        engine::DrawCommand& mesh = list.commands.back();
        list.indices.resize(mesh.firstIndex);
        list.vertices.resize(4);
        for (int i = 0; i < 6; ++i) {
            const float x = 5.f + 15.f * float(i);
            const Color c = i == lit ? Color::Rgb(0xFFFFFF) : Color::Rgb(0x3366CC);
            const uint32_t base = uint32_t(list.vertices.size());
            list.vertices.push_back({{x, 10}, {0, 1}, c});
            list.vertices.push_back({{x + 10, 10}, {1, 1}, c});
            list.vertices.push_back({{x + 10, 20}, {1, 0}, c});
            list.vertices.push_back({{x, 20}, {0, 0}, c});
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + k);
        }
        mesh.indexCount = 36;
        return list;
    };
    Rig rig;
    for (int f = 0; f <= StaticLayer::kSteadyFrames + 1; ++f) rig.Step(board(-1));
    ASSERT_TRUE(rig.Member(1));
    EXPECT_EQ(rig.changes.QuadsOf(1).second, 6u);
    for (int f = 0; f < StaticLayer::kSteadyFrames; ++f) rig.Step(board(-1));  // stood still a while
    // One cell is lit: the mesh stays, and only that cell's place is drawn into the layer again.
    EXPECT_EQ(rig.Step(board(2)), 2u);
    EXPECT_TRUE(rig.Member(1));
    ASSERT_FALSE(rig.drawn.empty());
    EXPECT_TRUE(Inside({34, 79, 12, 12}, rig.drawn));
    EXPECT_LE(Area(rig.drawn), 13 * 13);
    // Lit again at once, another cell: a mesh that changes again soon leaves the layer.
    rig.Step(board(3));
    EXPECT_FALSE(rig.Member(1));
}

TEST(StaticLayerTest, WhatABudgetLeavesIsOwedAndDrawnByTheNextFrame) {
    Rig rig;
    for (int f = 0; f <= StaticLayer::kSteadyFrames; ++f) rig.Step(Quads({10}), f == 0 ? INT64_MAX : 2000);
    // The layer is made whole in the frame it first holds commands: past the budget the rest is
    // owed.
    EXPECT_TRUE(rig.layer.Owes());
    EXPECT_LE(Area(rig.drawn), 2000);
    int64_t drawn = Area(rig.drawn);
    while (rig.layer.Owes()) {
        rig.Step(Quads({10}), 2000);
        drawn += Area(rig.drawn);
        ASSERT_LE(drawn, int64_t(kW) * kH) << "nothing is drawn twice";
    }
    EXPECT_EQ(drawn, int64_t(kW) * kH);
}

}  // namespace
