/*
 * Reads text files from the assets folder by relative path. Every lookup passes through FullPath,
 * which gives an empty string for a refused path, and callers treat that as failure before
 * touching the disk.
 */
#include "engine/storage/TextResources.h"

#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageFolders.h"

namespace engine {

bool TextResources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
    for (char c : path) {
        unsigned char u = static_cast<unsigned char>(c);
        // Compared as unsigned because UTF-8 bytes from 0x80 up may be negative as char and would
        // then count as control characters.
        if (u < 0x20 || u == 0x7F || c == '\\') return false;
    }
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and refuses.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string TextResources::FullPath(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return {};
    std::string root = storage::AssetsFolder();
    if (!root.empty() && root.back() != '/') root.push_back('/');
    return root + std::string(relativePath);
}

std::optional<std::string> TextResources::Load(std::string_view relativePath, bool logMissing) {
    std::string full = FullPath(relativePath);
    if (full.empty()) {
        Log::Error(Format("TextResources.Load: refused path = {0}", relativePath));
        return std::nullopt;
    }
    FileReadResult file = ReadWholeFile(full, MaxBytes);
    if (!file.Ok()) {
        if (file.status != FileReadStatus::Missing || logMissing)
            Log::Error(Format("TextResources.Load: not found: {0}", relativePath));
        return std::nullopt;
    }
    if (HasUtf8Bom(file.bytes)) file.bytes.erase(0, kUtf8Bom.size());
    return std::move(file.bytes);
}

std::optional<std::string> TextResources::LoadByName(std::string_view name) {
    if (!IsSafeRelativePath(name)) {
        Log::Error(Format("TextResources.LoadByName: refused name = {0}", name));
        return std::nullopt;
    }
    // The bare name is tried first, then the extensions in this order. The first file that exists
    // decides: if loading it fails, the later ones are not tried.
    for (const char* ext : {"", ".json", ".txt", ".csv"}) {
        std::string candidate = std::string(name) + ext;
        if (Exists(candidate)) return Load(candidate, false);
    }
    return std::nullopt;
}

bool TextResources::Exists(std::string_view relativePath) {
    std::string full = FullPath(relativePath);
    return !full.empty() && FileExists(full);
}

}  // namespace engine
