// Which sounds the round asks the sound service for at its key moments, recorded from the audio
// backend (the clip names are the sound ids).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenes/SceneParts.h"
#include "core/sound/SoundsAndVibroService.h"
#include "mirrun/views/RoundSounds.h"
#include "mirrun/views/ViewsFixture.h"

using namespace tavik;
using namespace tavik::mirrun;
using engine::Vec2;
using engine::Vec2Int;

namespace {

// The side-5 board with column 4 filled except its bottom cell, single-cell figures only: a
// figure dropped on (4, 0) clears that one column.
std::shared_ptr<MirrunGameConfig> ColumnConfig() {
    auto config = viewstest::MakeConfig();
    // The 61 cells are split in two: the eight with x = 4 and y from 1 to 8 go to test, the cells
    // filled from the start, and the other 53, (4, 0) among them, stay open.
    std::vector<Vec2Int> fill, test;
    for (Vec2Int i : HexGrids::MakeHexagonBoard(5).GetIndexesForName(BoardConfig::FillName))
        (i.x == 4 && i.y >= 1 ? test : fill).push_back(i);
    config->_board = HexGrids::MakeGrid(fill, test);
    config->_figures = {HexGrids::MakeGrid(std::vector<Vec2Int>{{0, 0}})};
    return config;
}

class RoundSoundsTest : public viewstest::ViewsTest {
protected:
    viewstest::RoundSoundRecorder recorder;
};

}  // namespace

TEST(RoundSoundIds, ClearSoundRisesWithLinesAndCombo) {
    struct Case {
        size_t lines;
        int combo;
        const char* id;
    };
    // Lines or combo can each raise the level: 2 lines at combo 1 and 1 line at combo 2 both give
    // the second sound. Seven lines still give the third, and zero lines give the first.
    for (const Case& c : {Case{0, 0, "line_clear_1"}, Case{1, 0, "line_clear_1"}, Case{1, 1, "line_clear_1"},
                          Case{2, 1, "line_clear_2"}, Case{1, 2, "line_clear_2"}, Case{3, 0, "line_clear_3"},
                          Case{7, 0, "line_clear_3"}, Case{1, 9, "line_clear_3"}}) {
        EXPECT_EQ(RoundSounds::LineClearId(RoundSounds::LineClearLevel(c.lines, c.combo)), c.id)
            << c.lines << " lines, combo " << c.combo;
    }
}

// One sound per event: a pick, then what the drop did (refused, placed, cleared at which combo).
TEST_F(RoundSoundsTest, PickPlaceClearAndRefuseEachPlayOneSound) {
    enum class Drop { Refused, Plain, ClearColumn };
    struct Case {
        const char* name;
        Drop drop;
        // Combo stored just before the drop. The clear itself is counted before its sound is
        // chosen: 1 before gives line_clear_2, which the test above ties to one line at combo 2,
        // while one line at combo 1 would give line_clear_1.
        int comboBefore;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"refused", Drop::Refused, 0, {"figure_pick", "error"}},
        {"placed", Drop::Plain, 0, {"figure_pick", "figure_place"}},
        {"first clear", Drop::ClearColumn, 0, {"figure_pick", "line_clear_1", "figure_place"}},
        {"second in a row", Drop::ClearColumn, 1, {"figure_pick", "line_clear_2", "figure_place"}},
        {"long combo", Drop::ClearColumn, 4, {"figure_pick", "line_clear_3", "figure_place"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object::Destroy(layout.root);
        Frame();
        layout = BuildRoundLayout(canvas);
        auto game = StartRound(OrderAssetType::Infinity, std::nullopt, ColumnConfig());
        Seconds(0.3f);
        game->GetScores()->Combo = c.comboBefore;
        // Emptied after the round has started and before the press, so that only the sounds of
        // this pick and drop are compared.
        recorder.played.clear();

        FigureView* v = layout.pocket->FigureViews()[0].Get();
        Vec2 finger = PickUp(v);
        if (c.drop == Drop::Refused) {
            finger = {engine::Canvas::Size().x * 0.5f, engine::Canvas::Size().y - 40.f};  // over the header
            Move(finger);
        } else {
            // Filling (4, 0) completes column 4, whose other eight cells are already taken. A
            // plain drop goes to column 0 instead, where it fills one of five free cells.
            Vec2Int at{4, 0};
            if (c.drop == Drop::Plain)  // a free cell of column 0, whose line stays open
                for (const auto& bc : game->GetBoard().Cells())
                    if (bc->Index().x == 0 && !bc->GetCell()) {
                        at = bc->Index();
                        break;
                    }
            finger = AimAt(v, finger, at);
        }
        Up(finger);
        Seconds(2.5f);  // clearing animations and any target flights are over
        // Whole lists are compared, so an extra, missing or repeated sound fails as well as a
        // wrong order; a clear is heard before the placing sound.
        EXPECT_EQ(recorder.played, c.sounds);
    }
}

// Every scene asks for the music; it starts once and the playing loop is not restarted.
TEST_F(RoundSoundsTest, SceneMusicStartsOnceAndKeepsPlaying) {
    StartSceneMusic();
    Seconds(1.f);
    // A second request while the loop runs must not reach the backend's Play, or the list below
    // would hold two entries.
    StartSceneMusic();
    EXPECT_EQ(recorder.played, std::vector<std::string>{"music_loop"});
    ASSERT_NE(InjectService::Get<SoundsAndVibroService>()->GetMusicItem(), nullptr);
    EXPECT_TRUE(InjectService::Get<SoundsAndVibroService>()->GetMusicItem()->IsPlaying());
}
