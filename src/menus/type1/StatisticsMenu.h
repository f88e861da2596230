#pragma once
// StatisticsMenu: the player's statistics (core/persistence/Statistics.h), from the main menu.
// Each time it shows it reads the counters from the resources service: rounds played by kind,
// levels won, the best endless score, lines cleared, the longest combo, the daily streak as it
// stands today and the best one, and the minutes played. The back key returns to the main menu.
#include <string>
#include <vector>

#include "core/services/InjectField.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "menus/BaseMenu.h"

namespace engine {
class Text;
}

namespace tavik {
class ResourcesService;
}

namespace tavik::menus::type1 {

class StatisticsMenu final : public BaseMenu {
public:
    enum class Row {
        RoundsLevel,
        RoundsDaily,
        RoundsEndless,
        LevelsWon,
        BestScore,
        Lines,
        Combo,
        Streak,
        BestStreak,
        Time
    };
    // The value text of each row (template setup).
    void SetValue(Row row, engine::Text* text);
    void ClickBackButton() override;
    // The text a row shows now.
    std::string ValueText(Row row);

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void ShowStart() override;

private:
    ResourcesService* _resourcesService = nullptr;
    std::vector<std::pair<Row, engine::Ref<engine::Text>>> _values;
};

engine::Prefab StatisticsMenuTemplate();

}  // namespace tavik::menus::type1
