#pragma once
// What a graphic sees while the engine builds the frame's draw list: the clip of its masks, the
// alpha of its canvas groups, and calls to append geometry in world (canvas) units. Consecutive
// triangles with the same texture and clip are merged into one command.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class IRenderBackend;

class DrawContext {
public:
    DrawContext(DrawList& list, IRenderBackend* backend) : _list(list), _backend(backend) {}

    // Alpha inherited from canvas groups (multiply your colours' alpha by it).
    float Alpha() const { return _alpha; }
    bool IsClipped() const { return _clipped; }
    const Rect& Clip() const { return _clip; }
    IRenderBackend* Backend() const { return _backend; }

    // Appends a vertex and returns its index for AddTriangle.
    uint32_t AddVertex(Vec2 position, Vec2 uv, Color color);
    // Starts (or continues) a triangle batch of this texture; call before AddVertex/AddTriangle.
    void BeginTriangles(TextureId texture);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad from world corners (bottom-left, top-left, top-right, bottom-right) and a uv rectangle
    // (u0, v0 top-left; v down), one colour.
    void AddQuad(const std::array<Vec2, 4>& corners, Rect uv, Color color, TextureId texture);
    // Until set back to (0, 0): `offset` (uv units, v down) is added to the uv of every vertex
    // added, and triangles go into commands whose picture repeats (DrawCommand::repeat).
    void SetUvOffset(Vec2 offset) { _uvOffset = offset; }
    // One line of text (see DrawCommand).
    void AddText(std::string_view text, std::string_view font, float fontSize, Color color, Vec2 origin,
                 Vec2 axisX, Vec2 axisY);

    // Engine use: the state for the graphics of one object.
    void SetState(float alpha, bool clipped, Rect clip) {
        _alpha = alpha;
        _clipped = clipped;
        _clip = clip;
    }

private:
    bool Repeats() const { return _uvOffset.x != 0.f || _uvOffset.y != 0.f; }

    DrawList& _list;
    IRenderBackend* _backend;
    float _alpha = 1.f;
    bool _clipped = false;
    Rect _clip;
    Vec2 _uvOffset{};
};

}  // namespace engine
