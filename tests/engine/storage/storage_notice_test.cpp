// The register behind the on-screen storage notice: each kind is told once, in the order reported,
// and "nothing is kept" makes "cannot be saved" redundant.
#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/StorageNotice.h"

namespace {

using engine::StorageNotice;
using engine::StorageProblem;

class StorageNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { StorageNotice::Reset(); }
    void TearDown() override { StorageNotice::Reset(); }

    // Shows every pending problem as a view would, giving them in order.
    static std::vector<StorageProblem> ShowAll() {
        std::vector<StorageProblem> out;
        while (auto next = StorageNotice::Next()) {
            StorageNotice::MarkShown(*next);
            out.push_back(*next);
        }
        return out;
    }
};

TEST_F(StorageNoticeTest, EachKindIsToldOnceInTheOrderReported) {
    EXPECT_TRUE(StorageNotice::Report(StorageProblem::Reset, "prefs.json"));
    EXPECT_TRUE(StorageNotice::Report(StorageProblem::Restored, "ResourcesSave.dat"));
    EXPECT_FALSE(StorageNotice::Report(StorageProblem::Reset, "LevelsProgressData.json"));
    EXPECT_EQ(ShowAll(), (std::vector<StorageProblem>{StorageProblem::Reset, StorageProblem::Restored}));

    // Told already: a later report of the same kind is recorded, not told again; a new kind is.
    EXPECT_FALSE(StorageNotice::Report(StorageProblem::Reset, "prefs.json"));
    EXPECT_TRUE(StorageNotice::Report(StorageProblem::CannotWrite, "ResourcesSave.dat"));
    EXPECT_EQ(ShowAll(), (std::vector<StorageProblem>{StorageProblem::CannotWrite}));
    EXPECT_EQ(StorageNotice::Reports().size(), 5u);
    EXPECT_EQ(StorageNotice::Reports()[2].file, "LevelsProgressData.json");
    EXPECT_EQ(StorageNotice::Shown().size(), 3u);
    EXPECT_FALSE(StorageNotice::Next().has_value());
}

TEST_F(StorageNoticeTest, NothingKeptCoversCannotBeSavedWhicheverCameFirst) {
    // Before: the pending "cannot be saved" gives way.
    StorageNotice::Report(StorageProblem::CannotWrite, "prefs.json");
    StorageNotice::Report(StorageProblem::NotKept);
    EXPECT_EQ(ShowAll(), (std::vector<StorageProblem>{StorageProblem::NotKept}));
    StorageNotice::Reset();
    // After: it is never told.
    StorageNotice::Report(StorageProblem::NotKept);
    EXPECT_FALSE(StorageNotice::Report(StorageProblem::CannotWrite, "prefs.json"));
    EXPECT_EQ(ShowAll(), (std::vector<StorageProblem>{StorageProblem::NotKept}));
    EXPECT_TRUE(StorageNotice::WasReported(StorageProblem::CannotWrite));
}

}  // namespace
