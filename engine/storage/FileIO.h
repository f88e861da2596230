#pragma once
// Whole-file reads and crash-safe writes for stored data (saves, preferences, the device id).
//
// Writes never leave half a file: the bytes go to a temporary file in the same folder, are flushed
// to the disk and then renamed over the old file. A failed write leaves the old file as it was and
// is logged once per file: while a file keeps failing (a full or read-only disk) its later failures
// are quiet, and the first write of it that succeeds again logs one line. Reads are bounded: a
// file larger than the caller's limit is not read at all. All of it runs synchronously on the
// calling thread; nothing here throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Utf8.h"  // IsValidUtf8, which the readers of stored text use

namespace engine {

enum class FileReadStatus {
    Ok,          // the whole file is in `bytes`
    Missing,     // no file at that path
    TooLarge,    // the file holds more than the limit; nothing was read
    CannotOpen,  // something is there but cannot be opened as a file (no permission, a folder, a
                 // FIFO or a device in its place): not a sign that the file is damaged
    Error,       // it was opened but reading it failed (an I/O error)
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
// Returns false when anything fails (logged at the first failure of `path`, see above); the old
// file is then untouched.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// The once-per-file log of failed writes, for every writer of stored files (folders included).
// LogWriteFailure logs `line` as an error unless `path` has failed already since it last
// succeeded; true when it logged. ClearWriteFailure marks `path` as written; true when it had been
// failing. IsWriteFailing: whether `path` failed at its last attempt.
bool LogWriteFailure(const std::string& path, std::string_view line);
bool ClearWriteFailure(const std::string& path);
bool IsWriteFailing(const std::string& path);

// Keeps an unreadable file for later inspection: renames `path` to the first free name of
// BadFilePath(path, 0 .. kBadFileGenerations - 1) (".bad", ".bad.1", ...), so that the copy of
// an earlier bad start (most likely the player's original data) is never overwritten; when all
// are taken, the last one is replaced. Logs the name once the copy exists. Gives that name, or
// none (logged) when there is nothing to move: no file, or something other than a regular file
// (a folder, FIFO or device, which is left where it is), or the rename failed.
inline constexpr int kBadFileGenerations = 5;
std::optional<std::string> KeepAsideBadFile(const std::string& path);
// `path` + ".bad" for generation 0, `path` + ".bad.<n>" for generation n.
std::string BadFilePath(const std::string& path, int generation = 0);

// Removes the temporary files that interrupted atomic writes (a crash, a kill) left in `folder`
// ("<name>.tmp-<pid>-<n>" of another process that is no longer running). Logs one line when it
// removed any. Gives the number removed. The game calls it at start for its data and save
// folders, before anything is written.
int RemoveStaleTempFiles(const std::string& folder);

// Told of every change the functions above make to a stored file, once it is made (a write that
// failed tells nothing): a platform whose files do not outlive the page, the browser's, copies them
// into storage that does. Removals go through NoteStoredFileRemoved. One observer at a time; null
// (the default) tells no one. Not told of temporary files.
class StoredFileObserver {
public:
    virtual ~StoredFileObserver() = default;
    virtual void Written(const std::string& path, std::string_view bytes) = 0;
    virtual void Moved(const std::string& from, const std::string& to) = 0;
    // `path` is gone, with everything below it if it was a folder.
    virtual void Removed(const std::string& path) = 0;
};
void SetStoredFileObserver(StoredFileObserver* observer);
// For code that removes stored files itself (the save folder's RemoveFile and RemoveDirectory).
void NoteStoredFileRemoved(const std::string& path);

bool FileExists(const std::string& path);  // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true if it exists afterwards. A failure is logged
// once per folder, as a failed write is.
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

// CRC-32 (IEEE 802.3, the one of zip and PNG) of `data`; chain calls by passing the previous value.
uint32_t Crc32(std::string_view data, uint32_t previous = 0);

}  // namespace engine
