/*
 * Runs the engine's input, text measuring and drawing in a browser page through JavaScript stubs.
 * Poll turns the page's queued events, pads and flags into one FrameInput, and clears _drewOnce
 * when the canvas may no longer match the last list drawn. Present skips a list with an unchanged
 * hash; otherwise it packs the vertices in render pixels, compares each command with the frame
 * before, and redraws either the whole canvas or the damaged rectangles. Picture sizes, font faces
 * and text measures are cached, so that layout does not ask for them anew each frame.
 */
#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "platform/CanvasMapping.h"

// The bridge lives in the page (window.MirrunBridge, platform/web/bridge.js); these stubs only
// pass numbers and heap offsets to it.
// clang-format off
EM_JS(int, mirrun_web_width, (), { return MirrunBridge.width(); });
EM_JS(int, mirrun_web_height, (), { return MirrunBridge.height(); });
EM_JS(double, mirrun_web_now, (), { return performance.now() / 1000.0; });
EM_JS(int, mirrun_web_event_count, (), { return MirrunBridge.eventCount(); });
// `out >> 2` turns a byte address into an index of 32-bit floats. The subarray is a view of the
// heap, not a copy, so what the bridge writes there lands in the caller's array.
EM_JS(int, mirrun_web_event, (int index, float* out, char* key, int keySize), {
    return MirrunBridge.event(index, HEAPF32.subarray(out >> 2, (out >> 2) + 4), key, keySize);
});
EM_JS(void, mirrun_web_events_done, (), { MirrunBridge.eventsDone(); });
EM_JS(int, mirrun_web_pads, (float* out, int count), {
    return MirrunBridge.readPads(HEAPF32.subarray(out >> 2, (out >> 2) + count));
});
EM_JS(int, mirrun_web_reduced_motion, (), { return MirrunBridge.reducedMotion() ? 1 : 0; });
EM_JS(int, mirrun_web_flags, (), { return MirrunBridge.takeFlags(); });
EM_JS(void, mirrun_web_begin, (float r, float g, float b), { MirrunBridge.begin(r, g, b); });
// `count` is in rectangles of four floats (x, y, w, h), hence the `count * 4`.
EM_JS(void, mirrun_web_begin_damage, (float r, float g, float b, const float* rects, int count), {
    MirrunBridge.beginDamage(r, g, b, HEAPF32.subarray(rects >> 2, (rects >> 2) + count * 4));
});
EM_JS(void, mirrun_web_texture, (int id, const char* path), { MirrunBridge.texture(id, UTF8ToString(path)); });
EM_JS(void, mirrun_web_clip, (int on, float x, float y, float w, float h), { MirrunBridge.clip(on, x, y, w, h); });
// The heaps go over whole, with the element each array starts at, so the stub copies nothing.
// `count` is in indices, not triangles, and each index names a vertex of eight floats as Present
// packs them.
EM_JS(void, mirrun_web_triangles, (int texture, const float* vertices, const uint32_t* indices, int count), {
    MirrunBridge.triangles(texture, HEAPF32, vertices >> 2, HEAPU32, indices >> 2, count);
});
EM_JS(void, mirrun_web_repeated, (int texture, const float* vertices, const uint32_t* indices, int count), {
    MirrunBridge.repeated(texture, HEAPF32, vertices >> 2, HEAPU32, indices >> 2, count);
});
// (ox, oy) is the text's origin; (xx, xy) and (yx, yy) are its two axes as vectors in render
// pixels.
EM_JS(void, mirrun_web_text, (const char* text, int face, float size, float r, float g, float b, float a,
                             float ox, float oy, float xx, float xy, float yx, float yy), {
    MirrunBridge.text(UTF8ToString(text), face, size, r, g, b, a, ox, oy, xx, xy, yx, yy);
});
EM_JS(void, mirrun_web_end, (), { MirrunBridge.end(); });
EM_JS(int, mirrun_web_face, (const char* name), { return MirrunBridge.faceIndex(UTF8ToString(name)); });
EM_JS(void, mirrun_web_measure, (const char* text, int face, float* out), {
    var m = MirrunBridge.measure(UTF8ToString(text), face);
    HEAPF32[out >> 2] = m[0];
    HEAPF32[(out >> 2) + 1] = m[1];
    HEAPF32[(out >> 2) + 2] = m[2];
});
// clang-format on

namespace engine::platform {

namespace {

// Event records the bridge hands over (see bridge.js, `event`).
enum EventKind { kPointer = 1, kKey = 2 };
// Flags the bridge raises between frames. (Hiding and showing the page are told to the engine at
// once, by WebMain's mirrun_page_hidden, not through a frame.)
enum Flags { kBlur = 4, kFocus = 8, kRedraw = 16, kFontsChanged = 32 };

// Pointer records past this number in one poll are dropped; keys have their own limit of 64 in
// Poll.
constexpr size_t kMaxEventsPerFrame = 256;

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 01 0E gives 270. Each byte
// goes through uint8_t because a signed char above 0x7F would spread its sign into the higher
// bits. The caller makes sure that `at + 3` is inside.
uint32_t Be32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// There is no window to create, as the canvas belongs to the page. The engine is told its size, a
// safe area covering all of it and the player's motion setting.
bool WebBackend::Open(const BackendOptions& options, std::string& error) {
    (void)options;
    (void)error;
    _size = Vec2Int{mirrun_web_width(), mirrun_web_height()};
    Application::SetScreenSize(_size);
    Application::SetSafeArea(Rect{0.f, 0.f, float(_size.x), float(_size.y)});
    Application::SetPrefersReducedMotion(mirrun_web_reduced_motion() != 0);
    return true;
}

void WebBackend::PollGamepads(FrameInput& frame) {
    // The standard layout's button numbers, as the engine names them.
    static constexpr PadButton kButtons[17] = {
        PadButton::A,  PadButton::B,    PadButton::X,    PadButton::Y,     PadButton::LB,   PadButton::RB,
        PadButton::LT, PadButton::RT,   PadButton::Back, PadButton::Start, PadButton::L3,   PadButton::R3,
        PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right, PadButton::Guide};
    // A pad's record is 20 floats: its id at 0, the 17 buttons at 1 to 17, the stick's x and y at
    // 18 and 19. The record of p = 2 thus starts at float 40.
    constexpr int kPadFloats = 20, kMaxPads = 4;
    float values[kPadFloats * kMaxPads] = {};
    // Clamped because the loop below reads `values` by this count.
    const int count = std::clamp(mirrun_web_pads(values, kPadFloats * kMaxPads), 0, kMaxPads);
    std::vector<int64_t> seen;
    for (int p = 0; p < count; ++p) {
        const float* v = values + p * kPadFloats;
        // A non-finite id cannot be converted to an integer. The slot is passed over and stays out
        // of `seen`.
        if (!std::isfinite(v[0])) continue;
        const int64_t id = int64_t(v[0]);
        seen.push_back(id);
        // A button counts as held above one half, so an analogue trigger at 0.6 is down and at 0.5
        // is up.
        for (int b = 0; b < 17; ++b) _pads.SetButton(id, kButtons[b], v[1 + b] > 0.5f, frame);
        _pads.SetStick(id, v[18], -v[19], frame);  // the browser's y grows downwards
    }
    // Pads that went away let go of what they held.
    for (int64_t id : _padIds)
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) _pads.Remove(id, frame);
    _padIds = std::move(seen);
}

FrameInput WebBackend::Poll() {
    FrameInput frame;
    Vec2Int size{mirrun_web_width(), mirrun_web_height()};
    // A canvas reported without width or height keeps the last size. This comes before the events,
    // because turning pointer positions needs the current height.
    if (size.x > 0 && size.y > 0 && (size.x != _size.x || size.y != _size.y)) {
        _size = size;
        Application::SetScreenSize(_size);
        Application::SetSafeArea(Rect{0.f, 0.f, float(_size.x), float(_size.y)});
        _drewOnce = false;  // the canvas was cleared by the resize
    }
    frame.screenSize = _size;

    int count = mirrun_web_event_count();
    for (int i = 0; i < count; ++i) {
        float values[4] = {0.f, 0.f, 0.f, 0.f};
        char key[32] = {};
        int kind = mirrun_web_event(i, values, key, int(sizeof key));
        // Records past a limit match neither branch and are left out.
        if (kind == kPointer && frame.pointers.size() < kMaxEventsPerFrame) {
            PointerInput p;
            int phase = int(values[0]);
            // Checked before the cast, so that no number outside 0 to 3 becomes a Phase.
            if (phase < 0 || phase > 3) continue;
            p.phase = PointerInput::Phase(phase);
            p.fingerId = int32_t(values[1]);
            // The page's y grows downwards and the engine's upwards: on a canvas 1920 high, a
            // touch at 100 becomes 1820.
            p.screenPosition = Vec2{values[2], float(_size.y) - values[3]};
            if (!Finite(p.screenPosition)) continue;
            frame.pointers.push_back(p);
        } else if (kind == kKey && frame.keys.size() < 64) {
            frame.keys.push_back(KeyInput{std::string(key), values[0] > 0.5f});
        }
    }
    // Comes after the loop, since the records are read from the bridge by index until then.
    mirrun_web_events_done();
    PollGamepads(frame);

    int flags = mirrun_web_flags();
    if (flags & kRedraw) _drewOnce = false;  // a picture became ready: the same frame looks different
    if (flags & kFontsChanged) {
        // A font arrived: texts measured with a stand-in are measured again (layout runs each frame).
        _metrics.clear();
        _drewOnce = false;
    }
    // When both flags were raised since the last poll, hasFocus ends up true, yet the blur still
    // goes to ReleaseAll.
    if (flags & (kBlur | kFocus)) {
        frame.focusChanged = true;
        frame.hasFocus = (flags & kFocus) != 0;
        if (flags & kBlur) _pads.ReleaseAll(frame);
    }
    return frame;
}

// Seconds since the last call. A negative _lastTime means there was none, and gives 1/60; so does
// a step that is not positive, as when the clock has not moved between two calls. The negated
// comparison catches NaN as well. Long gaps are passed on uncut.
float WebBackend::FrameSeconds() {
    double now = mirrun_web_now();
    double dt = _lastTime < 0.0 ? 1.0 / 60.0 : now - _lastTime;
    _lastTime = now;
    if (!(dt > 0.0)) dt = 1.0 / 60.0;
    return float(dt);
}

// Works in two passes: the first checks each command and finds its content and bounds, the second
// sends the drawable ones to the page. They cannot be merged, because the damage depends on all
// commands and must be known before the first is drawn. A content hash of 0 never counts as equal,
// so such a list always goes on to the comparison.
void WebBackend::Present(const DrawList& list) {
    // A frame equal to the one on the canvas is not drawn again.
    if (_drewOnce && list.contentHash != 0 && list.contentHash == _lastHash) return;
    _lastHash = list.contentHash;
    // After a resize, a new picture or a new font, the last frame's contents no longer tell what
    // the canvas shows, so this must come before Compare.
    if (!_drewOnce) _damage.Forget();
    _drewOnce = true;

    // Textures whose path the page has been given. Being static, it lasts from frame to frame and
    // is shared by all instances.
    static std::unordered_set<TextureId> announced;
    CanvasMapping mapping = CanvasMapping::For(list, _size);
    // Eight floats a vertex: position, texture coordinates, colour. Vertex 3 starts at float 24.
    _packed.resize(list.vertices.size() * 8);
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& v = list.vertices[i];
        // A non-finite position is replaced, since the bounds below are converted to int.
        Vec2 p = Finite(v.position) ? mapping.CanvasToRender(v.position) : Vec2{};
        float* o = &_packed[i * 8];
        o[0] = p.x;
        o[1] = p.y;
        o[2] = v.uv.x;
        o[3] = v.uv.y;
        o[4] = v.color.r;
        o[5] = v.color.g;
        o[6] = v.color.b;
        o[7] = v.color.a;
    }

    // What each command draws and where, to find what changed since the last frame.
    const size_t indexCount = list.indices.size();
    const size_t count = list.commands.size();
    // A command that fails a check below keeps these starting values, and the second pass skips
    // it.
    _content.assign(count, 0);
    _bounds.assign(count, PixelRect{});
    _drawable.assign(count, 0);
    const PixelRect whole{0, 0, _size.x, _size.y};
    for (size_t c = 0; c < count; ++c) {
        const DrawCommand& cmd = list.commands[c];
        PixelRect clip = whole;
        if (cmd.clipped) {
            clip = mapping.ClipToRender(cmd.clip);
            if (clip.IsEmpty()) continue;
        }
        if (cmd.kind == DrawKind::Triangles) {
            // Written as a subtraction because firstIndex + indexCount could wrap. With 100
            // indices, a first of 90 and a count of 20 is refused, as only 10 remain.
            if (cmd.firstIndex > indexCount || cmd.indexCount > indexCount - cmd.firstIndex) continue;
            bool bad = false;
            // One index past the vertices drops the whole command, as _packed is read at each
            // index from here on.
            for (uint32_t i = 0; i < cmd.indexCount && !bad; ++i)
                bad = list.indices[cmd.firstIndex + i] >= list.vertices.size();
            if (bad || cmd.indexCount < 3) continue;
            // Corners are copied out in index order, so the data compared is the vertices
            // themselves and stays the same when earlier commands shift their numbers.
            _scratch.clear();
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (uint32_t i = 0; i < cmd.indexCount; ++i) {
                const float* v = &_packed[size_t(list.indices[cmd.firstIndex + i]) * 8];
                _scratch.insert(_scratch.end(), v, v + 8);
                x0 = std::min(x0, v[0]);
                y0 = std::min(y0, v[1]);
                x1 = std::max(x1, v[0]);
                y1 = std::max(y1, v[1]);
            }
            _content[c] = FrameDamage::ContentOf(cmd, _scratch.data(), _scratch.size());
            // A pixel of room for the seams the bridge grows triangles by and for smoothing.
            _bounds[c] =
                FrameDamage::Intersection(PixelRect{int(std::floor(x0)) - 2, int(std::floor(y0)) - 2,
                                                    int(std::ceil(x1 - x0)) + 5, int(std::ceil(y1 - y0)) + 5},
                                          clip);
            _drawable[c] = 1;
        } else if (!cmd.text.empty() && std::isfinite(cmd.fontSize) && cmd.fontSize > 0.f &&
                   Finite(cmd.origin) && Finite(cmd.axisX) && Finite(cmd.axisY)) {
            // Text has no vertices, so the command alone stands for its content.
            _content[c] = FrameDamage::ContentOf(cmd, nullptr, 0);
            // The line's box along its axes, with room for glyphs that reach past it.
            const TextMetrics m = MeasureText(cmd.font, cmd.fontSize, cmd.text);
            // Text of size 40 gets 14 units on each side. The box runs from the origin along axisX
            // by the width and against axisY by the line height.
            const float room = cmd.fontSize * 0.35f;
            const Vec2 corners[4] = {
                cmd.origin - cmd.axisX * room + cmd.axisY * room,
                cmd.origin + cmd.axisX * (m.width + room) + cmd.axisY * room,
                cmd.origin - cmd.axisX * room - cmd.axisY * (m.lineHeight + room),
                cmd.origin + cmd.axisX * (m.width + room) - cmd.axisY * (m.lineHeight + room)};
            // All four corners are mapped, because the axes may be turned; the bounds are the
            // upright box around them.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const Vec2& corner : corners) {
                const Vec2 p = mapping.CanvasToRender(corner);
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            // The same margins as for triangles: corners from 10.4 to 20.6 give a left edge of 8
            // and a width of 11 + 5 = 16, so the box ends at 24.
            _bounds[c] =
                FrameDamage::Intersection(PixelRect{int(std::floor(x0)) - 2, int(std::floor(y0)) - 2,
                                                    int(std::ceil(x1 - x0)) + 5, int(std::ceil(y1 - y0)) + 5},
                                          clip);
            _drawable[c] = 1;
        }
    }
    // Needs the content and bounds of the whole list; Partial and Damage below give its result.
    _damage.Compare(list, _content, _bounds, _size);

    if (_damage.Partial()) {
        // With no damaged rectangle the canvas is already right. Leaving here, before either begin
        // call, leaves no frame open without its mirrun_web_end.
        if (_damage.Damage().empty()) return;
        _rects.clear();
        for (const PixelRect& r : _damage.Damage()) {
            _rects.push_back(float(r.x));
            _rects.push_back(float(r.y));
            _rects.push_back(float(r.w));
            _rects.push_back(float(r.h));
        }
        mirrun_web_begin_damage(list.clearColor.r, list.clearColor.g, list.clearColor.b, _rects.data(),
                                int(_damage.Damage().size()));
    } else {
        mirrun_web_begin(list.clearColor.r, list.clearColor.g, list.clearColor.b);
    }
    // List order is kept, as later commands are drawn over earlier ones.
    for (size_t c = 0; c < count; ++c) {
        if (!_drawable[c]) continue;
        if (_damage.Partial()) {
            // Only what lies in the damaged rectangles is drawn again.
            bool touches = false;
            for (const PixelRect& r : _damage.Damage())
                touches = touches || !FrameDamage::Intersection(r, _bounds[c]).IsEmpty();
            // The bounds were cut to the clip above, so a command whose clip lies clear of the
            // damage is skipped too.
            if (!touches) continue;
        }
        const DrawCommand& cmd = list.commands[c];
        // Sent for each command drawn, also to turn clipping off, so that no clip carries over to
        // the next one.
        if (cmd.clipped) {
            PixelRect r = mapping.ClipToRender(cmd.clip);
            mirrun_web_clip(1, float(r.x), float(r.y), float(r.w), float(r.h));
        } else {
            mirrun_web_clip(0, 0.f, 0.f, 0.f, 0.f);
        }
        if (cmd.kind == DrawKind::Triangles) {
            // insert reports true only the first time an id is seen, so the path goes out once,
            // ahead of the first draw that uses it.
            if (cmd.texture != 0 && announced.insert(cmd.texture).second)
                mirrun_web_texture(int(cmd.texture), TextureRegistry::Path(cmd.texture).c_str());
            // Indices that do not fill a triangle are left off: 8 become 6. This `count` hides the
            // outer one, which is the number of commands.
            const int count = int(cmd.indexCount - cmd.indexCount % 3);
            if (cmd.repeat && cmd.texture != 0)
                mirrun_web_repeated(int(cmd.texture), _packed.data(), list.indices.data() + cmd.firstIndex,
                                    count);
            else
                mirrun_web_triangles(int(cmd.texture), _packed.data(), list.indices.data() + cmd.firstIndex,
                                     count);
        } else {
            // The text's own frame in render pixels: one unit along each axis is one canvas unit.
            Vec2 o = mapping.CanvasToRender(cmd.origin);
            // Subtracting the mapped origin leaves a direction with the mapping's scale but not
            // its offset. The y vector below is taken against axisY, because the line extends that
            // way from its origin.
            Vec2 x = mapping.CanvasToRender(cmd.origin + cmd.axisX) - o;
            Vec2 y = mapping.CanvasToRender(cmd.origin - cmd.axisY) - o;
            mirrun_web_text(cmd.text.c_str(), FaceOf(cmd.font), cmd.fontSize, cmd.color.r, cmd.color.g,
                            cmd.color.b, cmd.color.a, o.x, o.y, x.x, x.y, y.x, y.y);
        }
    }
    mirrun_web_end();
}

bool WebBackend::SaveScreenshot(const DrawList& list, const std::string& path) {
    (void)list;
    Log::Warning("WebBackend: screenshots are the page's own (" + path + " is not written)");
    return false;
}

// Takes the size from a PNG's first 24 bytes: the signature, then the first chunk's length, its
// type at 12, the width at 16 and the height at 20. Anything else gives an empty size, as does a
// side of 0 or above 16384.
Vec2Int WebBackend::PngSize(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24) return {};
    for (int i = 0; i < 8; ++i)
        if (uint8_t(bytes[i]) != kSignature[i]) return {};
    if (bytes.substr(12, 4) != "IHDR") return {};
    uint32_t w = Be32(bytes, 16), h = Be32(bytes, 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return {};
    return Vec2Int{int(w), int(h)};
}

// Reads just the file's header, so no picture is decoded for its size. Failures are cached like
// sizes: an unreadable picture is warned about once and not opened again.
Vec2Int WebBackend::TextureSize(std::string_view path) {
    std::string key(path);
    if (auto it = _sizes.find(key); it != _sizes.end()) return it->second;
    Vec2Int size;
    // Only names inside the assets folder are read.
    if (!key.empty() && key.front() != '/' && key.find("..") == std::string::npos) {
        std::ifstream in(Application::AssetsPath() + "/" + key, std::ios::binary);
        char head[24] = {};
        // A file shorter than 24 bytes fails the read and leaves the size empty.
        if (in.read(head, sizeof head)) size = PngSize(std::string_view(head, sizeof head));
    }
    if (size.x == 0) Log::Warning("WebBackend: cannot read the picture " + key);
    _sizes.emplace(std::move(key), size);
    return size;
}

// The page is asked once for each font name. These numbers stay when Poll clears the measures
// after a font change.
int WebBackend::FaceOf(std::string_view font) {
    auto it = _faces.find(std::string(font));
    if (it != _faces.end()) return it->second;
    const int face = mirrun_web_face(std::string(font).c_str());
    _faces.emplace(std::string(font), face);
    return face;
}

IRenderBackend::TextMetrics WebBackend::MeasureText(std::string_view font, float fontSize,
                                                    std::string_view utf8) {
    TextMetrics m;
    if (!std::isfinite(fontSize) || fontSize <= 0.f) return m;
    // Measured once at 100 units per em and scaled; the browser's metrics are linear in the size.
    const int face = FaceOf(font);
    // The key is the face number, a line break and the text, so face 2 with "Hi" gives "2\nHi".
    // The number holds no line break, so two different pairs cannot share a key. The page gets the
    // text from inside the key, because a string_view need not end in a zero byte.
    std::string key = std::to_string(face);
    key += '\n';
    const size_t textAt = key.size();
    key.append(utf8);
    auto it = _metrics.find(key);
    if (it == _metrics.end()) {
        float out[3] = {0.f, 0.f, 0.f};
        mirrun_web_measure(key.c_str() + textAt, face, out);
        // A full cache is emptied before the new entry goes in, so `it` stays valid. The key is
        // moved only after the page has read the text from it.
        if (_metrics.size() >= 4096) _metrics.clear();
        it = _metrics.emplace(std::move(key), TextMetrics{out[0], out[1], out[2]}).first;
    }
    // Size 40 gives 0.4, so a measured width of 250 becomes 100.
    const float k = fontSize / 100.f;
    m.width = it->second.width * k;
    m.lineHeight = it->second.lineHeight * k;
    m.ascent = it->second.ascent * k;
    // An empty text has no width but keeps the font's line height and ascent.
    if (utf8.empty()) m.width = 0.f;
    return m;
}

}  // namespace engine::platform
