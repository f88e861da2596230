/*
 * Mirrors file changes under one folder to the page's storage script. The file layer calls
 * Written, Moved and Removed on the registered observer, and Inside filters out paths elsewhere.
 * Problems travel the other way: Poll fetches them from the page and reports them to the player.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "engine/storage/StorageNotice.h"

// clang-format off
EM_JS(void, mirrun_storage_written, (const char* path, const char* bytes, int size), {
    MirrunStorage.written(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, mirrun_storage_moved, (const char* from, const char* to), {
    MirrunStorage.moved(UTF8ToString(from), UTF8ToString(to));
});
EM_JS(void, mirrun_storage_removed, (const char* path), { MirrunStorage.removed(UTF8ToString(path)); });
// The next problem the page met, as numbered in storage.js (PROBLEM), or -1.
EM_JS(int, mirrun_storage_take_problem, (), { return MirrunStorage.takeProblem(); });
// clang-format on

namespace engine::platform {

namespace {
// storage.js, PROBLEM: what the page can meet.
enum PageProblem { kNothingKept = 0, kCannotWrite = 1 };
}  // namespace

WebStorage::WebStorage(std::string folder) : _folder(std::move(folder)) { SetStoredFileObserver(this); }

WebStorage::~WebStorage() { SetStoredFileObserver(nullptr); }

// With the folder "/save", "/save/a" passes, "/saved/a" fails on the character after the prefix,
// and "/save" itself fails the size test.
bool WebStorage::Inside(const std::string& path) const {
    return path.size() > _folder.size() && path.compare(0, _folder.size(), _folder) == 0 &&
           path[_folder.size()] == '/';
}

void WebStorage::Poll() {
    // Drains the page's queue until it answers -1; a number without a case here is dropped.
    for (int problem = mirrun_storage_take_problem(); problem >= 0; problem = mirrun_storage_take_problem()) {
        if (problem == kNothingKept)
            StorageNotice::Report(StorageProblem::NotKept);
        else if (problem == kCannotWrite)
            StorageNotice::Report(StorageProblem::CannotWrite);
    }
}

// The bridge slices a copy out of the heap, so the bytes need to live only for this call.
void WebStorage::Written(const std::string& path, std::string_view bytes) {
    if (Inside(path)) mirrun_storage_written(path.c_str(), bytes.data(), int(bytes.size()));
}

void WebStorage::Moved(const std::string& from, const std::string& to) {
    // One end inside is enough, so a move across the folder's border is passed on too.
    if (Inside(from) || Inside(to)) mirrun_storage_moved(from.c_str(), to.c_str());
}

void WebStorage::Removed(const std::string& path) {
    if (Inside(path)) mirrun_storage_removed(path.c_str());
}

}  // namespace engine::platform
