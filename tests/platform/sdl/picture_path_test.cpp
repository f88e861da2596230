// What the picture loader agrees to open: regular files inside its assets folder, nothing else.
// A FIFO in place of a picture used to block the loader (and so the game) for good.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "platform/sdl/PictureStore.h"

using engine::platform::PictureFileToOpen;
using engine::platform::PictureStore;
using namespace platformtest;

namespace {

// Each test gets a tree of its own: one good picture inside the assets folder, the same picture
// just outside it, a folder named like a picture, and a file that only starts like one. As
// outside.png is a picture that could be read, only its path can be the reason it is refused.
class PicturePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        root = TempPath("picture_paths");
        std::filesystem::create_directories(root + "/assets/pictures");
        // Four pixels of four bytes make 16 bytes a row, which is the count the loops and
        // comparisons below use.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        // The values run from 1 to 32 (the last is 1 + 16 + 15). Each row is found through the
        // pitch, since SDL may pad rows beyond their 16 bytes.
        for (int y = 0; y < 2; ++y)  // every byte its own, so a mixed-up picture shows
            for (int x = 0; x < 16; ++x)
                static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(1 + y * 16 + x);
        ASSERT_EQ(IMG_SavePNG(s, (root + "/assets/pictures/ok.png").c_str()), 0);
        ASSERT_EQ(IMG_SavePNG(s, (root + "/outside.png").c_str()), 0);
        SDL_FreeSurface(s);
        // A name ending in .png must not be enough: the kind of file decides.
        std::filesystem::create_directories(root + "/assets/pictures/folder.png");
        std::FILE* bad = std::fopen((root + "/assets/pictures/bad.png").c_str(), "wb");
        ASSERT_NE(bad, nullptr);
        // The eight signature bytes are right and what follows is not, so the file passes for a
        // PNG until someone tries to decode it.
        std::fputs("\x89PNG\r\n\x1a\n not a picture after all", bad);
        std::fclose(bad);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

// Every path goes both to PictureFileToOpen and to a store's Size, so the rule and the loader that
// relies on it cannot drift apart.
TEST_F(PicturePathTest, OnlyRegularFilesInsideTheAssetsFolderAreOpened) {
    struct Case {
        std::string path;
        const char* logged;  // nullptr: opened
    };
    // The second path would lead back to ok.png and is refused all the same: ".." is not resolved
    // first. The path with the control byte names no file, yet it is told as refused and not as
    // missing, so the path is judged before the disk is asked.
    const Case cases[] = {
        {"pictures/ok.png", nullptr},
        {"pictures/../pictures/ok.png", "refused picture path"},
        {"../outside.png", "refused picture path"},
        {root + "/outside.png", "refused picture path"},
        {"pictures/\x1b.png", "refused picture path"},
        {"pictures/folder.png", "not a regular file"},
        {"pictures/missing.png", "no such file"},
    };
    PictureStore store(root + "/assets");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A capture for each path, so a line logged for an earlier one cannot satisfy the check.
        engine::LogCapture log;
        std::string file = PictureFileToOpen(root + "/assets", c.path);
        engine::Vec2Int size = store.Size(c.path);
        if (!c.logged) {
            EXPECT_EQ(file, root + "/assets/" + c.path);
            EXPECT_EQ(size, (engine::Vec2Int{4, 2}));
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(file, "");
            EXPECT_EQ(size, (engine::Vec2Int{0, 0}));
            EXPECT_TRUE(log.Contains(c.logged));
            EXPECT_FALSE(log.Contains("\x1b")) << "control bytes are escaped";
        }
    }
}

// A picture decoded ahead on the store's thread is the picture Surface would have decoded, and
// what cannot be read is refused or told once, on the store's own thread, as without it.
TEST_F(PicturePathTest, APictureDecodedAheadIsTheSameAndAFailureIsToldOnce) {
    struct Case {
        const char* path;
        const char* logged;  // nullptr: read
    };
    const Case cases[] = {
        {"pictures/ok.png", nullptr},
        {"../outside.png", "refused picture path"},
        {"pictures/folder.png", "not a regular file"},
        {"pictures/missing.png", "no such file"},
        {"pictures/bad.png", "cannot read picture"},
    };
    // The reference: this store is never asked to prefetch, so its Surface decodes on the spot.
    PictureStore direct(root + "/assets");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        // A fresh store holds nothing from the case before. It is declared after the capture and
        // so destroyed first, while the log is still being captured.
        PictureStore store(root + "/assets");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Prefetch is asked again until it answers true, which it must also do for a path that
        // fails. The deadline turns a decode that never ends into a failure instead of a hang.
        while (!store.Prefetch(c.path) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(store.Prefetch(c.path)) << "never decoded";
        SDL_Surface* ahead = store.Surface(c.path);
        EXPECT_EQ(store.Surface(c.path), ahead);  // taken once, then held
        if (!c.logged) {
            SDL_Surface* now = direct.Surface(c.path);
            ASSERT_NE(ahead, nullptr);
            ASSERT_NE(now, nullptr);
            // Comparing bytes means something only if both surfaces have the same pixel format, so
            // that is settled first.
            ASSERT_EQ(ahead->format->format, now->format->format);
            ASSERT_EQ(ahead->w, 4);
            ASSERT_EQ(ahead->h, 2);
            // Row by row, because the two pitches may differ and padding bytes hold nothing to
            // compare.
            for (int y = 0; y < 2; ++y)
                EXPECT_EQ(std::memcmp(static_cast<Uint8*>(ahead->pixels) + y * ahead->pitch,
                                      static_cast<Uint8*>(now->pixels) + y * now->pitch, 16),
                          0);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(ahead, nullptr);
            EXPECT_EQ(store.Size(c.path), (engine::Vec2Int{0, 0}));
            // By now the path has been through at least two calls of Prefetch or more, two of
            // Surface and one of Size, and still there is one line.
            EXPECT_EQ(log.Count(c.logged), 1u);
        }
    }
    // A store that goes while its thread still has work waits for it and leaks nothing.
    auto busy = std::make_unique<PictureStore>(std::string(MIRRUN_ASSETS_DIR));
    // The first request for a picture cannot find it ready. Three in a row leave the thread with
    // work when the store is destroyed just below.
    for (const char* path : {"pictures/wheel.png", "pictures/board_plate.png", "pictures/background.png"})
        EXPECT_FALSE(busy->Prefetch(path));
    busy.reset();
}

// Opening a FIFO for reading normally waits until someone opens it for writing, and nobody does
// here. The read therefore runs on another thread, with a time limit on this one.
TEST_F(PicturePathTest, AFifoInPlaceOfAPictureDoesNotBlock) {
    const std::string fifo = root + "/assets/pictures/fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    engine::LogCapture log;
    PictureStore store(root + "/assets");
    // The async policy forces a real thread; a deferred call would run only when asked for its
    // result. The lambda uses the store by reference, which holds because the future is destroyed
    // before the store and waits for the call.
    auto size = std::async(std::launch::async, [&] { return store.Size("pictures/fifo.png"); });
    if (size.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Free the blocked reader so the test can end, then fail.
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // Opened with O_NONBLOCK, the write end gives -1 instead of waiting when nobody is
        // reading. Closing it gives a blocked reader its end of file.
        if (fd >= 0) ::close(fd);
        size.wait();
        FAIL() << "the loader blocked on a FIFO";
    }
    EXPECT_EQ(size.get(), (engine::Vec2Int{0, 0}));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

}  // namespace
