/*
 * Builds the level order and writes it with the level text through SaveHelper. Save writes the
 * level text first, then GenerateLevelsOrder joins whatever GetSortedListGame returns, so an
 * override of that method changes the written order.
 */
#include "game/BaseLevelsGenerator.h"

#include "core/persistence/SaveHelper.h"
#include "engine/base/Log.h"

namespace tavik {

int32_t BaseLevelsGenerator::ClampCount(int32_t count) {
    if (count < 0) {
        engine::Log::Error(
            engine::Format("LevelsGenerator: count {0} is negative; generating 0 levels", count));
        return 0;
    }
    if (count > MaxLevelsGenerate) {
        engine::Log::Error(engine::Format("LevelsGenerator: count {0} is above {1}; generating {1} levels",
                                          count, MaxLevelsGenerate));
        return MaxLevelsGenerate;
    }
    return count;
}

std::vector<int32_t> BaseLevelsGenerator::GetSortedList(int32_t count) {
    std::vector<int32_t> list;
    // Clamping must come before the reserve: a negative count cast to size_t would become a huge
    // size.
    count = ClampCount(count);
    list.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) list.push_back(i);
    return list;
}

std::vector<int32_t> BaseLevelsGenerator::GetSortedListGame(int32_t count) const {
    std::vector<int32_t> source = GetSortedList(count);
    std::vector<int32_t> result;
    result.reserve(source.size());
    // Taking the front of the source each time keeps the sequence as it is: the identity order.
    for (int32_t v : source) result.push_back(v);
    return result;
}

bool BaseLevelsGenerator::Save(std::string_view text, int32_t levelsCount, std::string_view levelsFilename,
                               std::string_view orderFilename) {
    bool ok = SaveHelper::SaveText(text, levelsFilename, true, false);
    engine::Log::Error(
        engine::Format("Convert complete '{0}'. Levels count = {1}", ClassName(), levelsCount));
    // The call stands left of && so that the order file is still attempted after the level file
    // failed; the result is true only if both succeeded.
    ok = GenerateLevelsOrder(orderFilename, levelsCount) && ok;
    engine::Log::Error(std::string("save = ") + std::string(ClassName()));
    return ok;
}

bool BaseLevelsGenerator::GenerateLevelsOrder(std::string_view filename, int32_t count) {
    std::string text;
    bool first = true;
    for (int32_t v : GetSortedListGame(count)) {
        // The comma goes before each number except the first: 3 gives "0,1,2", and 0 gives an
        // empty text that is still written.
        if (!first) text += ',';
        text += std::to_string(v);
        first = false;
    }
    return SaveHelper::SaveText(text, filename, true, false);
}

}  // namespace tavik
