#pragma once
// The draw list: what one frame shows, built by the engine from the canvas tree and executed by a
// backend (SDL window, software surface for screenshots, web canvas). Backends only execute it;
// everything a frame shows is in here, in drawing order (back to front).
//
// Coordinates are canvas units with the origin at the canvas's lower-left corner and y up; the
// canvas is `canvasSize` units large and covers the whole window (the backend scales it uniformly
// by `canvasScale` pixels per unit and centres it; see Canvas in engine/ui).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A texture by id; 0 draws untextured (vertex colours only). Ids come from TextureRegistry.
using TextureId = uint32_t;

struct DrawVertex {
    Vec2 position;  // canvas units
    Vec2 uv;        // 0..1 over the texture, v down (row 0 of the picture is v = 0)
    Color color;    // multiplies the texture; carries alpha and tint (straight alpha)
};

enum class DrawKind : uint8_t {
    Triangles,  // indices [firstIndex, firstIndex + indexCount) into DrawList::indices
    Text,       // one line of text: `text` drawn with `font` at `fontSize` canvas units
};

struct DrawCommand {
    DrawKind kind = DrawKind::Triangles;
    bool clipped = false;  // when set, nothing outside `clip` (canvas units) is drawn
    Rect clip;

    // Triangles
    TextureId texture = 0;
    // The picture repeats: uv outside 0..1 wraps around (u = 1.25 samples where u = 0.25 does), as
    // a picture scrolled by a texture offset needs. Otherwise uv lies in 0..1.
    bool repeat = false;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;

    // Text: one line, laid out by the engine with the backend's metrics. The line's box starts at
    // `origin` (its top-left corner in canvas units) and runs along `axisX` for its width and down
    // along -`axisY` for its height; the axes are unit vectors times the element's world scale, so
    // rotated and scaled texts draw correctly. `fontSize` is the line height's em size before scale.
    std::string text;  // UTF-8
    std::string font;  // a font name known to the backend ("" = the default font)
    float fontSize = 0.f;
    Color color;
    Vec2 origin;
    Vec2 axisX{1.f, 0.f};
    Vec2 axisY{0.f, 1.f};
};

struct DrawList {
    Vec2 canvasSize{1080.f, 1920.f};
    float canvasScale = 1.f;  // pixels per canvas unit, as the engine computed it for this frame
    Color clearColor = Color::Black();
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;

    // Hash of everything above; equal hashes mean the frame looks the same as the last one, so a
    // window backend may skip drawing and presenting.
    uint64_t contentHash = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        contentHash = 0;
    }
};

}  // namespace engine
