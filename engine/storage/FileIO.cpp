/*
 * Does the stored-file work directly on POSIX calls and reports failures through return values and
 * the log. Three pieces of state are shared: a counter that keeps temporary names apart, a
 * mutex-guarded set of paths whose last write failed, and one observer pointer. A write goes to a
 * temporary file, is synced, closed and renamed over the target; only then is the path's failure
 * mark cleared and the observer told. Reading takes no part in the failure marks. The stale-file
 * sweep parses the temporary names that the writer builds, so the two must change together.
 */
#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// Writes all of `bytes`, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes) {
    // One write call may accept fewer bytes than asked, so the pointer and the remaining count
    // advance by what was taken. On false, errno still holds the cause, which the caller reads
    // straight away.
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

std::string ParentFolder(const std::string& path) {
    // A bare name such as "save.dat" has an empty parent, which open would refuse, so it becomes
    // the current folder.
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::atomic<unsigned> g_tempCounter{0};
// Not owned: nothing here deletes it, so whoever registers an observer must keep it alive until
// another one or null is set.
StoredFileObserver* g_observer = nullptr;

// Paths whose last write failed. Writes come from the main thread, but a lock costs nothing here.
std::mutex g_failingMutex;
// Call with g_failingMutex held; the reference is to the shared set itself. The set is built on
// first use, so it does not depend on the initialisation order of other globals.
std::set<std::string, std::less<>>& FailingPaths() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}

}  // namespace

bool LogWriteFailure(const std::string& path, std::string_view line) {
    {
        // The inner scope releases the mutex before the line is logged. The insert doubles as the
        // test: it reports false when the path was in the set already, and then nothing is logged.
        std::lock_guard<std::mutex> lock(g_failingMutex);
        if (!FailingPaths().insert(path).second) return false;
    }
    Log::Error(line);
    return true;
}

bool ClearWriteFailure(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_failingMutex);
    return FailingPaths().erase(path) > 0;
}

bool IsWriteFailing(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_failingMutex);
    return FailingPaths().count(path) > 0;
}

FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileReadResult result;
    // Non-blocking so that a FIFO or device in place of a file cannot hang the reader; it has no
    // effect on regular files, and anything else is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int err = errno;
        // ENOTDIR means a parent in the path is itself a file, so nothing can exist there; it
        // counts as missing, without a log line. Other causes, such as denied permission, must not
        // look like a missing file.
        if (err == ENOENT || err == ENOTDIR) {
            result.status = FileReadStatus::Missing;
        } else {
            result.status = FileReadStatus::CannotOpen;
            Log::Warning(Format("Storage.ReadWholeFile: cannot open {0}: {1}", path, ErrnoText(err)));
        }
        return result;
    }
    // The check goes through the open descriptor and not the path, so it describes the very file
    // that is read below, even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may overwrite errno.
        int err = errno;
        ::close(fd);
        result.status = FileReadStatus::Error;
        Log::Warning(Format("Storage.ReadWholeFile: cannot read {0}: {1}", path, ErrnoText(err)));
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = FileReadStatus::CannotOpen;
        Log::Warning(Format("Storage.ReadWholeFile: not a regular file: {0}", path));
        return result;
    }
    if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        result.status = FileReadStatus::TooLarge;
        Log::Warning(Format("Storage.ReadWholeFile: {0} holds {1} bytes, more than the limit of {2}", path,
                            int64_t(st.st_size), maxBytes));
        return result;
    }
    // The size is a hint only: read until end of file, but never past the limit, in case the file
    // grows while it is read.
    std::string bytes;
    bytes.reserve(size_t(st.st_size));
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            result.status = FileReadStatus::Error;
            Log::Warning(Format("Storage.ReadWholeFile: cannot read {0}: {1}", path, ErrnoText(err)));
            return result;
        }
        if (n == 0) break;
        // Checked before the chunk is appended, so the result never holds more than maxBytes. A
        // file of exactly maxBytes passes.
        if (bytes.size() + size_t(n) > maxBytes) {
            ::close(fd);
            result.status = FileReadStatus::TooLarge;
            Log::Warning(
                Format("Storage.ReadWholeFile: {0} grew past the limit of {1} bytes", path, maxBytes));
            return result;
        }
        bytes.append(chunk.data(), size_t(n));
    }
    ::close(fd);
    result.status = FileReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned mode) {
    if (path.empty()) {
        Log::Error("Storage.WriteFileAtomic: empty path");
        return false;
    }
    // Same folder as the target, so the rename stays on one file system and is atomic.
    std::string temp = Format("{0}.tmp-{1}-{2}", path, int(::getpid()), g_tempCounter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    if (fd < 0) {
        const int err = errno;
        // The failure is recorded under the target path, since the temporary name differs at each
        // attempt and would defeat the once-per-file logging.
        LogWriteFailure(path, Format("Storage.WriteFileAtomic: cannot create {0}: {1}; the old file is kept "
                                     "(not logged again while it keeps failing)",
                                     temp, ErrnoText(err)));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    // err keeps the first failure; the close and unlink that follow may change errno.
    int err = ok ? 0 : errno;
    // The data must reach the disk before the rename, or a crash could leave the new name pointing
    // at incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // Close runs even after a failed write so the descriptor is not leaked, but its own error
    // counts only if all went well before.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogWriteFailure(path, Format("Storage.WriteFileAtomic: cannot write {0}: {1}; the old file is kept "
                                     "(not logged again while it keeps failing)",
                                     path, ErrnoText(err)));
        return false;
    }
    // Logs only when the path had been failing, so ordinary writes stay quiet.
    if (ClearWriteFailure(path)) Log::Info(Format("Storage.WriteFileAtomic: {0} is written again", path));
    // Make the rename itself durable; a failure here only weakens crash safety, so it is not fatal.
    int dirFd = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (g_observer) g_observer->Written(path, bytes);
    return true;
}

std::string BadFilePath(const std::string& path, int generation) {
    return generation <= 0 ? path + ".bad" : Format("{0}.bad.{1}", path, generation);
}

std::optional<std::string> KeepAsideBadFile(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a dangling link gets past this line but is refused by the
    // next check. A link to a regular file is accepted there, and the rename then moves the link,
    // not its target.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode) && !FileExists(path)) {
        Log::Error(
            Format("Storage.KeepAsideBadFile: {0} is not a regular file (a folder, FIFO or device); "
                   "left where it is",
                   path));
        return std::nullopt;
    }
    std::string bad;
    for (int generation = 0; generation < kBadFileGenerations; ++generation) {
        bad = BadFilePath(path, generation);
        struct stat existing {};
        // Only ENOENT proves a name free; any other lstat error counts it as taken. With ".bad"
        // and ".bad.1" present the loop stops at ".bad.2".
        if (::lstat(bad.c_str(), &existing) != 0 && errno == ENOENT) break;
        // All taken: the last generation is replaced below, the earlier (older) ones stay.
    }
    if (::rename(path.c_str(), bad.c_str()) != 0) {
        Log::Error(
            Format("Storage.KeepAsideBadFile: cannot rename {0} to {1}: {2}", path, bad, ErrnoText(errno)));
        return std::nullopt;
    }
    Log::Warning(Format("Storage.KeepAsideBadFile: unreadable file kept as {0}", bad));
    if (g_observer) g_observer->Moved(path, bad);
    return bad;
}

int RemoveStaleTempFiles(const std::string& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) return 0;
    int removed = 0;
    const std::string ownPid = std::to_string(::getpid());
    // The error-code overloads keep iteration from throwing; an error midway ends the sweep with
    // the count so far.
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        // <name>.tmp-<pid>-<n>
        const size_t tmp = name.rfind(".tmp-");
        if (tmp == std::string::npos || tmp == 0) continue;
        // Skips the five characters of ".tmp-". For "save.tmp-123-4" the rest is "123-4", giving
        // pid "123" and counter "4".
        const std::string rest = name.substr(tmp + 5);
        const size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) continue;
        const std::string pid = rest.substr(0, dash);
        const std::string counter = rest.substr(dash + 1);
        auto digits = [](const std::string& t) {
            return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos;
        };
        // Files of this process are left alone because their write may still be under way. Names
        // with anything but digits in either part were not made by WriteFileAtomic.
        if (!digits(pid) || !digits(counter) || pid == ownPid) continue;
        // A write of another running copy of the program is not stale.
        const long pidValue = std::stol(pid);
        // Signal 0 delivers nothing and only tests whether the process exists. EPERM also means it
        // exists, but belongs to another user.
        if (pidValue > 0 && pidValue <= INT32_MAX && (::kill(pid_t(pidValue), 0) == 0 || errno == EPERM))
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        Log::Warning(
            Format("Storage.RemoveStaleTempFiles: removed {0} files left by interrupted writes in {1}",
                   removed, folder));
    return removed;
}

void SetStoredFileObserver(StoredFileObserver* observer) { g_observer = observer; }

void NoteStoredFileRemoved(const std::string& path) {
    if (g_observer) g_observer->Removed(path);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder's existence decides, not ec, so one that was there already counts as success.
    // Folders share the failure marks with files, hence the clearing here.
    if (DirectoryExists(path)) {
        ClearWriteFailure(path);
        return true;
    }
    LogWriteFailure(path, Format("Storage.CreateDirectories: cannot create {0}: {1}", path, ec.message()));
    return false;
}

}  // namespace engine
