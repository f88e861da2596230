#pragma once
// The game configuration records: the hint kinds of the game and further records looked up by
// type, plus the custom records used by the menus (tutorial steps, difficulties). Authored data,
// read-only at run time; held through std::shared_ptr.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/persistence/ConfigAsset.h"
#include "game/Hint.h"

namespace tavik {

// A text shipped with the game: its name (for log lines; usually the path below the assets
// folder) and its whole text.
struct TextAsset {
    std::string Name;
    std::string Text;
};

class GameConfig : public ConfigAsset {
public:
    std::vector<std::shared_ptr<HintSO>> Hints;  // in the order the hint views show them
    std::vector<std::shared_ptr<ConfigAsset>> CustomConfigs;

    // The first custom record whose run-time type is exactly T (a derived type does not match),
    // or null. Not owned: valid while this configuration holds it.
    template <typename T>
    T* GetCustomConfig() const {
        for (const auto& c : CustomConfigs) {
            if (!c) continue;
            const auto& object = *c;
            if (typeid(object) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
};

struct DifficultConfig {
    int32_t Number = 0;
    std::string Title;
};

class DifficultsConfig : public ConfigAsset {
public:
    std::vector<DifficultConfig> Difficults;

    // The first difficulty with that Number; otherwise one chosen uniformly at random with the
    // shared generator; none for an empty list.
    std::optional<DifficultConfig> GetDifficult(int32_t number) const;
};

struct TutorialStep {
    std::string Image;  // picture path below the assets folder
    std::string Text;
};

class TutorialConfig : public ConfigAsset {
public:
    std::vector<TutorialStep> Steps;
};

}  // namespace tavik
