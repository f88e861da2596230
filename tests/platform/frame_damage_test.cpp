// What the browser draws again: only the pixels of the commands that changed, appeared or went
// since the last frame, with the command drawn just over a changed one, and the whole frame when
// too much changed or the frame's ground did.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameDamage.h"

namespace {

using engine::platform::FrameDamage;
using engine::platform::PixelRect;

constexpr engine::Vec2Int kTarget{1000, 2000};

// A frame of sprites: each one command with its own content and pixels.
struct Frame {
    engine::DrawList list;
    std::vector<uint64_t> content;
    std::vector<PixelRect> bounds;
    Frame& Add(uint64_t what, PixelRect where) {
        list.commands.emplace_back();
        content.push_back(what);
        bounds.push_back(where);
        return *this;
    }
};

int64_t Covered(const std::vector<PixelRect>& rects, const PixelRect& r) {
    int64_t n = 0;
    for (const PixelRect& d : rects) {
        PixelRect i = FrameDamage::Intersection(d, r);
        n += int64_t(i.w) * i.h;
    }
    return n;
}

Frame Scene() {
    Frame f;
    f.Add(1, {0, 0, 1000, 2000})       // background
        .Add(2, {100, 100, 50, 50})    // a cell
        .Add(3, {300, 300, 80, 80})    // a figure
        .Add(4, {600, 1500, 100, 40})  // a label
        .Add(5, {700, 1700, 60, 60});  // another cell
    return f;
}

TEST(FrameDamage, AnUnchangedFrameDamagesNothingAndAMovedSpriteOnlyWhereItWasAndIs) {
    FrameDamage damage;
    Frame a = Scene();
    damage.Compare(a.list, a.content, a.bounds, kTarget);
    EXPECT_FALSE(damage.Partial());  // the first frame is drawn whole
    damage.Compare(a.list, a.content, a.bounds, kTarget);
    ASSERT_TRUE(damage.Partial());
    EXPECT_TRUE(damage.Damage().empty());

    // The label (not the last command) moves: its old and new place, and the cell drawn just
    // over it (what lies under that cell changed), are damaged; nothing else is.
    Frame b = Scene();
    b.content[3] = 40;
    b.bounds[3] = {600, 1520, 100, 40};
    damage.Compare(b.list, b.content, b.bounds, kTarget);
    ASSERT_TRUE(damage.Partial());
    EXPECT_EQ(Covered(damage.Damage(), {600, 1500, 100, 60}), 100 * 60);
    EXPECT_EQ(Covered(damage.Damage(), {700, 1700, 60, 60}), 60 * 60);
    EXPECT_EQ(Covered(damage.Damage(), {100, 100, 50, 50}), 0);
    EXPECT_EQ(Covered(damage.Damage(), {300, 300, 80, 80}), 0);
    EXPECT_LE(damage.Damage().size(), FrameDamage::MaxRects);
}

TEST(FrameDamage, CommandsThatComeOrGoAreDamagedEvenWhenTheSameTwice) {
    FrameDamage damage;
    Frame a = Scene();
    a.Add(6, {300, 800, 40, 40}).Add(6, {300, 800, 40, 40});  // a sprite drawn twice
    damage.Compare(a.list, a.content, a.bounds, kTarget);
    damage.Compare(a.list, a.content, a.bounds, kTarget);
    Frame b = Scene();
    b.Add(6, {300, 800, 40, 40});  // once now
    damage.Compare(b.list, b.content, b.bounds, kTarget);
    ASSERT_TRUE(damage.Partial());
    EXPECT_EQ(Covered(damage.Damage(), {300, 800, 40, 40}), 40 * 40);
    Frame c = Scene();  // gone
    damage.Compare(c.list, c.content, c.bounds, kTarget);
    ASSERT_TRUE(damage.Partial());
    EXPECT_EQ(Covered(damage.Damage(), {300, 800, 40, 40}), 40 * 40);
}

TEST(FrameDamage, TheFrameIsDrawnWholeWhenItsGroundChangedOrMostOfItDid) {
    struct Case {
        const char* name;
        void (*change)(Frame&, engine::Vec2Int&);
    };
    const std::vector<Case> cases{
        {"the clear colour", [](Frame& f, engine::Vec2Int&) { f.list.clearColor = engine::Color::White(); }},
        {"the target's size",
         [](Frame&, engine::Vec2Int& t) {
             t = {1000, 2100};
         }},
        {"the background", [](Frame& f, engine::Vec2Int&) { f.content[0] = 10; }},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        Frame a = Scene();
        damage.Compare(a.list, a.content, a.bounds, kTarget);
        damage.Compare(a.list, a.content, a.bounds, kTarget);
        Frame b = Scene();
        engine::Vec2Int target = kTarget;
        c.change(b, target);
        damage.Compare(b.list, b.content, b.bounds, target);
        EXPECT_FALSE(damage.Partial()) << c.name;
        EXPECT_TRUE(damage.Damage().empty()) << c.name;
    }
    // After Forget (the canvas was cleared) the next frame is whole, the one after in part again.
    FrameDamage damage;
    Frame a = Scene();
    damage.Compare(a.list, a.content, a.bounds, kTarget);
    damage.Forget();
    damage.Compare(a.list, a.content, a.bounds, kTarget);
    EXPECT_FALSE(damage.Partial());
    damage.Compare(a.list, a.content, a.bounds, kTarget);
    EXPECT_TRUE(damage.Partial());
}

TEST(FrameDamage, ManyDamagedPlacesAreMergedWithoutLosingAPixel) {
    std::vector<PixelRect> rects;
    for (int i = 0; i < 20; ++i) rects.push_back({i * 45, (i % 5) * 300, 30, 30});
    const std::vector<PixelRect> before = rects;
    FrameDamage::Merge(rects, FrameDamage::MaxRects);
    EXPECT_LE(rects.size(), FrameDamage::MaxRects);
    for (const PixelRect& r : before) EXPECT_EQ(Covered(rects, r) >= int64_t(r.w) * r.h, true);
    // Overlapping rectangles join even under the limit.
    std::vector<PixelRect> overlapping{{0, 0, 100, 100}, {10, 10, 100, 100}};
    FrameDamage::Merge(overlapping, FrameDamage::MaxRects);
    EXPECT_EQ(overlapping.size(), 1u);
    EXPECT_EQ(overlapping[0], (PixelRect{0, 0, 110, 110}));
}

}  // namespace
