/*
 * Checks how a canvas is fitted into a window and how points and clip rectangles pass between
 * canvas units, screen pixels and render pixels. The tests build a mapping with CanvasMapping::For
 * and compare its results with hand-worked numbers. Canvas and screen have y up, while render rows
 * count down from the top, so the flip shows only in the render results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/CanvasMapping.h"

using engine::Rect;
using engine::Vec2;
using engine::Vec2Int;
using engine::platform::CanvasMapping;
using engine::platform::PixelRect;

namespace {

struct MappingCase {
    const char* name;
    Vec2 canvas;
    float scale;
    Vec2Int window;
    float expectScale;
    Vec2 expectOffset;
};

TEST(CanvasMappingTest, ScaleAndCentringForWindowShapes) {
    // The offset is half of what the scaled canvas leaves free: 1080 * 0.5 = 540 in a 1000-wide
    // window gives (1000 - 540) / 2 = 230. Without a usable scale the smaller ratio wins: min(200
    // / 100, 400 / 100) = 2.
    const MappingCase cases[] = {
        {"exact fit", {1080, 1920}, 0.5f, {540, 960}, 0.5f, {0, 0}},
        {"wide window, bars left and right", {1080, 1920}, 0.5f, {1000, 960}, 0.5f, {230, 0}},
        {"tall window, bars top and bottom", {1080, 1920}, 0.5f, {540, 1200}, 0.5f, {0, 120}},
        {"high density", {1080, 1920}, 1.f, {1080, 1920}, 1.f, {0, 0}},
        {"no scale given: fit the canvas", {1080, 1920}, 0.f, {1080, 960}, 0.5f, {270, 0}},
        {"non-finite scale: fit the canvas", {100, 100}, NAN, {200, 400}, 2.f, {0, 100}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasMapping m = CanvasMapping::For(c.canvas, c.scale, c.window);
        EXPECT_FLOAT_EQ(m.scale, c.expectScale);
        EXPECT_FLOAT_EQ(m.offset.x, c.expectOffset.x);
        EXPECT_FLOAT_EQ(m.offset.y, c.expectOffset.y);
    }
}

TEST(CanvasMappingTest, PointsRoundTripAndFlipForRendering) {
    CanvasMapping m = CanvasMapping::For(Vec2{1080, 1920}, 0.5f, Vec2Int{1000, 960});
    Vec2 screen = m.CanvasToScreen({100, 200});
    EXPECT_FLOAT_EQ(screen.x, 230 + 50);
    EXPECT_FLOAT_EQ(screen.y, 100);
    Vec2 back = m.ScreenToCanvas(screen);
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 200);
    // Render pixels count rows from the top: canvas y 200 (screen 100 up) is row 860.
    Vec2 render = m.CanvasToRender({100, 200});
    EXPECT_FLOAT_EQ(render.x, 280);
    EXPECT_FLOAT_EQ(render.y, 860);
    // A point in the left bar lies outside the canvas.
    EXPECT_LT(m.ScreenToCanvas({10, 10}).x, 0.f);
}

TEST(CanvasMappingTest, ClipRectanglesBecomeWholeRenderPixels) {
    // Scale 1 and no bars, so the expected numbers show only the flip, rounding and cutting.
    CanvasMapping m = CanvasMapping::For(Vec2{100, 200}, 1.f, Vec2Int{100, 200});
    struct ClipCase {
        const char* name;
        Rect clip;
        PixelRect expect;
    };
    // Edges are rounded, not sizes: y 20.6 to 30.4 becomes rows 169.6 to 179.4, then 170 to 179,
    // so the height is 9 although 9.8 alone would round to 10.
    const ClipCase cases[] = {
        {"bottom strip lands on the last rows", {0, 0, 100, 20}, {0, 180, 100, 20}},
        {"top-left corner", {0, 180, 10, 20}, {0, 0, 10, 20}},
        {"edges round to the nearest pixel", {10.4f, 20.6f, 9.2f, 9.8f}, {10, 170, 10, 9}},
        {"cut to the window", {-50, -50, 100, 100}, {0, 150, 50, 50}},
        {"outside the window: empty", {200, 0, 10, 10}, {}},
        {"zero size: empty", {10, 10, 0, 10}, {}},
        {"negative size: empty", {10, 10, -5, 10}, {}},
        {"non-finite: empty", {NAN, 0, 10, 10}, {}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        PixelRect r = m.ClipToRender(c.clip);
        EXPECT_EQ(r, c.expect) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

}  // namespace
