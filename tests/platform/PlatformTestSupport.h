#pragma once
// Helpers for the backend tests: hand-made draw lists and pixel reads from a 32-bit surface.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace platformtest {

// A file in the test temporary folder that belongs to this process alone. ctest runs every test in
// a process of its own and many at once, and other build folders run the same tests at the same
// time, so a shared name lets one process read a picture another is still writing.
inline std::string TempPath(std::string_view name) {
    return testing::TempDir() + "mirrun_platform_" + std::to_string(getpid()) + "_" + std::string(name);
}

// As TempPath, for a file written once for a whole test file: it is removed when the process ends.
inline std::string TempPathRemovedAtExit(std::string_view name) {
    struct Files {
        std::vector<std::string> paths;
        ~Files() {
            for (const std::string& p : paths) std::remove(p.c_str());
        }
    };
    static Files files;
    files.paths.push_back(TempPath(name));
    return files.paths.back();
}

// The assets folder the backend tests open: a folder of this process with links to the game's
// fonts and pictures, so that the pictures a test writes sit inside it (the picture loader opens
// nothing outside its assets folder). Removed when the process ends.
inline const std::string& TestAssetsDir() {
    struct Folder {
        std::string path = TempPath("assets");
        Folder() {
            std::filesystem::create_directories(path + "/test");
            for (const char* name : {"fonts", "pictures"})
                std::filesystem::create_directory_symlink(std::string(MIRRUN_ASSETS_DIR) + "/" + name,
                                                          path + "/" + name);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

// A picture a test writes: the file to write and the name to draw it by.
struct TestPicture {
    std::string file;
    std::string name;
};
inline TestPicture TestPicturePath(std::string_view name) {
    return {TestAssetsDir() + "/test/" + std::string(name), "test/" + std::string(name)};
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// The pixel at (x, y) of a 32-bit surface in any channel order, y down from the top row.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    Uint32 v = 0;
    std::memcpy(&v, p, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

inline bool Near(Rgba c, int r, int g, int b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x >= y - tolerance && x <= y + tolerance; };
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

// A canvas of `w` x `h` units drawn at one pixel per unit, cleared black.
inline engine::DrawList EmptyList(float w, float h) {
    engine::DrawList list;
    list.canvasSize = {w, h};
    list.canvasScale = 1.f;
    list.clearColor = engine::Color::Black();
    return list;
}

// Appends an axis-aligned quad (lower-left `x, y`, size `w, h`, canvas units) in one colour.
inline engine::DrawCommand& AddQuad(engine::DrawList& list, float x, float y, float w, float h,
                                    engine::Color color, engine::TextureId texture = 0) {
    uint32_t base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({{x, y}, {0.f, 1.f}, color});
    list.vertices.push_back({{x + w, y}, {1.f, 1.f}, color});
    list.vertices.push_back({{x + w, y + h}, {1.f, 0.f}, color});
    list.vertices.push_back({{x, y + h}, {0.f, 0.f}, color});
    engine::DrawCommand cmd;
    cmd.kind = engine::DrawKind::Triangles;
    cmd.texture = texture;
    cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
    cmd.indexCount = 6;
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    list.commands.push_back(cmd);
    return list.commands.back();
}

inline engine::DrawCommand& AddText(engine::DrawList& list, std::string text, engine::Vec2 origin, float size,
                                    engine::Color color = engine::Color::White(), std::string font = "") {
    engine::DrawCommand cmd;
    cmd.kind = engine::DrawKind::Text;
    cmd.text = std::move(text);
    cmd.font = std::move(font);
    cmd.fontSize = size;
    cmd.color = color;
    cmd.origin = origin;
    list.commands.push_back(cmd);
    return list.commands.back();
}

}  // namespace platformtest
