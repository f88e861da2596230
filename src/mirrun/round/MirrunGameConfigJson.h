#pragma once
// Reading the puzzle's game configuration from its authored file (default
// "config/MirrunGameConfig.json" below the assets folder):
//
//   { "CountFiguresInPocket": 3,
//     "Board": "grids/board_hex5.json",            a grid file (BoardConfigJson)
//     "Figures": "grids/figures.json",             a list of grids
//     "CellSprites": ["pictures/cell_red.png", ...],
//     "CellTargetSprite": "pictures/cell_target.png",
//     "Targets": [ { "Id": 0, "Icon": "pictures/target_0.png" }, ... ],
//     "BoardPlates": [ { "Board": "grids/board_ring.json", "Plate": "pictures/board_plate_ring.png" } ],
//                                                  the plate drawn behind boards of each outline
//     "Levels": "levels/Mirrun_Levels.json",       the level file (read, not parsed, at load)
//     "Orders": [ { "Type": "Levels", "Asset": "levels/Mirrun_Order.json" }, ... ],
//     "Tutorial": { "Steps": [ { "Image": "pictures/tutorial_1.png", "Text": "<localization key>" } ] },
//     "Difficults": [ { "Number": 1, "Title": "<localization key>" } ],
//     "Prizes": "config/ResourcesPrizesConfig.json",  the prize wheel's sectors
//               ({ "Prizes": [ { "Resources": [ { "Id": "coin", "Value": 50 } ] }, ... ] })
//     "Hints": [ { "ResourceId": "hintBomb", "Icon": "pictures/hint_bomb.png", "Price": 100,
//                  "CountInOneGame": 1, "LogicClass": "BombHint", "PriceType": "Coins",
//                  "Prize": [ { "Id": "hintBomb", "Value": 1 } ] } ] }
//
// Every member is optional. The referenced files are text resources (engine::TextResources, so
// no path can leave the assets folder). Bad input never stops the game: a missing or unreadable
// configuration, or a member of the wrong kind, gives one log line and the built-in value for
// that member (the side-5 hexagon board and the standard shapes of HexGrids, a pocket of 3, the
// eight cell pictures); a missing level file or order simply leaves it out, so rounds of that
// order are built without tasks. Unknown members are ignored with one warning line.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mirrun/round/MirrunGameConfig.h"

namespace tavik::mirrun {

class MirrunGameConfigJson {
public:
    static constexpr std::string_view DefaultPath = "config/MirrunGameConfig.json";
    // Reads a text resource by its path below the assets folder; nullopt when missing.
    using ResourceReader = std::function<std::optional<std::string>(std::string_view path)>;

    // The configuration from the file (never null; see above for the fallbacks).
    static std::shared_ptr<MirrunGameConfig> Load(std::string_view path = DefaultPath);
    // The configuration from JSON text; `read` fetches the files it names (TextResources when empty).
    static std::shared_ptr<MirrunGameConfig> Parse(std::string_view text, std::string_view source,
                                                   const ResourceReader& read = {});
    // The built-in configuration: side-5 hexagon, standard shapes, pocket of 3, the cell and
    // target pictures, no level file and no orders.
    static std::shared_ptr<MirrunGameConfig> MakeDefault();
};

}  // namespace tavik::mirrun
