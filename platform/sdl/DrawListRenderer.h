#pragma once
// Executes a DrawList on an SDL_Renderer: the one place that turns the engine's frame into pixels,
// shared by the window (accelerated renderer) and headless screenshots (software renderer), so
// both draw the same.
//
// Per command, in order: the clip rectangle (SDL_RenderSetClipRect, canvas -> pixels through
// CanvasMapping), then triangles through SDL_RenderGeometry (vertex colours carry tint and alpha,
// straight-alpha blending) or one line of text (rendered white with TTF_RenderUTF8_Blended at the
// final pixel size, cached as a texture and drawn as a quad along the command's axes, tinted by
// the command's colour). Pictures become textures on first use and stay cached by TextureId.
// Malformed commands (indices out of range, unknown textures, unreadable pictures) are skipped
// with one log line each kind, never drawn half.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::platform {

class PictureStore;
class FontLibrary;

class DrawListRenderer {
public:
    struct Stats {
        int triangleCommands = 0;  // drawn
        int textCommands = 0;      // drawn
        int skipped = 0;           // malformed, clipped away or missing their picture
        int textRenders = 0;       // text textures made (cache misses)
    };
    // Bounds of the text texture cache (least recently used entries go first).
    static constexpr size_t kMaxTextEntries = 512;
    static constexpr size_t kMaxTextBytes = size_t(48) * 1024 * 1024;

    // The renderer, pictures and fonts are borrowed and must outlive this object.
    DrawListRenderer(SDL_Renderer* renderer, PictureStore& pictures, FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the target to the list's clear colour (opaque) and draws every command into a target
    // of `pixelSize` output pixels. Does not present.
    void Execute(const DrawList& list, Vec2Int pixelSize);

    const Stats& LastStats() const { return _stats; }
    size_t CachedTextCount() const { return _textLru.size(); }
    // Drops every cached texture (pictures and text), e.g. after the renderer lost its targets.
    void ReleaseTextures();

private:
    struct TextEntry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };
    SDL_Texture* PictureTexture(TextureId id);
    const TextEntry* TextTexture(const DrawCommand& cmd, int pixelSize);
    void DrawTriangles(const DrawList& list, const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd, const CanvasMapping& mapping);
    void SetClip(const DrawCommand& cmd, const CanvasMapping& mapping, bool& visible);
    void WarnOnce(int kind, const std::string& text);

    SDL_Renderer* _renderer;
    PictureStore& _pictures;
    FontLibrary& _fonts;
    std::unordered_map<TextureId, SDL_Texture*> _pictureTextures;  // null: could not be made
    std::list<TextEntry> _textLru;                                  // most recent first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> _textIndex;
    size_t _textBytes = 0;
    std::vector<SDL_Vertex> _vertices;  // the list's vertices in render pixels
    std::vector<int> _indices;
    bool _clipOn = false;
    PixelRect _clip;
    Stats _stats;
    uint32_t _warned = 0;  // bit per kind of malformed command already logged
};

}  // namespace engine::platform
