#include "platform/sdl/draw/TriangleCutter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine::platform {

namespace {

// Corners farther out than this are not drawn there (float -> int conversions would overflow).
constexpr float kSoftwareMaxCoordinate = 16777216.f;
// Halvings of one triangle before giving up on it; from the largest coordinates to the smallest
// edge limit takes fewer than 20.
constexpr int kMaxSplitDepth = 24;

// The vertex halfway between two; symmetric in its arguments, so both triangles beside an edge
// make the very same middle vertex.
SDL_Vertex Middle(const SDL_Vertex& p, const SDL_Vertex& q) {
    SDL_Vertex m;
    m.position = SDL_FPoint{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
    m.tex_coord = SDL_FPoint{(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
    m.color = SDL_Color{Uint8((p.color.r + q.color.r + 1) / 2), Uint8((p.color.g + q.color.g + 1) / 2),
                        Uint8((p.color.b + q.color.b + 1) / 2), Uint8((p.color.a + q.color.a + 1) / 2)};
    return m;
}

float SquaredDistance(const SDL_Vertex& p, const SDL_Vertex& q) {
    float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
    return dx * dx + dy * dy;
}

void AddPieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxEdge, int depth,
               Vec2Int targetSize, std::vector<SDL_Vertex>& out, bool& whole) {
    // Pieces wholly outside the target show nothing.
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (maxX < -1.f || maxY < -1.f || minX > float(targetSize.x) + 1.f || minY > float(targetSize.y) + 1.f)
        return;
    if (depth >= kMaxSplitDepth || minX < -kSoftwareMaxCoordinate || minY < -kSoftwareMaxCoordinate ||
        maxX > kSoftwareMaxCoordinate || maxY > kSoftwareMaxCoordinate) {
        whole = false;
        return;
    }
    const float limit = maxEdge * maxEdge;
    // An edge is halved when it alone is too long, so the triangle on its other side halves it too.
    bool ab = SquaredDistance(a, b) > limit, bc = SquaredDistance(b, c) > limit,
         ca = SquaredDistance(c, a) > limit;
    int splits = int(ab) + int(bc) + int(ca);
    if (splits == 0) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    ++depth;
    if (splits == 3) {
        SDL_Vertex mab = Middle(a, b), mbc = Middle(b, c), mca = Middle(c, a);
        AddPieces(a, mab, mca, maxEdge, depth, targetSize, out, whole);
        AddPieces(mab, b, mbc, maxEdge, depth, targetSize, out, whole);
        AddPieces(mca, mbc, c, maxEdge, depth, targetSize, out, whole);
        AddPieces(mab, mbc, mca, maxEdge, depth, targetSize, out, whole);
        return;
    }
    if (splits == 1) {
        // Turned (keeping the winding) so that the long edge is p-q.
        const SDL_Vertex& p = ab ? a : bc ? b : c;
        const SDL_Vertex& q = ab ? b : bc ? c : a;
        const SDL_Vertex& r = ab ? c : bc ? a : b;
        SDL_Vertex m = Middle(p, q);
        AddPieces(p, m, r, maxEdge, depth, targetSize, out, whole);
        AddPieces(m, q, r, maxEdge, depth, targetSize, out, whole);
        return;
    }
    // Two long edges, p-q and q-r; r-p stays whole.
    const SDL_Vertex& p = !ca ? a : !ab ? b : c;
    const SDL_Vertex& q = !ca ? b : !ab ? c : a;
    const SDL_Vertex& r = !ca ? c : !ab ? a : b;
    SDL_Vertex mpq = Middle(p, q), mqr = Middle(q, r);
    AddPieces(mpq, q, mqr, maxEdge, depth, targetSize, out, whole);
    // The rest is a quadrilateral p, mpq, mqr, r, cut along its shorter diagonal.
    if (SquaredDistance(p, mqr) <= SquaredDistance(mpq, r)) {
        AddPieces(p, mpq, mqr, maxEdge, depth, targetSize, out, whole);
        AddPieces(p, mqr, r, maxEdge, depth, targetSize, out, whole);
    } else {
        AddPieces(p, mpq, r, maxEdge, depth, targetSize, out, whole);
        AddPieces(mpq, mqr, r, maxEdge, depth, targetSize, out, whole);
    }
}

}  // namespace

// The longest edge (render pixels) a textured triangle may have on the software renderer. SDL 2.26
// computes `texel * doubledArea` in an int for a corner's texel coordinate (up to the texture's
// larger side) and the area in its doubled coordinates: 4x the parallelogram, at most
// 4 * sqrt(3)/2 * edge^2 for a triangle whose edges are all at most `edge`. Kept below 2^30 with
// three pixels of room for the truncated corners.
float SoftwareEdgeLimit(Vec2Int texSize) {
    double texels = std::max({texSize.x, texSize.y, 1});
    double edge = std::sqrt(double(1 << 30) / (2.0 * std::sqrt(3.0) * texels)) - 3.0;
    return float(std::clamp(edge, 8.0, double(kSoftwareMaxEdge)));
}

bool CutTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxEdge,
                 Vec2Int targetSize, std::vector<SDL_Vertex>& out) {
    bool whole = true;
    AddPieces(a, b, c, maxEdge, 0, targetSize, out, whole);
    return whole;
}

}  // namespace engine::platform
