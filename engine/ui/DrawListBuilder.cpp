// Builds the frame's draw list from the root canvases, and hashes it.
#include <cstring>

#include "engine/core/LiveWorld.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiWalk.h"
#include "engine/ui/UiWorld.h"

namespace engine {

// Returns the vertex's index in the list shared by the whole frame, which is what AddTriangle
// expects.
uint32_t DrawContext::AddVertex(Vec2 position, Vec2 uv, Color color) {
    _list.vertices.push_back(DrawVertex{position, Repeats() ? uv + _uvOffset : uv, color});
    return static_cast<uint32_t>(_list.vertices.size() - 1);
}

void DrawContext::BeginTriangles(TextureId texture) {
    // The last command can grow only if it matches in texture, clip and repeat mode and its
    // indices end where the list ends. Clip rectangles are compared only when clipping is on, so a
    // leftover value does not split a batch.
    if (!_list.commands.empty()) {
        DrawCommand& last = _list.commands.back();
        bool sameClip = last.clipped == _clipped && (!_clipped || last.clip == _clip);
        if (last.kind == DrawKind::Triangles && last.texture == texture && sameClip &&
            last.repeat == Repeats() && last.firstIndex + last.indexCount == _list.indices.size())
            return;  // continue the batch
    }
    DrawCommand cmd;
    cmd.kind = DrawKind::Triangles;
    cmd.texture = texture;
    cmd.repeat = Repeats();
    cmd.clipped = _clipped;
    cmd.clip = _clip;
    // The new command starts out with no indices of its own; AddTriangle raises its count.
    cmd.firstIndex = static_cast<uint32_t>(_list.indices.size());
    _list.commands.push_back(std::move(cmd));
}

void DrawContext::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    _list.indices.push_back(a);
    _list.indices.push_back(b);
    _list.indices.push_back(c);
    // The triangle is credited to the last command, so BeginTriangles has to come first, and again
    // after any AddText.
    if (!_list.commands.empty()) _list.commands.back().indexCount += 3;
}

void DrawContext::AddQuad(const std::array<Vec2, 4>& p, Rect uv, Color color, TextureId texture) {
    BeginTriangles(texture);
    uint32_t i0 = AddVertex(p[0], {uv.x, uv.y + uv.h}, color);
    uint32_t i1 = AddVertex(p[1], {uv.x, uv.y}, color);
    uint32_t i2 = AddVertex(p[2], {uv.x + uv.w, uv.y}, color);
    uint32_t i3 = AddVertex(p[3], {uv.x + uv.w, uv.y + uv.h}, color);
    // The two triangles share the diagonal from p[0] to p[2]. For the first quad in a list the
    // indices are 0, 1, 2 and 0, 2, 3.
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void DrawContext::AddText(std::string_view text, std::string_view font, float fontSize, Color color,
                          Vec2 origin, Vec2 axisX, Vec2 axisY) {
    // Text gets its own command, and triangles added after it open a new one. This keeps the order
    // in which things were added, so later graphics still cover the text.
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.clipped = _clipped;
    cmd.clip = _clip;
    cmd.text.assign(text);
    cmd.font.assign(font);
    cmd.fontSize = fontSize;
    cmd.color = color;
    cmd.origin = origin;
    cmd.axisX = axisX;
    cmd.axisY = axisY;
    _list.commands.push_back(std::move(cmd));
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    Color c = _color * _tint;
    c.a *= ctx.Alpha();
    return c;
}

namespace detail {

namespace {

// Draws an object before its children, so that children appear on top. EnterNode yields two
// states: `self` for the graphics on this object and `child` for what lies below it.
void DrawNode(GameObject* go, const UiState& parent, DrawContext& ctx) {
    if (!go->ActiveInHierarchy()) return;
    UiState child;
    UiState self = EnterNode(go, parent, child);
    if (self.alpha <= 0.f) return;  // fully transparent: nothing below shows
    if (self.clipped && (self.clip.w <= 0.f || self.clip.h <= 0.f)) return;
    ctx.SetState(self.alpha, self.clipped, self.clip);
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (!c->HasKind(kKindGraphic) || !c->IsActiveAndEnabled()) continue;
        static_cast<Graphic*>(c)->Populate(ctx);
    }
    // An empty clip for the children ends the walk here, but this object's own graphics have
    // already been drawn under `self`.
    if (child.clipped && (child.clip.w <= 0.f || child.clip.h <= 0.f)) return;
    for (size_t i = 0; i < go->ChildCount(); ++i) DrawNode(go->GetChild(i), child, ctx);
}

// 64-bit multiply-xorshift hash over words; fast enough to run over every frame's list.
struct Hasher {
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    void Word(uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
    }
    void Bytes(const void* data, size_t n) {
        if (n == 0) {
            // An empty run still feeds one fixed word, so it counts as a step in the sequence.
            Word(0x5a5a5a5a5a5a5a5aULL);
            return;
        }
        const unsigned char* p = static_cast<const unsigned char*>(data);
        // Four independent lanes over 32-byte blocks keep the multiplier pipeline busy.
        if (n >= 32) {
            uint64_t l[4] = {h, h ^ 0x243f6a8885a308d3ULL, h ^ 0x13198a2e03707344ULL,
                             h ^ 0xa4093822299f31d0ULL};
            while (n >= 32) {
                for (int k = 0; k < 4; ++k) {
                    uint64_t v;
                    std::memcpy(&v, p + 8 * k, 8);
                    l[k] = (l[k] ^ v) * 0x9fb21c651e98df25ULL;
                    l[k] ^= l[k] >> 29;
                }
                p += 32;
                n -= 32;
            }
            // The lanes are folded back one after another, so the order of the blocks' parts still
            // affects the result.
            for (uint64_t x : l) Word(x);
        }
        while (n >= 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            Word(v);
            p += 8;
            n -= 8;
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        // The length of the rest, 0 to 7, goes into the top byte. Two zero bytes and three zero
        // bytes both leave `tail` at 0, but give the different words 2 << 56 and 3 << 56.
        Word(tail ^ (static_cast<uint64_t>(n) << 56));
    }
    void F(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Word(u);
    }
};

uint64_t HashDrawList(const DrawList& l) {
    Hasher h;
    h.F(l.canvasSize.x);
    h.F(l.canvasSize.y);
    h.F(l.canvasScale);
    h.Bytes(&l.clearColor, sizeof(Color));
    // Two Vec2 and a Color of floats fill 32 bytes exactly. A larger size could mean padding,
    // whose undefined bytes would make equal lists hash differently.
    static_assert(sizeof(DrawVertex) == 32, "vertices are hashed as raw bytes");
    h.Bytes(l.vertices.data(), l.vertices.size() * sizeof(DrawVertex));
    h.Bytes(l.indices.data(), l.indices.size() * sizeof(uint32_t));
    for (const DrawCommand& c : l.commands) {
        // The flags are packed into separate bits: kind from bit 0, clipped at 8, repeat at 9,
        // texture from 16. The clip rectangle is hashed only when in use.
        h.Word(static_cast<uint64_t>(c.kind) | (static_cast<uint64_t>(c.clipped) << 8) |
               (static_cast<uint64_t>(c.repeat) << 9) | (static_cast<uint64_t>(c.texture) << 16));
        if (c.clipped) h.Bytes(&c.clip, sizeof(Rect));
        h.Word((static_cast<uint64_t>(c.firstIndex) << 32) | c.indexCount);
        if (c.kind == DrawKind::Text) {
            h.Bytes(c.text.data(), c.text.size());
            h.Bytes(c.font.data(), c.font.size());
            h.F(c.fontSize);
            h.Bytes(&c.color, sizeof(Color));
            h.Bytes(&c.origin, sizeof(Vec2));
            h.Bytes(&c.axisX, sizeof(Vec2));
            h.Bytes(&c.axisY, sizeof(Vec2));
        }
    }
    // Zero is mapped to 1, so a computed hash is not 0.
    return h.h == 0 ? 1 : h.h;
}

}  // namespace

void UiWorld::BuildDrawList(DrawList& list) {
    list.Clear();
    list.canvasSize = LiveWorld::CanvasSize();
    list.canvasScale = LiveWorld::CanvasScale();
    list.clearColor = Canvas::ClearColor();
    DrawContext ctx(list, LiveWorld::RenderBackend());
    // Nested canvases are skipped here because the walk from their root reaches them. The hash
    // comes last, since it covers everything the walk added.
    for (const Ref<Canvas>& c : SortedCanvases(*this)) {
        Canvas* canvas = c.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        DrawNode(canvas->GetGameObject(), UiState{}, ctx);
    }
    list.contentHash = HashDrawList(list);
}

}  // namespace detail
}  // namespace engine
