// Repeating pictures cut where they wrap: the pieces cover what the command covered, each shows
// the part of the picture the repeating uv named, an Image's quad stays rectangles, and commands
// that cannot be cut are told or left to the painter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "platform/sdl/draw/RepeatedTextures.h"

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::DrawVertex;
using engine::Vec2;
using engine::platform::RepeatedTextures;
using namespace platformtest;

namespace {

// The plain quad in the first test carries 3 and a command without a picture carries 0, so checks
// on this id tell the commands apart.
constexpr engine::TextureId kPicture = 7;

// A command of the given vertices and triangles (indices into `verts`), repeating.
DrawCommand& AddMesh(DrawList& list, const std::vector<DrawVertex>& verts,
                     const std::vector<uint32_t>& triangles) {
    // Taken before the vertices go in, so the caller can number corners from 0: with three
    // vertices already in the list, triangle 0, 1, 2 is stored as 3, 4, 5.
    const auto base = uint32_t(list.vertices.size());
    list.vertices.insert(list.vertices.end(), verts.begin(), verts.end());
    DrawCommand cmd;
    cmd.texture = kPicture;
    cmd.repeat = true;
    cmd.firstIndex = uint32_t(list.indices.size());
    cmd.indexCount = uint32_t(triangles.size());
    for (uint32_t i : triangles) list.indices.push_back(base + i);
    list.commands.push_back(cmd);
    // The reference points into a vector that the next added command may reallocate, so use it
    // before adding another.
    return list.commands.back();
}

// Half the absolute cross product, so winding does not matter and pieces wound either way add up:
// (0,0), (0,20), (40,20) gives 400.
float Area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
           2.f;
}

// The affine map from uv to position that three corners of a triangle define.
struct UvToPosition {
    // Solves uv = o.uv + s * du + t * dv by Cramer's rule, then applies s and t to the positions.
    // With the first case's corners, uv (0.75, 1) gives s = 0 and t = 0.5, which is (20, 10). The
    // three uv must not lie on one line, or det is 0. Points outside the triangle map too.
    DrawVertex o, a, b;
    Vec2 operator()(Vec2 uv) const {
        const Vec2 du = a.uv - o.uv, dv = b.uv - o.uv, d = uv - o.uv;
        const float det = du.x * dv.y - dv.x * du.y;
        const float s = (d.x * dv.y - dv.x * d.y) / det, t = (du.x * d.y - d.x * du.y) / det;
        return o.position + (a.position - o.position) * s + (b.position - o.position) * t;
    }
};

// Follows the indices, so three entries in a row are one triangle however the cutter lays out its
// vertices.
std::vector<DrawVertex> Triangles(const DrawList& list, const DrawCommand& c) {
    std::vector<DrawVertex> out;
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
        out.push_back(list.vertices[list.indices[i]]);
    return out;
}

TEST(RepeatedTexturesTest, PiecesCoverTheTrianglesAndShowWhatTheRepeatingUvNames) {
    struct Case {
        const char* what;
        std::vector<DrawVertex> verts;
        std::vector<uint32_t> triangles;
        // 0 leaves the count unchecked. In the scrolled quad u runs from 0.25 to 1.25 and v from
        // 0.5 to 1.5, each crossing 1 once: two by two rectangles of two triangles make 8.
        size_t pieces;  // triangles after the cut
    };
    const Color white = Color::White(), red = Color::Rgb(0xff0000);
    const std::vector<Case> cases = {
        {"a quad scrolled by a quarter across and a half down",
         {{{0, 0}, {0.25f, 1.5f}, white},
          {{0, 20}, {0.25f, 0.5f}, white},
          {{40, 20}, {1.25f, 0.5f}, white},
          {{40, 0}, {1.25f, 1.5f}, white}},
         {0, 1, 2, 0, 2, 3},
         8},
        {"a turned triangle over two copies each way",
         {{{5, 3}, {-0.5f, -0.5f}, white},
          {{60, 20}, {1.5f, -0.25f}, white},
          {{12, 70}, {0.1f, 1.5f}, white}},
         {0, 1, 2},
         0},
        {"a quad of two colours, cut triangle by triangle",
         {{{0, 0}, {0.5f, 1.f}, white},
          {{0, 10}, {0.5f, 0.f}, red},
          {{10, 10}, {1.5f, 0.f}, white},
          {{10, 0}, {1.5f, 1.f}, red}},
         {0, 1, 2, 0, 2, 3},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list = EmptyList(100, 100);
        // A command that does not repeat goes first, so the mesh's range starts past index 0 and
        // the cutter is seen to pass the plain one through.
        AddQuad(list, 0, 0, 100, 100, white, 3);
        AddMesh(list, c.verts, c.triangles);
        RepeatedTextures cutter;
        const DrawList& out = cutter.Resolve(list);
        ASSERT_EQ(out.commands.size(), 2u);
        EXPECT_EQ(out.commands[0].firstIndex, list.commands[0].firstIndex) << "a plain command is kept";
        EXPECT_EQ(out.commands[0].indexCount, 6u);
        const DrawCommand& cmd = out.commands[1];
        // Each piece lies within one copy of the picture, so nothing is left to repeat.
        EXPECT_FALSE(cmd.repeat);
        EXPECT_EQ(cmd.texture, kPicture);
        const std::vector<DrawVertex> pieces = Triangles(out, cmd);
        if (c.pieces) {
            EXPECT_EQ(pieces.size(), 3 * c.pieces);
        }

        float before = 0.f, after = 0.f;
        for (size_t t = 0; t < c.triangles.size(); t += 3)
            before += Area(c.verts[c.triangles[t]], c.verts[c.triangles[t + 1]], c.verts[c.triangles[t + 2]]);
        // The first triangle's map serves the pieces of the second as well, because both quads
        // have uv that are affine over all four corners. A new case has to keep to that.
        const UvToPosition map{c.verts[c.triangles[0]], c.verts[c.triangles[1]], c.verts[c.triangles[2]]};
        for (size_t t = 0; t < pieces.size(); t += 3) {
            after += Area(pieces[t], pieces[t + 1], pieces[t + 2]);
            // Built from the piece's own corners. A piece with no uv area divides by zero here,
            // matches no copy below and fails the test.
            const UvToPosition back{pieces[t], pieces[t + 1], pieces[t + 2]};
            for (size_t k = t; k < t + 3; ++k) {
                // Both ends are allowed: a piece that stops at the wrap needs uv 1 there, since 0
                // would stretch the picture backwards across it.
                EXPECT_GE(pieces[k].uv.x, 0.f);
                EXPECT_LE(pieces[k].uv.x, 1.f);
                EXPECT_GE(pieces[k].uv.y, 0.f);
                EXPECT_LE(pieces[k].uv.y, 1.f);
            }
            // The piece's centre shows the picture where the command's own uv, moved by whole
            // copies of the picture, puts it.
            const Vec2 centre = (pieces[t].uv + pieces[t + 1].uv + pieces[t + 2].uv) * (1.f / 3.f),
                       at = back(centre);
            bool found = false;
            // The cases' uv stay within -0.5 and 1.5, so shifts from -1 to 1 reach every copy they
            // touch. A centre at u 0.1 that came from 1.1 matches at i = 1. Widen the range for a
            // case that spans more.
            for (int i = -1; i <= 2 && !found; ++i)
                for (int j = -1; j <= 2 && !found; ++j) {
                    const Vec2 q = map(centre + Vec2{float(i), float(j)});
                    found = std::abs(q.x - at.x) < 1e-3f && std::abs(q.y - at.y) < 1e-3f;
                }
            EXPECT_TRUE(found) << "piece " << t / 3;
        }
        // The tolerance is relative because the areas are sums of floats: 800 square units may be
        // off by 0.008. A gap makes the sum fall short and an overlap makes it too large.
        EXPECT_NEAR(after, before, before * 1e-5f) << "the pieces cover the command, once";
    }
}

TEST(RepeatedTexturesTest, AnImagesQuadBecomesRectanglesOfThePicturesParts) {
    DrawList list = EmptyList(100, 100);
    // 40 x 20 units at (10, 10), scrolled by a quarter of the picture's width.
    const Color white = Color::White();
    // u crosses 1 once, at x = 10 + 40 * 0.75 = 40. v covers exactly 0 to 1, so ending on the wrap
    // must not add a cut or an empty sliver.
    AddMesh(list,
            {{{10, 10}, {0.25f, 1.f}, white},
             {{10, 30}, {0.25f, 0.f}, white},
             {{50, 30}, {1.25f, 0.f}, white},
             {{50, 10}, {1.25f, 1.f}, white}},
            {0, 1, 2, 0, 2, 3});
    RepeatedTextures cutter;
    const DrawList& out = cutter.Resolve(list);
    const std::vector<DrawVertex> v = Triangles(out, out.commands[0]);
    ASSERT_EQ(v.size(), 12u) << "two rectangles of two triangles";
    struct Rectangle {
        float x0, x1, u0, u1;
    };
    std::vector<Rectangle> found;
    // Relies on each rectangle's six corners lying together and on the left rectangle coming
    // first.
    for (size_t q = 0; q < 2; ++q) {
        // The extents start inside out, so the first corner replaces both ends.
        float x0 = 1e9f, x1 = -1e9f, u0 = 1e9f, u1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (size_t k = 6 * q; k < 6 * q + 6; ++k) {
            x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
            u0 = std::min(u0, v[k].uv.x), u1 = std::max(u1, v[k].uv.x);
        }
        // Compared exactly: nothing is cut along y, so the quad's own edges must come through
        // unchanged.
        EXPECT_EQ(y0, 10.f);
        EXPECT_EQ(y1, 30.f);
        // Two triangles sharing a diagonal: four distinct corners.
        EXPECT_EQ(v[6 * q].position.x == v[6 * q + 3].position.x &&
                      v[6 * q + 2].position.x == v[6 * q + 4].position.x,
                  true);
        found.push_back({x0, x1, u0, u1});
    }
    EXPECT_NEAR(found[0].x0, 10.f, 1e-4f);
    EXPECT_NEAR(found[0].x1, 40.f, 1e-4f) << "the picture from a quarter on, three quarters of the width";
    EXPECT_NEAR(found[0].u0, 0.25f, 1e-6f);
    // The wrap itself is exact: the line x = 40 has u 1 in the left rectangle and u 0 in the right
    // one, while positions worked out from the cut get a tolerance.
    EXPECT_EQ(found[0].u1, 1.f);
    EXPECT_NEAR(found[1].x0, 40.f, 1e-4f);
    EXPECT_NEAR(found[1].x1, 50.f, 1e-4f) << "then its first quarter";
    EXPECT_EQ(found[1].u0, 0.f);
    EXPECT_NEAR(found[1].u1, 0.25f, 1e-6f);
}

TEST(RepeatedTexturesTest, AListWithoutRepeatsIsItselfAndBadCommandsAreLeftOrTold) {
    DrawList plain = EmptyList(10, 10);
    AddQuad(plain, 0, 0, 5, 5, Color::White(), kPicture);
    RepeatedTextures cutter;
    // Compares addresses: a list with nothing to cut is handed back, not copied.
    EXPECT_EQ(&cutter.Resolve(plain), &plain);

    const Color white = Color::White();
    const std::vector<DrawVertex> huge = {
        {{0, 0}, {0.f, 0.f}, white}, {{10, 0}, {100.f, 0.f}, white}, {{0, 10}, {0.f, 100.f}, white}};
    // Every ordered comparison with NaN is false and converting it to an integer is undefined, so
    // such a corner has to be caught before copies are counted.
    const float nan = std::nanf("");
    const std::vector<DrawVertex> broken = {
        {{0, 0}, {nan, 0.f}, white}, {{10, 0}, {1.5f, 0.f}, white}, {{0, 10}, {0.f, 1.f}, white}};
    DrawList list = EmptyList(10, 10);
    AddMesh(list, huge, {0, 1, 2});
    AddMesh(list, broken, {0, 1, 2});
    DrawCommand& outOfRange = AddMesh(list, broken, {0, 1, 2});
    // The last index belongs to the mesh just added, so this must run before the next AddMesh. 999
    // is far past the list's vertices.
    list.indices.back() = 999;
    (void)outOfRange;
    // It has the same NaN corner as the second command yet keeps its three indices below, so
    // having no picture outweighs a bad uv.
    AddMesh(list, broken, {0, 1, 2}).texture = 0;
    engine::LogCapture log;
    const DrawList& out = cutter.Resolve(list);
    // A second pass over the same list, as in a next frame: the count of one message below depends
    // on it.
    cutter.Resolve(list);
    ASSERT_EQ(out.commands.size(), 4u);
    for (const DrawCommand& c : out.commands) EXPECT_FALSE(c.repeat);
    EXPECT_EQ(out.commands[0].indexCount, 0u) << "over ten thousand copies: not drawn";
    EXPECT_EQ(log.Count("spans more than"), 1u) << "told once";
    EXPECT_EQ(out.commands[1].indexCount, 0u) << "a corner that is not a number";
    EXPECT_EQ(out.commands[2].firstIndex, list.commands[2].firstIndex)
        << "left to the painter, which skips it";
    EXPECT_EQ(out.commands[3].indexCount, 3u) << "no picture: nothing to repeat";
}

}  // namespace
