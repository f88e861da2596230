// Rectangles found in triangles (QuadShapes) and triangles cut for SDL's software rasteriser
// (TriangleCutter): the two geometric decisions under every textured command.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/draw/QuadShapes.h"
#include "platform/sdl/draw/TriangleCutter.h"

using engine::Vec2Int;
using namespace engine::platform;

namespace {

// Position is in target pixels, and u and v are fractions of the texture from 0 to 1. White is the
// default because it leaves a texture's colours unchanged.
SDL_Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
    return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}};
}

// Corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left of an upright rectangle.
std::vector<SDL_Vertex> Rectangle(float x0, float y0, float x1, float y1, float u0 = 0.f, float v0 = 0.f,
                                  float u1 = 1.f, float v1 = 1.f) {
    // The positions keep their order whatever the UVs are, so passing u0 greater than u1 mirrors
    // the picture across and v0 greater than v1 turns it upside down.
    return {V(x0, y0, u0, v0), V(x1, y0, u1, v0), V(x1, y1, u1, v1), V(x0, y1, u0, v1)};
}

// Both triangles contain corners 0 and 2, so they meet along that diagonal and tile the rectangle
// without overlapping.
constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};

TEST(QuadShapesTest, TwoTrianglesAreOneCopyOnlyWhenTheyTileAnUprightUnrotatedPicture) {
    const Vec2Int tex{64, 32}, target{200, 200};
    struct Case {
        std::string name;
        std::vector<SDL_Vertex> verts;
        std::vector<int> six;
        bool software;
        // When this is false the source, rectangle and flip below are not compared, so those cases
        // leave them empty.
        bool found;
        SDL_Rect source;
        SDL_FRect rect;
        int flip;
    };
    std::vector<SDL_Vertex> tinted = Rectangle(10, 20, 74, 52);
    tinted[2].color = SDL_Color{255, 0, 0, 255};
    std::vector<SDL_Vertex> turned = {V(50, 10, 0, 0), V(90, 50, 1, 0), V(50, 90, 1, 1), V(10, 50, 0, 1)};
    std::vector<SDL_Vertex> sheared = Rectangle(10, 20, 74, 52);
    sheared[3].tex_coord.x = 0.5f;  // u depends on y as well
    const std::vector<int> two(std::begin(kTwoTriangles), std::end(kTwoTriangles));
    // The part runs over u 0.25 to 0.75 of 64 texels and v 0.5 to 1 of 32, which gives source {16,
    // 16, 32, 16}. A cut at 0.37 falls at texel 23.68: software takes 24 whole texels, the other
    // path refuses. For the software case off whole pixels, x 10.4 to 74.5 covers the centres 10.5
    // to 74.5, so 65 columns from 10, and y 20.6 to 52.2 covers 21.5 to 51.5, so 31 rows from 21.
    const std::vector<Case> cases = {
        {"upright",
         Rectangle(10, 20, 74, 52),
         two,
         false,
         true,
         {0, 0, 64, 32},
         {10, 20, 64, 32},
         SDL_FLIP_NONE},
        {"mirrored across",
         Rectangle(10, 20, 74, 52, 1, 0, 0, 1),
         two,
         false,
         true,
         {0, 0, 64, 32},
         {10, 20, 64, 32},
         SDL_FLIP_HORIZONTAL},
        {"upside down",
         Rectangle(10, 20, 74, 52, 0, 1, 1, 0),
         two,
         false,
         true,
         {0, 0, 64, 32},
         {10, 20, 64, 32},
         SDL_FLIP_VERTICAL},
        {"a part of the picture",
         Rectangle(10, 20, 42, 36, 0.25f, 0.5f, 0.75f, 1.f),
         two,
         false,
         true,
         {16, 16, 32, 16},
         {10, 20, 32, 16},
         SDL_FLIP_NONE},
        {"corners of two colours", tinted, two, false, false, {}, {}, 0},
        {"turned by 45 degrees", turned, two, false, false, {}, {}, 0},
        {"u along y", sheared, two, false, false, {}, {}, 0},
        // Sharing the top edge, not the diagonal: the triangles overlap instead of tiling.
        {"sharing an edge", Rectangle(10, 20, 74, 52), {0, 1, 2, 0, 1, 3}, false, false, {}, {}, 0},
        {"a corner twice", Rectangle(10, 20, 74, 52), {0, 1, 1, 0, 2, 3}, false, false, {}, {}, 0},
        // Cut inside a texel (a bar filled 37 %): accelerated renderers sample between texels.
        {"cut inside a texel", Rectangle(10, 20, 74, 52, 0, 0, 0.37f, 1), two, false, false, {}, {}, 0},
        {"cut inside a texel, software",
         Rectangle(10, 20, 74, 52, 0, 0, 0.37f, 1),
         two,
         true,
         true,
         {0, 0, 24, 32},
         {10, 20, 64, 32},
         SDL_FLIP_NONE},
        // The software renderer covers the pixels whose centres the triangles cover.
        {"off whole pixels, software",
         Rectangle(10.4f, 20.6f, 74.5f, 52.2f),
         two,
         true,
         true,
         {0, 0, 64, 32},
         {10, 21, 65, 31},
         SDL_FLIP_NONE},
        {"off whole pixels",
         Rectangle(10.4f, 20.6f, 74.5f, 52.2f),
         two,
         false,
         true,
         {0, 0, 64, 32},
         {10.4f, 20.6f, 64.1f, 31.6f},
         SDL_FLIP_NONE},
        // SDL 2.26 scales a copy reaching past the target whole first: far past it, triangles.
        {"far past the target, software", Rectangle(-300, 10, 100, 50), two, true, false, {}, {}, 0},
        {"far past the target",
         Rectangle(-300, 10, 100, 50),
         two,
         false,
         true,
         {0, 0, 64, 32},
         {-300, 10, 400, 40},
         SDL_FLIP_NONE},
    };
    for (const Case& c : cases) {
        CopyQuad quad;
        const bool found = FindCopyQuad(tex, c.verts.data(), c.six.data(), c.software, target, quad);
        ASSERT_EQ(found, c.found) << c.name;
        // A refused quad has no result to compare, so its fields are not read.
        if (!found) continue;
        EXPECT_TRUE(quad.source.x == c.source.x && quad.source.y == c.source.y &&
                    quad.source.w == c.source.w && quad.source.h == c.source.h)
            << c.name << ": source " << quad.source.x << "," << quad.source.y << " " << quad.source.w << "x"
            << quad.source.h;
        // The tolerance absorbs float rounding in sizes such as 74.5 - 10.4, which is not exactly
        // 64.1.
        EXPECT_NEAR(quad.target.x, c.rect.x, 1e-3) << c.name;
        EXPECT_NEAR(quad.target.y, c.rect.y, 1e-3) << c.name;
        EXPECT_NEAR(quad.target.w, c.rect.w, 1e-3) << c.name;
        EXPECT_NEAR(quad.target.h, c.rect.h, 1e-3) << c.name;
        EXPECT_EQ(int(quad.flip), c.flip) << c.name;
    }
}

TEST(QuadShapesTest, AFillIsTheWholePixelsTwoTrianglesOfOneColourCover) {
    SDL_FRect rect;
    SDL_Color color;
    // Across, the centres 3.5 to 20.5 lie between 3.4 and 20.6, giving 18 columns from 3. Down,
    // the top edge runs exactly through the centre 5.5 and that row is left out; 6.5 to 8.5
    // remain, giving 3 rows from 6.
    std::vector<SDL_Vertex> quad = Rectangle(3.4f, 5.5f, 20.6f, 9.49f);
    for (SDL_Vertex& v : quad) v.color = SDL_Color{10, 20, 30, 128};
    ASSERT_TRUE(FindFillRect(quad.data(), kTwoTriangles, rect, color));
    EXPECT_FLOAT_EQ(rect.x, 3.f);
    EXPECT_FLOAT_EQ(rect.y, 6.f);
    EXPECT_FLOAT_EQ(rect.w, 18.f);
    EXPECT_FLOAT_EQ(rect.h, 3.f);
    EXPECT_EQ(color.a, 128);

    // One step in one channel of one corner is enough to refuse, since a single fill colour could
    // no longer stand for the quad.
    quad[1].color.r = 11;
    EXPECT_FALSE(FindFillRect(quad.data(), kTwoTriangles, rect, color)) << "two colours are a gradient";
    const std::vector<SDL_Vertex> flat = Rectangle(3, 5, 3, 9);  // no width
    EXPECT_FALSE(FindFillRect(flat.data(), kTwoTriangles, rect, color));
}

TEST(TriangleCutterTest, TheEdgeLimitKeepsSdlsProductOfTexelAndAreaInAnInt) {
    EXPECT_FLOAT_EQ(SoftwareEdgeLimit({1, 1}), kSoftwareMaxEdge);
    float last = kSoftwareMaxEdge;
    // The sides must stay in ascending order, because each limit is compared with the one before:
    // a larger texture may never get a longer edge.
    for (int side : {64, 270, 1024, 4096, 16384}) {
        // The height is the larger side here, and the product below uses it, so the limit has to
        // follow the larger side and not the width.
        const float edge = SoftwareEdgeLimit({side / 2, side});
        EXPECT_LE(edge, last) << side;
        last = edge;
        // Doubled corners, with three pixels of room for truncation.
        const double product = 2.0 * std::sqrt(3.0) * side * (double(edge) + 3.0) * (double(edge) + 3.0);
        // For side 1024 this allows (edge + 3) squared up to about 302,700, so an edge of about
        // 547 pixels. The bound is 2^30, half the range of an int, and the small factor only
        // forgives float rounding.
        EXPECT_LE(product, double(1 << 30) * (1.0 + 1e-6)) << side;
    }
    EXPECT_GE(SoftwareEdgeLimit({65535, 65535}), 8.f);
}

// Signed area, half the cross product of two sides. With y pointing down, corners 0, 1, 2 of
// Rectangle give a positive value, so a negative one means the winding was reversed.
double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return ((b.position.x - a.position.x) * (c.position.y - a.position.y) -
            (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
           2.0;
}

TEST(TriangleCutterTest, PiecesStayShortKeepTheWindingAndMeetAlongASharedEdge) {
    // A magnified picture's two triangles, each much longer than the limit, sharing the diagonal.
    const Vec2Int target{1080, 1920};
    const float limit = 300.f;
    // The rectangle fills the target exactly, so no piece may be dropped as outside and the areas
    // can be added up to the whole.
    const std::vector<SDL_Vertex> q = Rectangle(0, 0, 1080, 1920);
    std::vector<SDL_Vertex> first, second;
    // The diagonal is the last edge of this triangle, run from corner 2 to 0, and the first edge
    // of the next, run from 0 to 2. The cut points must therefore not depend on an edge's
    // direction.
    ASSERT_TRUE(CutTriangle(q[0], q[1], q[2], limit, target, first));
    ASSERT_TRUE(CutTriangle(q[0], q[2], q[3], limit, target, second));
    double area = 0.0;
    for (const std::vector<SDL_Vertex>* pieces : {&first, &second}) {
        // Pieces come as a flat list, three vertices to a triangle, without indices.
        ASSERT_EQ(pieces->size() % 3, 0u);
        for (size_t k = 0; k < pieces->size(); k += 3) {
            const SDL_Vertex *p = &(*pieces)[k], *r = p + 1, *s = p + 2;
            for (auto [a, b] : {std::pair{p, r}, std::pair{r, s}, std::pair{s, p}})
                EXPECT_LE(std::hypot(a->position.x - b->position.x, a->position.y - b->position.y), limit);
            const double piece = Area(*p, *r, *s);
            EXPECT_GT(piece, 0.0) << "a piece turned over";
            area += piece;
        }
    }
    // Together with the positive areas above, a sum equal to the rectangle's rules out both lost
    // pieces and extra ones, to within one pixel of area.
    EXPECT_NEAR(area, 1080.0 * 1920.0, 1.0);
    // The diagonal is cut at the same points from both sides: no crack along it.
    auto onDiagonal = [](const std::vector<SDL_Vertex>& pieces) {
        // The map serves as a set: a cut point shared by several pieces is kept once. Its keys are
        // compared as exact floats, so the two sides must agree without any tolerance.
        std::map<std::pair<float, float>, int> points;
        for (const SDL_Vertex& v : pieces)
            if (std::fabs(v.position.x * 1920.f - v.position.y * 1080.f) < 1e-2f)
                points[{v.position.x, v.position.y}] = 1;
        return points;
    };
    // The diagonal's two ends alone would make 2 points. More than that shows it really was cut,
    // so the comparison after it is not met by uncut triangles.
    EXPECT_GT(onDiagonal(first).size(), 2u);
    EXPECT_EQ(onDiagonal(first), onDiagonal(second));
    // UVs and colours follow the positions.
    for (const SDL_Vertex& v : first) {
        // The corners map x 0 to 1080 onto u 0 to 1, so a vertex at x 540 must carry u 0.5.
        EXPECT_NEAR(v.tex_coord.x, v.position.x / 1080.f, 1e-4);
        EXPECT_NEAR(v.tex_coord.y, v.position.y / 1920.f, 1e-4);
    }
}

// The return value and the list mean different things: true with no pieces says there is nothing
// to draw, while false says the triangle was not handled.
TEST(TriangleCutterTest, PiecesOutsideTheTargetGoAndATriangleTooFarOutIsRefused) {
    const Vec2Int target{100, 100};
    std::vector<SDL_Vertex> pieces;
    // Mostly to the right of the target: only pieces that reach into it are kept.
    ASSERT_TRUE(CutTriangle(V(50, 0, 0, 0), V(5000, 0, 1, 0), V(50, 100, 0, 1), 64.f, target, pieces));
    ASSERT_FALSE(pieces.empty());
    // A piece reaching into the target has a vertex left of 100 and edges of at most 64, so it
    // ends before 164. The bound of 228 leaves one more edge length of room.
    for (const SDL_Vertex& v : pieces) EXPECT_LT(v.position.x, 100.f + 64.f * 2.f);
    // Cleared so that the next check sees only what the next call puts in.
    pieces.clear();
    EXPECT_TRUE(CutTriangle(V(200, 200, 0, 0), V(300, 200, 1, 0), V(200, 300, 0, 1), 64.f, target, pieces));
    EXPECT_TRUE(pieces.empty()) << "wholly outside";
    pieces.clear();
    EXPECT_FALSE(CutTriangle(V(0, 0, 0, 0), V(1e9f, 0, 1, 0), V(0, 50, 0, 1), 64.f, target, pieces));
}

}  // namespace
