#pragma once
// Whole-file reads and crash-safe writes for stored data (saves, preferences, the device id).
//
// Writes never leave half a file: the bytes go to a temporary file in the same folder, are flushed
// to the disk and then renamed over the old file. A failed write logs one line and leaves the old
// file as it was. Reads are bounded: a file larger than the caller's limit is not read at all.
// All of it runs synchronously on the calling thread; nothing here throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadStatus {
    Ok,        // the whole file is in `bytes`
    Missing,   // no file at that path
    TooLarge,  // the file holds more than the limit; nothing was read
    Error,     // it exists but could not be read (a folder, no permission, an I/O error)
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    bool Ok() const { return status == FileReadStatus::Ok; }
};

// Default bound for stored files: far above anything the game writes, far below memory trouble.
inline constexpr size_t kDefaultMaxFileBytes = size_t(16) * 1024 * 1024;

// Reads the whole file at `path` if it holds at most `maxBytes` bytes. Logs nothing for a missing
// file; logs a line for TooLarge and Error.
FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes = kDefaultMaxFileBytes);

// Replaces the file at `path` with `bytes` through a temporary file in the same folder, fsync and
// rename. The folder must exist. `mode` is the permission of the new file (before the umask).
// Returns false (and logs) when anything fails; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Keeps an unreadable file for later inspection: renames `path` to `path` + ".bad", replacing an
// earlier ".bad" (one generation is kept). Logs what it did. False if there was nothing to move
// or the rename failed.
bool KeepAsideBadFile(const std::string& path);
std::string BadFilePath(const std::string& path);

// Removes what writes cut short (a crash, a kill) left in `folder`: the temporary files of
// WriteFileAtomic ("<name>.tmp-<pid>-<n>") of other processes. Logs how many it removed; returns it.
// The game calls it once at start for its data and save folders, before anything is written.
size_t RemoveStaleTempFiles(const std::string& folder);

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true if it exists afterwards.
bool CreateDirectories(const std::string& path);

// UTF-8 byte-order mark: the three bytes EF BB BF.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline bool HasUtf8Bom(std::string_view text) { return text.substr(0, 3) == kUtf8Bom; }
// The text without a leading byte-order mark (only the first one is dropped).
inline std::string_view StripUtf8Bom(std::string_view text) {
    return HasUtf8Bom(text) ? text.substr(3) : text;
}
// The mark followed by `text` unchanged, so that StripUtf8Bom gives back exactly `text` (even a
// text that itself starts with a mark).
inline std::string WithUtf8Bom(std::string_view text) {
    std::string out(kUtf8Bom);
    out.append(text);
    return out;
}

// True if `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// CRC-32 (IEEE 802.3, the one of zip and PNG) of `data`; chain calls by passing the previous value.
uint32_t Crc32(std::string_view data, uint32_t previous = 0);

}  // namespace engine
