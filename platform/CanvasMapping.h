#pragma once
// Where the canvas lands in the window: a uniform scale (pixels per canvas unit) and an offset
// that centres the canvas, so a window whose shape differs from the canvas gets even bars.
//
// Three coordinate systems meet here:
//   canvas units    origin at the canvas's lower-left corner, y up (DrawList, RectTransform)
//   screen pixels   origin at the window's lower-left corner, y up (PointerInput, FrameInput)
//   render pixels   origin at the window's top-left corner, y down (SDL drawing, pictures)
// All pixels are output pixels: on a high-density display they are the drawable's pixels, not the
// window manager's points, so one canvas scale serves drawing and input alike.
#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

namespace engine::platform {

// A rectangle of whole render pixels (top-left origin, y down).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

struct CanvasMapping {
    Vec2Int pixelSize{540, 960};  // output pixels
    float scale = 0.5f;           // pixels per canvas unit
    Vec2 offset;                  // screen pixels from the window's lower-left to the canvas's

    // The mapping a draw list asks for in a window of `pixelSize`. A non-positive or non-finite
    // scale in the list falls back to the largest scale that fits the canvas in the window.
    static CanvasMapping For(Vec2 canvasSize, float canvasScale, Vec2Int pixelSize);
    static CanvasMapping For(const DrawList& list, Vec2Int pixelSize) {
        return For(list.canvasSize, list.canvasScale, pixelSize);
    }

    Vec2 CanvasToScreen(Vec2 canvas) const {
        return {canvas.x * scale + offset.x, canvas.y * scale + offset.y};
    }
    Vec2 ScreenToCanvas(Vec2 screen) const {
        return {(screen.x - offset.x) / scale, (screen.y - offset.y) / scale};
    }
    Vec2 CanvasToRender(Vec2 canvas) const {
        Vec2 s = CanvasToScreen(canvas);
        return {s.x, static_cast<float>(pixelSize.y) - s.y};
    }
    // A canvas rectangle as render pixels, edges rounded to the nearest pixel and cut to the
    // window; empty when nothing of it is visible.
    PixelRect ClipToRender(const Rect& canvasRect) const;
};

// Screen pixels (y up) of a point given in render pixels (y down) of a window `pixelHeight` high.
inline Vec2 RenderToScreen(Vec2 render, int pixelHeight) {
    return {render.x, static_cast<float>(pixelHeight) - render.y};
}

}  // namespace engine::platform
