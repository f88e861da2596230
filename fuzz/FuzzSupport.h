#pragma once
// What the fuzz targets share: a private scratch folder used as the persistent data folder and as
// the assets folder, a log that swallows lines (still escaped, as in the game), and a check that
// stops the run with a message when a round-trip property fails.
//
// Each target feeds the input to one reader through its public entry point, writes back what the
// reader accepted with the matching writer, reads that again and requires the same result.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace fuzz {

// Stops the run (libFuzzer then keeps the input as a crash) when `ok` is false.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: round trip broken: %s\n", what);
    std::abort();
}

// The scratch folder of this process, made once and removed at exit: mirrun-fuzz-<pid> in
// /dev/shm when there is one (the stores fsync every write; on a RAM disk that costs nothing), else
// in the temporary folder. It is the persistent data folder (save folder <it>/com.tavik.fuzz) and
// the assets folder (<it>/assets).
inline const std::string& Scratch() {
    struct Folder {
        std::string path;
        Folder() {
            std::error_code ec;
            std::string base = std::filesystem::is_directory("/dev/shm", ec)
                                   ? std::string("/dev/shm")
                                   : std::filesystem::temp_directory_path().string();
            path = base + "/mirrun-fuzz-" + std::to_string(::getpid());
            std::filesystem::create_directories(path + "/assets/config");
            std::filesystem::create_directories(path + "/com.tavik.fuzz");
            engine::Application::SetPersistentDataPath(path);
            engine::Application::SetIdentifier("com.tavik.fuzz");
            engine::Application::SetAssetsPath(path + "/assets");
            engine::Log::SetSink([](const engine::LogLine&) {});
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

inline std::string SaveFolder() { return Scratch() + "/com.tavik.fuzz"; }

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Remove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
