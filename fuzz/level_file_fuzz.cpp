// The level file (levels and their targets): parse, write back, parse again: the same text.
#include "FuzzSupport.h"
#include "mirrun/round/LevelModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::Scratch();
    using Levels = tavik::LevelsJson<tavik::mirrun::LevelModel>;
    auto first = Levels::Parse(fuzz::AsText(data, size), "fuzz");
    if (!first) return 0;
    const std::string text = Levels::Write(*first);
    auto second = Levels::Parse(text, "fuzz again");
    fuzz::Check(second.has_value(), "the written level file does not read");
    fuzz::Check(Levels::Write(*second) == text, "the level file changed on the way back");
    return 0;
}
