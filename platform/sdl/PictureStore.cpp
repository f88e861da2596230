/*
 * Keeps one entry per picture path, holding its pixels, size and state, and fills it either at
 * once on the caller's thread or from a worker thread. Prefetch checks the path, queues the file
 * and marks the entry as decoding; Surface later takes the result from the worker, waiting if
 * needed. Entries are touched by the store's thread alone, so only the worker's queue, results and
 * stop flag need its mutex. A failure is remembered in the entry, which keeps it from being
 * retried or logged again.
 */
#include "platform/sdl/PictureStore.h"

#include <SDL.h>
#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"
#include "platform/sdl/PictureLoader.h"

namespace engine::platform {

void PictureStore::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

std::string PictureFileToOpen(std::string_view assetsDir, std::string_view path) {
    if (!TextResources::IsSafeRelativePath(path)) {
        Log::Error(
            Format("PictureStore: refused picture path '{0}': it must stay inside the assets folder", path));
        return {};
    }
    std::string full(assetsDir);
    // An empty folder gets no slash, so the path stays relative to the working directory instead
    // of starting at the root.
    if (!full.empty() && full.back() != '/') full += '/';
    full += path;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) {
        Log::Error(Format("PictureStore: cannot read picture '{0}': no such file", full));
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        Log::Error(Format("PictureStore: cannot read picture '{0}': not a regular file", full));
        return {};
    }
    return full;
}

// One thread decodes the files it is handed, in order; the store takes each result on its own
// thread. Errors travel with the result, so the log is written from the store's thread. It is an
// SDL thread: SDL keeps per-thread state (the error text a failed decode sets) that only its own
// threads free when they end.
struct PictureStore::Worker {
    // `pixels` is a plain pointer: whoever takes the result must free it or hand it on, and the
    // destructor below frees those nobody took.
    struct Decoded {
        SDL_Surface* pixels = nullptr;
        std::string full;
        std::string error;
    };
    // Guards `jobs`, `done` and `stop`.
    std::mutex mutex;
    std::condition_variable wake;                          // a job came, or the store goes
    std::condition_variable finished;                      // a result came
    std::deque<std::pair<std::string, std::string>> jobs;  // path, file
    std::unordered_map<std::string, Decoded> done;         // by path
    bool stop = false;
    // Stays null when the thread could not be started; Prefetch checks this before it queues
    // anything.
    SDL_Thread* thread = nullptr;

    Worker() {
        thread = SDL_CreateThread(
            [](void* self) {
                static_cast<Worker*>(self)->Run();
                return 0;
            },
            "pictures", this);
    }
    // Jobs still queued are dropped, but a decode under way runs to its end and stores its result.
    // The thread must therefore have ended before `done` is walked, which is also why no lock is
    // held there.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        SDL_WaitThread(thread, nullptr);
        for (auto& [path, d] : done) SDL_FreeSurface(d.pixels);
    }
    void Add(std::string path, std::string full) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.emplace_back(std::move(path), std::move(full));
        }
        wake.notify_one();
    }
    bool IsDone(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return done.count(path) != 0;
    }
    // The result for `path`, waiting for it if it is still being decoded.
    Decoded Take(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&] { return done.count(path) != 0; });
        auto it = done.find(path);
        Decoded d = std::move(it->second);
        done.erase(it);
        return d;
    }
    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || !jobs.empty(); });
            // Tested before the queue, so closing the store does not wait for the remaining
            // pictures.
            if (stop) return;
            auto [path, full] = std::move(jobs.front());
            jobs.pop_front();
            // Decoding runs unlocked, so Add and IsDone on the store's thread are not held up by a
            // slow picture.
            lock.unlock();
            Decoded d;
            d.pixels = LoadPicture(full, d.error);
            d.full = std::move(full);
            lock.lock();
            // Nothing is overwritten here: the entry's `decoding` flag keeps a path from being
            // queued again until its result is taken.
            done[path] = std::move(d);
            finished.notify_all();
        }
    }
};

// Trailing slashes are dropped, "assets//" becoming "assets", but a lone "/" stays, since an empty
// folder would mean the working directory.
PictureStore::PictureStore(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {
    while (_assetsDir.size() > 1 && _assetsDir.back() == '/') _assetsDir.pop_back();
}

// Defined here because Worker is complete only in this file. `_worker` is the last member, so it
// is destroyed first and its thread ends before the entries go.
PictureStore::~PictureStore() = default;

std::string PictureStore::FullPath(std::string_view path) const {
    if (_assetsDir.empty()) return std::string(path);
    std::string full = _assetsDir;
    full += '/';
    full += path;
    return full;
}

// Makes an empty entry on first use. The reference survives later insertions, as an unordered_map
// does not move its elements when it grows.
PictureStore::Entry& PictureStore::EntryFor(std::string_view path) {
    auto it = _entries.find(std::string(path));
    if (it == _entries.end()) it = _entries.emplace(std::string(path), Entry{}).first;
    return it->second;
}

// Takes ownership of `pixels`. An empty `full` means the path was already refused and logged, so
// nothing more is written. A failure also counts as sized, with {0, 0}, so Size will not open the
// file again.
SDL_Surface* PictureStore::Keep(Entry& e, SDL_Surface* pixels, const std::string& full,
                                const std::string& error) {
    e.pixels.reset(pixels);
    if (!e.pixels) {
        if (!full.empty())
            Log::Error(Format("PictureStore.Surface: cannot read picture '{0}': {1}", full, error));
        e.failed = true;
        e.sized = true;
        e.size = {0, 0};
        return nullptr;
    }
    e.size = {e.pixels->w, e.pixels->h};
    e.sized = true;
    return e.pixels.get();
}

SDL_Surface* PictureStore::Surface(std::string_view path) {
    Entry& e = EntryFor(path);
    // Must come first: while a decode is pending the entry has neither pixels nor a failure, and
    // the code below would decode the file a second time.
    if (e.decoding) {
        Worker::Decoded d = _worker->Take(std::string(path));
        e.decoding = false;
        return Keep(e, d.pixels, d.full, d.error);
    }
    if (e.pixels || e.failed) return e.pixels.get();
    if (path.empty()) {
        Log::Error("PictureStore.Surface: empty picture path");
        e.failed = true;
        return nullptr;
    }
    std::string full = PictureFileToOpen(_assetsDir, path);  // "" when refused (logged)
    std::string error;
    SDL_Surface* pixels = full.empty() ? nullptr : LoadPicture(full, error);
    return Keep(e, pixels, full, error);
}

bool PictureStore::Prefetch(std::string_view path) {
    Entry& e = EntryFor(path);
    // A finished result stays with the worker, and the entry stays marked as decoding, until
    // Surface collects it.
    if (e.decoding) return _worker->IsDone(std::string(path));
    if (e.pixels || e.failed || path.empty()) return true;   // Surface says what is wrong with ""
    std::string full = PictureFileToOpen(_assetsDir, path);  // "" when refused (logged)
    if (full.empty()) {
        e.failed = e.sized = true;
        e.size = {0, 0};
        return true;
    }
    if (!_worker) {
        // Runs before the thread exists, so the decoder is loaded while nothing else can be
        // decoding through this store.
        PrepareLoader();
        _worker = std::make_unique<Worker>();
    }
    if (!_worker->thread) return true;  // no thread to be had: Surface decodes when asked
    _worker->Add(std::string(path), std::move(full));
    e.decoding = true;
    return false;
}

// Looks the path up without making an entry. A decode still in progress is not cancelled; its
// pixels arrive with the next Surface.
void PictureStore::ReleasePixels(std::string_view path) {
    auto it = _entries.find(std::string(path));
    if (it != _entries.end()) it->second.pixels.reset();
}

Vec2Int PictureStore::Size(std::string_view path) {
    Entry& e = EntryFor(path);
    if (e.sized) return e.size;
    if (!path.empty()) {
        const std::string full = PictureFileToOpen(_assetsDir, path);  // "" when refused (logged)
        if (full.empty()) {
            e.failed = e.sized = true;
            e.size = {0, 0};
            return e.size;
        }
        // This works during a prefetch too, without waiting for the worker. Keep later replaces
        // the size with that of the decoded surface, or with {0, 0} if decoding fails.
        if (std::optional<Vec2Int> size = ReadPictureSize(full)) {
            e.size = *size;
            e.sized = true;
            return e.size;
        }
    }
    // Not told by the header: decode it (and keep it, as it will most likely be drawn).
    SDL_Surface* s = Surface(path);
    return s ? Vec2Int{s->w, s->h} : Vec2Int{0, 0};
}

// Results still waiting in the worker are not counted.
size_t PictureStore::HeldCount() const {
    size_t n = 0;
    for (const auto& [path, e] : _entries) n += e.pixels ? 1 : 0;
    return n;
}

}  // namespace engine::platform
