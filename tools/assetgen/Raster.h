#pragma once
// A small picture rasteriser for the asset generator. Shapes are signed distance functions in
// pixel coordinates (x right, y down, pixel centres at +0.5; negative inside). A Canvas holds
// premultiplied RGBA floats; every hard-edged layer is supersampled (SS × SS samples per pixel at
// the edges) so edges come out anti-aliased, and soft layers (shadows, glows) are smooth by
// construction. The result is written as straight-alpha 8-bit RGBA.
#include <cstdint>
#include <functional>
#include <vector>

namespace tavik::assetgen {

struct P {
    float x = 0.f;
    float y = 0.f;
    P operator+(P o) const { return {x + o.x, y + o.y}; }
    P operator-(P o) const { return {x - o.x, y - o.y}; }
    P operator*(float s) const { return {x * s, y * s}; }
};
float Dot(P a, P b);
float Len(P a);
P Rot(P a, float degrees);  // counter-clockwise on screen (y down)

// Straight (not premultiplied) colour, components 0..1, sRGB.
struct Rgba {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;
};
Rgba Hex(uint32_t rgb, float alpha = 1.f);
Rgba Mix(Rgba a, Rgba b, float t);  // all four components
Rgba Lighten(Rgba c, float t);      // towards white, alpha kept
Rgba Darken(Rgba c, float t);       // towards black, alpha kept
Rgba WithAlpha(Rgba c, float alpha);
float Smoothstep(float e0, float e1, float x);
float Clamp01(float x);

using Sdf = std::function<float(P)>;

// Shapes.
Sdf Circle(P centre, float radius);
Sdf Box(P centre, P half, float cornerRadius);  // rounded rectangle
// Flat-topped regular hexagon by circumradius; corners rounded by cornerRadius while the flat
// edges stay at the apothem.
Sdf Hexagon(P centre, float circumradius, float cornerRadius = 0.f);
Sdf Polygon(std::vector<P> points);   // any simple polygon, either winding
Sdf Segment(P a, P b, float radius);  // capsule
Sdf Polyline(std::vector<P> points, float radius);
// Ring arc around centre from angle a0 to a1 (degrees, 0 = right, growing clockwise on screen),
// with round caps.
Sdf Arc(P centre, float radius, float a0, float a1, float halfWidth);
Sdf Star(P centre, int points, float outer, float inner, float rotationDegrees = 0.f);
Sdf Ellipse(P centre, P radii);  // approximate distance, good near the edge

Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> all);
Sdf Subtract(Sdf a, Sdf b);  // a without b
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf s, float r);             // outwards by r (negative shrinks)
Sdf Outline(Sdf s, float halfWidth);  // a band of 2 × halfWidth along the edge
Sdf Move(Sdf s, P by);
Sdf Turn(Sdf s, P centre, float degrees);
Sdf Scaled(Sdf s, P centre, float factor);

P Gradient(const Sdf& s, P p);  // unit outward normal, numerically

// Bevel of a filled shape: light falls from the top left.
struct Bevel {
    float width = 10.f;        // depth of the rim in pixels
    float light = 0.45f;       // lightening of rims that face the light
    float shade = 0.40f;       // darkening of rims that face away
    float gradTop = 0.10f;     // lightening at the shape's top
    float gradBottom = 0.12f;  // darkening at its bottom
    float edgeDark = 0.22f;    // darkening of the outermost pixel or two, for a crisp edge
    float edgeWidth = 1.6f;
    bool sunken = false;  // a hollow: rims facing the light are dark, the others light
};

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return _w; }
    int Height() const { return _h; }

    // Hard-edged fill; `paint` gives the straight colour at a sample point inside the shape.
    void Paint(const Sdf& shape, const std::function<Rgba(P)>& paint);
    void Fill(const Sdf& shape, Rgba colour);
    // Fill with a vertical gradient between the shape's top and bottom rows.
    void FillGradient(const Sdf& shape, Rgba top, Rgba bottom);
    void FillBevel(const Sdf& shape, Rgba base, const Bevel& bevel = {});
    // Soft layer: `paint` is evaluated at every pixel centre and may return any alpha.
    void PaintSoft(const std::function<Rgba(P)>& paint);
    // Blurred copy of the shape moved by `offset`; blur is the falloff half-width in pixels.
    void Shadow(const Sdf& shape, P offset, float blur, Rgba colour);
    // Glow around (and under) the shape, fading out over `radius` pixels.
    void Glow(const Sdf& shape, float radius, Rgba colour);
    // Removes coverage where the shape lies (destination-out), anti-aliased.
    void Erase(const Sdf& shape);
    // Draws another canvas over this one at an integer offset.
    void Over(const Canvas& other, int dx, int dy);
    // Draws another canvas scaled (box/bilinear sampling) into the rectangle (x, y, w, h).
    void OverScaled(const Canvas& other, float x, float y, float w, float h);

    // A copy of the rectangle (x, y, w, h), clipped to this canvas.
    Canvas Crop(int x, int y, int w, int h) const;

    // Premultiplied pixel access.
    const float* Pixel(int x, int y) const { return &_px[(static_cast<size_t>(y) * _w + x) * 4]; }

    // Straight-alpha RGBA8, rows top to bottom. Fully transparent pixels take the colour of their
    // nearest visible neighbours so that filtered scaling shows no dark fringes.
    std::vector<uint8_t> ToRgba8() const;

    // Vertical extent of a shape on this canvas (pixel rows whose centre is inside); {0, 0} if none.
    P ShapeRows(const Sdf& shape) const;

private:
    void Blend(int x, int y, const float* premul);
    int _w;
    int _h;
    std::vector<float> _px;
};

}  // namespace tavik::assetgen
