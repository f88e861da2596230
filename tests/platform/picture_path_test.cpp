// What the picture loader agrees to open: regular files inside its assets folder, nothing else.
// A FIFO in place of a picture used to block the loader (and so the game) for good.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "platform/sdl/PictureStore.h"

using engine::platform::PictureFileToOpen;
using engine::platform::PictureStore;
using namespace platformtest;

namespace {

// Each test gets a small tree: a real picture inside the assets folder, another beside that
// folder, and a directory whose name ends like a picture's. The tree is deleted afterwards.
class PicturePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        root = TempPath("picture_paths");
        std::filesystem::create_directories(root + "/assets/pictures");
        // Width and height differ, so a size read the wrong way round would not equal {4, 2}.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(s, (root + "/assets/pictures/ok.png").c_str()), 0);
        // This picture exists and can be read, so the refusals that name it come from the path and
        // not from a missing file.
        ASSERT_EQ(IMG_SavePNG(s, (root + "/outside.png").c_str()), 0);
        SDL_FreeSurface(s);
        std::filesystem::create_directories(root + "/assets/pictures/folder.png");
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // the teardown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

TEST_F(PicturePathTest, OnlyRegularFilesInsideTheAssetsFolderAreOpened) {
    struct Case {
        std::string path;
        const char* logged;  // nullptr: opened
    };
    // The second path leads back to ok.png and is still refused: the ".." itself is enough,
    // wherever it ends up.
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
        // A capture for each case, so a message logged for one path cannot satisfy the check of
        // the next.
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

// Opening a FIFO to read normally waits until something opens it to write, and nothing here does,
// so the loader has to notice the file type first.
TEST_F(PicturePathTest, AFifoInPlaceOfAPictureDoesNotBlock) {
    const std::string fifo = root + "/assets/pictures/fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    engine::LogCapture log;
    PictureStore store(root + "/assets");
    // std::launch::async forces a thread of its own. A deferred call would not run during
    // wait_for, which would then report neither ready nor a timeout.
    auto size = std::async(std::launch::async, [&] { return store.Size("pictures/fifo.png"); });
    if (size.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Free the blocked reader so the test can end, then fail.
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // Without a reader, a non-blocking open for writing fails instead of waiting, so fd can be
        // negative.
        if (fd >= 0) ::close(fd);
        size.wait();
        FAIL() << "the loader blocked on a FIFO";
    }
    EXPECT_EQ(size.get(), (engine::Vec2Int{0, 0}));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

}  // namespace
