/*
 * Turns a frame's draw list into the vertex and index arrays SDL takes, and wraps the SDL texture
 * calls the drawing parts share. TakeGeometry refills both arrays from the list, so whatever they
 * held for the previous frame is gone once it returns. The texture helpers ask SDL for the current
 * state first and write only on a difference.
 */
#include "platform/sdl/draw/DrawTarget.h"

#include "engine/base/Log.h"

namespace engine::platform {

// `kind` is a bit position in a 32-bit mask, so it must stay below 32.
void DrawTarget::WarnOnce(int kind, const std::string& text) {
    uint32_t bit = 1u << kind;
    if (warned & bit) return;
    warned |= bit;
    Log::Warning(text);
}

void DrawTarget::TakeGeometry(const DrawList& list, const CanvasMapping& mapping) {
    vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& dv = list.vertices[i];
        Vec2 pos = Finite(dv.position) ? mapping.CanvasToRender(dv.position) : Vec2{};
        vertices[i].position = SDL_FPoint{pos.x, pos.y};
        vertices[i].color = ToSdl(dv.color);
        vertices[i].tex_coord = SDL_FPoint{ClampUv(dv.uv.x), ClampUv(dv.uv.y)};
    }
    indices.resize(list.indices.size());
    // Capping keeps the cast from going negative: 4294967295 becomes 2147483647, not -1.
    for (size_t i = 0; i < list.indices.size(); ++i)
        indices[i] = int(std::min<uint32_t>(list.indices[i], INT32_MAX));
}

SDL_Texture* DrawTarget::ReadableTexture(SDL_Surface* s) {
    if (!software) return SDL_CreateTextureFromSurface(renderer, s);
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        const bool ok = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch,
                                          SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(t);
        if (ok) return t;
    }
    // Reached when creating, locking or converting failed; a texture without its pixels is
    // destroyed, so the caller gets a filled one or null.
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}

void SetBlend(SDL_Texture* tex, SDL_BlendMode mode) {
    SDL_BlendMode now = SDL_BLENDMODE_BLEND;
    // A failed query also leads to setting the mode.
    if (SDL_GetTextureBlendMode(tex, &now) != 0 || now != mode) SDL_SetTextureBlendMode(tex, mode);
}

void SetModulation(SDL_Texture* tex, SDL_Color c) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    if (r != c.r || g != c.g || b != c.b) SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_GetTextureAlphaMod(tex, &a);
    if (a != c.a) SDL_SetTextureAlphaMod(tex, c.a);
}

uint32_t FormatOf(SDL_Texture* texture) {
    uint32_t format = 0;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 ? format : 0;
}

}  // namespace engine::platform
