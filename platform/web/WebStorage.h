#pragma once
// The save folder of the browser version. The page's file system lives in memory, so every file
// the game stores below the folder (the preferences, the save folder, the device id) is also handed
// to the page's storage (platform/web/storage.js, window.MirrunStorage) the moment it is written:
// synchronously into localStorage, which survives a reload or a closed tab at any moment, and,
// a little later, into IndexedDB, which holds more. Before the game starts the page reads both
// back into the folder, taking the newer copy of each file.
//
// Installed once by the page's main(); it tells the player once, through engine::StorageNotice,
// when the browser keeps nothing (no IndexedDB, or it refuses to open) and when a write reached
// neither store. Main thread only.
#include <string>
#include <string_view>

#include "engine/storage/FileIO.h"

namespace engine::platform {

class WebStorage final : public StoredFileObserver {
public:
    // `folder` is the folder the page restores and mirrors ("/save").
    explicit WebStorage(std::string folder);
    ~WebStorage() override;
    WebStorage(const WebStorage&) = delete;
    WebStorage& operator=(const WebStorage&) = delete;

    // Reports the problems the page met since the last call (once per frame).
    void Poll();

    void Written(const std::string& path, std::string_view bytes) override;
    void Moved(const std::string& from, const std::string& to) override;
    void Removed(const std::string& path) override;

private:
    bool Inside(const std::string& path) const;
    std::string _folder;
};

}  // namespace engine::platform
