#pragma once
// The game-independent part of a level generator: a component that, when it starts, generates
// the configured number of levels and writes the level file and the level order into the save
// folder (SaveHelper::SaveText, resolved path, spaces kept). The order it writes is the identity
// 0,1,...,count-1. A concrete generator overrides Generate (and ClassName, used in log lines).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace tavik {

class BaseLevelsGenerator : public engine::Component {
public:
    // Counts outside [0, MaxLevelsGenerate] are clamped (with a log line) by ClampCount.
    static constexpr int32_t MaxLevelsGenerate = 100'000;

    int32_t _countLevelsGenerate = 0;  // authored: how many levels Start generates

    // Generates `count` levels and saves them. Nothing in the base.
    virtual void Generate(int32_t /*count*/) {}
    // The level order: 0, 1, ..., count - 1 (moved one by one from GetSortedList).
    virtual std::vector<int32_t> GetSortedListGame(int32_t count) const;
    static std::vector<int32_t> GetSortedList(int32_t count);

    // Writes `text` as `levelsFilename`, logs "Convert complete '{0}'. Levels count = {1}", writes
    // the order as `orderFilename`, logs "save = <class name>". True when both files were written.
    [[nodiscard]] bool Save(std::string_view text, int32_t levelsCount, std::string_view levelsFilename,
                            std::string_view orderFilename);
    // Joins GetSortedListGame(count) with "," and writes it as `filename`. True when written.
    bool GenerateLevelsOrder(std::string_view filename, int32_t count);

    // The class name used in log lines.
    virtual std::string_view ClassName() const { return "BaseLevelsGenerator"; }

    // `count` kept within [0, MaxLevelsGenerate]; logs when it had to change it.
    static int32_t ClampCount(int32_t count);

protected:
    void Start() override { Generate(_countLevelsGenerate); }
};

}  // namespace tavik
