/*
 * Turns the player's stored counters into the text of a table of labelled rows.
 * StatisticsMenuTemplate builds the panel and hands each row's value text to SetValue, which files
 * it under its Row. When the menu is shown, ShowStart walks those pairs and fills each live text
 * with what ValueText returns, so the numbers are read afresh on every show. The rows built by the
 * template and the cases of ValueText meet only through the Row enum, so a new statistic needs an
 * enumerator, a case and a table entry.
 */
#include "menus/type1/StatisticsMenu.h"

#include <cmath>

#include "core/localization/TextLocalization.h"
#include "core/persistence/Statistics.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenuButtons.h"
#include "menus/MenuLook.h"
#include "menus/MenusService.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/Type1Templates.h"
#include "util/CalendarDays.h"

namespace tavik::menus::type1 {

using engine::GameObject;

// Appends without looking for an existing entry, so a row registered twice simply has both of its
// texts filled.
void StatisticsMenu::SetValue(Row row, engine::Text* text) {
    _values.push_back({row, engine::Ref<engine::Text>(text)});
}

void StatisticsMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void StatisticsMenu::ClickBackButton() { MenusService::Show("MainMenu"); }

std::string StatisticsMenu::ValueText(Row row) {
    // ValueText is public and binds the fields itself, so it does not rely on ShowStart having
    // run. The service may still be null afterwards, and then every row reads "0".
    InjectService::BindFields(this);
    ResourcesService* r = _resourcesService;
    // NaN, infinity and negative values become 0 before the cast, because converting a non-finite
    // double to an integer is undefined. Fractions are cut off: 12.9 gives "12".
    auto count = [r](std::string_view id) {
        const double v = r ? r->GetResourceValue(id, 0) : 0.0;
        return std::to_string(static_cast<long long>(std::isfinite(v) && v > 0.0 ? v : 0.0));
    };
    switch (row) {
    case Row::RoundsLevel: return count(Statistics::RoundsLevel);
    case Row::RoundsDaily: return count(Statistics::RoundsDaily);
    case Row::RoundsEndless: return count(Statistics::RoundsEndless);
    case Row::LevelsWon: return count(Statistics::LevelsWon);
    case Row::BestScore: return count(Statistics::BestScore);
    case Row::Lines: return count(Statistics::LinesCleared);
    case Row::Combo: return count(Statistics::BestCombo);
    case Row::BestStreak: return count(Statistics::StreakBest);
    // The running streak is not a plain counter: it is worked out from the stored current, best
    // and day values against today's date, so the text can change from one day to the next without
    // a new write.
    case Row::Streak: {
        if (!r) return "0";
        const Statistics::Streak s{static_cast<int64_t>(r->GetResourceValue(Statistics::StreakCurrent, 0)),
                                   static_cast<int64_t>(r->GetResourceValue(Statistics::StreakBest, 0)),
                                   static_cast<int64_t>(r->GetResourceValue(Statistics::StreakDay, 0))};
        return std::to_string(Statistics::CurrentOn(s, CalendarClock::Today()));
    }
    case Row::Time: {
        // Adding 30 before dividing by 60 makes the cast round to the nearest minute: 89 seconds
        // gives 119 / 60, shown as 1, and 90 seconds gives 120 / 60, shown as 2.
        const double seconds = r ? r->GetResourceValue(Statistics::SecondsPlayed, 0) : 0.0;
        // Whole minutes, to the nearest.
        return std::to_string(
            static_cast<long long>(std::isfinite(seconds) && seconds > 0.0 ? (seconds + 30.0) / 60.0 : 0.0));
    }
    }
    // Reached only for a value that is none of the enumerators, since each case above returns.
    return "0";
}

void StatisticsMenu::ShowStart() {
    BaseMenu::ShowStart();
    for (auto& [row, ref] : _values) {
        engine::Text* text = ref.Get();
        // The text may be gone by now; its row is skipped and the others are still filled.
        if (!text) continue;
        // Minutes are passed as an argument to a localized phrase, while the other rows are bare
        // numbers and need no translation.
        if (row == Row::Time)
            TextLocalization::Show(text, "strMinutesX", ValueText(row));
        else
            text->SetText(ValueText(row));
    }
}

engine::Prefab StatisticsMenuTemplate() {
    return engine::Prefab("StatisticsMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<StatisticsMenu>();
        menu->AddLinkMenuTemplate(CoinBarMenuTemplate());
        using Row = StatisticsMenu::Row;
        struct Entry {
            Row row;
            const char* key;
        };
        // The order here is the order on screen, top to bottom; it need not follow the enum,
        // because each entry carries its own Row.
        static constexpr Entry kRows[] = {
            {Row::RoundsLevel, "strStatRoundsLevel"},
            {Row::RoundsDaily, "strStatRoundsDaily"},
            {Row::RoundsEndless, "strStatRoundsEndless"},
            {Row::LevelsWon, "strStatLevelsWon"},
            {Row::BestScore, "strStatBestScore"},
            {Row::Lines, "strStatLines"},
            {Row::Combo, "strStatCombo"},
            {Row::Streak, "strStatStreak"},
            {Row::BestStreak, "strStatBestStreak"},
            {Row::Time, "strStatTime"},
        };
        constexpr float kStep = 100.f;
        const float count = static_cast<float>(std::size(kRows));
        // The height follows the table: ten rows give 260 + 100 * 10 = 1260 units, so an added row
        // enlarges the panel.
        GameObject* panel = look::Panel(&root, {900.f, 260.f + kStep * count}, {0.f, -40.f});
        Localized(look::Title(panel, "strStatistics"), "strStatistics");
        // Centres the column of rows around y = -40. With ten rows the first stands at 100 * 9 / 2
        // - 40 = 410 and the last at 410 - 900 = -490.
        float y = kStep * (count - 1.f) * 0.5f - 40.f;
        for (const Entry& e : kRows) {
            GameObject* row = GameObject::Create(e.key, panel);
            // A height of 88 within a step of 100 leaves a gap of 12 between rows.
            row->GetTransform()->SetSize({760.f, 88.f});
            row->GetTransform()->SetAnchoredPosition({0.f, y});
            auto* bg = row->AddComponent<engine::Image>();
            bg->SetSprite("pictures/panel_inset.png", engine::SpriteBorder{30.f, 30.f, 30.f, 30.f});
            bg->type = engine::Image::Type::Sliced;
            bg->raycastTarget = false;
            engine::Text* name = look::Label(row, "Label", e.key, 42.f, {-90.f, 0.f}, {520.f, 70.f}, "bold",
                                             look::Colors::Text, engine::TextAnchor::MiddleLeft);
            name->wrap = false;
            name->shrinkToFit = true;
            Localized(name, e.key);
            // The counts are numbers, drawn with the display face like every number of the game.
            engine::Text* value =
                look::Display(look::Label(row, "Value", "0", 46.f, {260.f, 0.f}, {200.f, 70.f}, "display",
                                          look::Colors::Gold, engine::TextAnchor::MiddleRight));
            value->wrap = false;
            value->shrinkToFit = true;
            menu->SetValue(e.row, value);
            y -= kStep;
        }
        engine::Button* close = look::CloseButton(panel);
        // The same target as ClickBackButton; change both together.
        close->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName("MainMenu");
        menu->SetBackButton(close);
        look::AddShowHideAnimation(root);
    });
}

}  // namespace tavik::menus::type1
