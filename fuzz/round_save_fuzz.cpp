// A level round stored in its progress entry: whatever the text holds, reading it and building a
// round from it neither crashes nor hangs; a text that reads gives a round whose own state reads
// back equal and writes the same text again.
#include "FuzzSupport.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/round/RoundSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavik::mirrun;
    static const std::shared_ptr<const MirrunGameConfig> config = MirrunGameConfigJson::MakeDefault();
    const std::string text(fuzz::AsText(data, size));
    MirrunGame game(config, LevelModel{{TargetModel(0, 6), TargetModel(1, 5)}, std::nullopt}, nullptr,
                    tavik::OrderAssetType::Levels, nullptr, text);
    if (!game.IsRestored()) return 0;
    const std::string written = RoundSave::Of(game).Write();
    MirrunGame again(config, LevelModel{{TargetModel(0, 6), TargetModel(1, 5)}, std::nullopt}, nullptr,
                     tavik::OrderAssetType::Levels, nullptr, written);
    fuzz::Check(again.IsRestored(), "a written round does not read");
    fuzz::Check(RoundSave::Of(again) == RoundSave::Of(game), "the round changed");
    fuzz::Check(RoundSave::Of(again).Write() == written, "a second write gave other bytes");
    return 0;
}
