#include "mirrun/round/MirrunGameConfigJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"
#include "mirrun/rules/BoardConfigJson.h"
#include "mirrun/rules/HexGrids.h"

namespace tavik::mirrun {

namespace {

using Json = nlohmann::json;

constexpr size_t MaxListEntries = 1024;

const char* const kCellColours[] = {"red", "orange", "yellow", "green", "teal", "blue", "purple", "pink"};

void Problem(std::string_view source, const std::string& what) {
    engine::Log::Error(engine::Format("MirrunGameConfig: {0}: {1}", source, what));
}

std::optional<std::string> ReadString(const Json& root, const char* key, std::string_view source) {
    auto it = root.find(key);
    if (it == root.end()) return std::nullopt;
    if (!it->is_string()) {
        Problem(source, std::string("\"") + key + "\" is not a text; using the built-in value");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<TextAsset> ReadAsset(const std::string& path, const MirrunGameConfigJson::ResourceReader& read,
                                   std::string_view source) {
    std::optional<std::string> text = read(path);
    if (!text) {
        Problem(source, "cannot read '" + path + "'");
        return std::nullopt;
    }
    return TextAsset{path, std::move(*text)};
}

// The prize wheel's list from its own file: every entry needs at least one resource with a text id
// and a finite amount; anything else leaves the wheel without prizes (logged).
std::shared_ptr<ResourcesPrizesConfig> ReadPrizes(const std::string& path,
                                                  const MirrunGameConfigJson::ResourceReader& read,
                                                  std::string_view source) {
    std::optional<std::string> text = read(path);
    if (!text) {
        Problem(source, "cannot read the prizes '" + path + "'; the prize wheel has no prizes");
        return nullptr;
    }
    Json root = Json::parse(text->begin(), text->end(), nullptr, false);
    auto prizes = root.is_object() ? root.find("Prizes") : root.end();
    if (root.is_discarded() || !root.is_object() || prizes == root.end() || !prizes->is_array() ||
        prizes->empty() || prizes->size() > MaxListEntries) {
        Problem(path,
                "must be { \"Prizes\": [ { \"Resources\": [ { \"Id\": text, \"Value\": number } ] }, ... ] "
                "}; the prize wheel has no prizes");
        return nullptr;
    }
    auto config = std::make_shared<ResourcesPrizesConfig>();
    for (const auto& p : *prizes) {
        auto resources = p.is_object() ? p.find("Resources") : p.end();
        if (resources == p.end() || !resources->is_array() || resources->empty() ||
            resources->size() > MaxListEntries) {
            Problem(path, "a prize needs a non-empty \"Resources\" list; the prize wheel has no prizes");
            return nullptr;
        }
        ResourcePrizeConfig prize;
        for (const auto& r : *resources) {
            auto id = r.is_object() ? r.find("Id") : r.end();
            auto value = r.is_object() ? r.find("Value") : r.end();
            if (id == r.end() || !id->is_string() || value == r.end() || !value->is_number() ||
                !std::isfinite(value->get<double>())) {
                Problem(path,
                        "a prize resource needs \"Id\" (text) and \"Value\" (number); the prize wheel has no "
                        "prizes");
                return nullptr;
            }
            prize.Resources.push_back(ResourceData{id->get<std::string>(), value->get<double>()});
        }
        config->Prizes.push_back(std::move(prize));
    }
    return config;
}

// "BoardPlates": [ { "Board": grid file, "Plate": picture }, ... ]; an entry that does not read is
// skipped with a log line (boards of its outline are then drawn without a plate).
std::vector<BoardPlateConfig> ReadBoardPlates(const Json& list,
                                              const MirrunGameConfigJson::ResourceReader& read,
                                              std::string_view source) {
    std::vector<BoardPlateConfig> plates;
    if (!list.is_array() || list.size() > MaxListEntries) {
        Problem(source, "\"BoardPlates\" is not a list; no board plates");
        return plates;
    }
    for (const auto& entry : list) {
        auto board = entry.is_object() ? entry.find("Board") : entry.end();
        auto plate = entry.is_object() ? entry.find("Plate") : entry.end();
        if (board == entry.end() || plate == entry.end() || !board->is_string() || !plate->is_string()) {
            Problem(source,
                    "an entry of \"BoardPlates\" needs the texts \"Board\" and \"Plate\"; entry skipped");
            continue;
        }
        const std::string path = board->get<std::string>();
        std::optional<HexBoardConfig> grid;
        if (auto t = read(path)) grid = BoardConfigJson::Parse(*t, path);
        if (!grid) {
            Problem(source, "board plate grid '" + path + "' is missing or unreadable; entry skipped");
            continue;
        }
        plates.push_back(BoardPlateConfig{grid->GetIndexesForNames({std::string(BoardConfig::FillName),
                                                                    std::string(BoardConfig::TestName)}),
                                          plate->get<std::string>()});
    }
    return plates;
}

}  // namespace

std::shared_ptr<MirrunGameConfig> MirrunGameConfigJson::MakeDefault() {
    auto config = std::make_shared<MirrunGameConfig>();
    config->_board = HexGrids::MakeHexagonBoard(5);
    config->_figures = HexGrids::StandardFigureShapes();
    for (const char* colour : kCellColours)
        config->_cellSprites.push_back(std::string("pictures/cell_") + colour + ".png");
    config->_cellTargetSprite = "pictures/cell_target.png";
    for (int32_t id = 0; id < 5; ++id)
        config->_targets.push_back(TargetConfig{id, "pictures/target_" + std::to_string(id) + ".png"});
    return config;
}

std::shared_ptr<MirrunGameConfig> MirrunGameConfigJson::Load(std::string_view path) {
    std::optional<std::string> text = engine::TextResources::Load(path);
    if (!text) {
        Problem(path, "missing; using the built-in configuration");
        return MakeDefault();
    }
    return Parse(*text, path);
}

std::shared_ptr<MirrunGameConfig> MirrunGameConfigJson::Parse(std::string_view text, std::string_view source,
                                                              const ResourceReader& readArg) {
    ResourceReader read =
        readArg ? readArg : [](std::string_view p) { return engine::TextResources::Load(p); };
    std::shared_ptr<MirrunGameConfig> config = MakeDefault();

    Json root = engine::HoldsNulByte(text) ? Json(Json::value_t::discarded)
                                           : Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Problem(source, "not a JSON object; using the built-in configuration");
        return config;
    }

    static const char* const known[] = {"CountFiguresInPocket",
                                        "Board",
                                        "Figures",
                                        "CellSprites",
                                        "CellTargetSprite",
                                        "Targets",
                                        "Levels",
                                        "Orders",
                                        "Tutorial",
                                        "Difficults",
                                        "Hints",
                                        "Prizes",
                                        "BoardPlates"};
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            engine::Log::Warning(
                engine::Format("MirrunGameConfig: {0}: unknown member '{1}' ignored", source, it.key()));
            break;
        }
    }

    if (auto it = root.find("CountFiguresInPocket"); it != root.end()) {
        if (it->is_number_integer() && it->get<int64_t>() >= 1 &&
            it->get<int64_t>() <= MirrunGameConfig::MaxCountFiguresInPocket)
            config->_countFiguresInPocket = it->get<int32_t>();
        else
            Problem(source,
                    engine::Format("\"CountFiguresInPocket\" must be an integer from 1 to {0}; using {1}",
                                   MirrunGameConfig::MaxCountFiguresInPocket, config->_countFiguresInPocket));
    }

    if (auto path = ReadString(root, "Board", source)) {
        std::optional<HexBoardConfig> board;
        if (auto t = read(*path)) board = BoardConfigJson::Parse(*t, *path);
        if (board && !board
                          ->GetIndexesForNames(
                              {std::string(BoardConfig::FillName), std::string(BoardConfig::TestName)})
                          .empty())
            config->_board = std::move(*board);
        else
            Problem(source,
                    "board '" + *path + "' is missing, unreadable or has no cells; using the side-5 hexagon");
    }

    if (auto path = ReadString(root, "Figures", source)) {
        std::optional<std::vector<HexBoardConfig>> figures;
        if (auto t = read(*path)) figures = BoardConfigJson::ParseList(*t, *path);
        bool usable = figures && !figures->empty();
        if (usable)
            for (const auto& f : *figures)
                usable = usable && !f.GetIndexesForName(BoardConfig::FillName).empty();
        if (usable)
            config->_figures = std::move(*figures);
        else
            Problem(source, "figures '" + *path +
                                "' are missing, unreadable, empty or hold a shape without cells; using the "
                                "standard shapes");
    }

    if (auto it = root.find("CellSprites"); it != root.end()) {
        std::vector<std::string> sprites;
        bool ok = it->is_array() && !it->empty() && it->size() <= MaxListEntries;
        if (ok)
            for (const auto& s : *it) {
                if (!s.is_string()) {
                    ok = false;
                    break;
                }
                sprites.push_back(s.get<std::string>());
            }
        if (ok)
            config->_cellSprites = std::move(sprites);
        else
            Problem(source, "\"CellSprites\" must be a non-empty list of texts; using the built-in pictures");
    }

    if (auto s = ReadString(root, "CellTargetSprite", source)) config->_cellTargetSprite = *s;

    if (auto it = root.find("Targets"); it != root.end()) {
        std::vector<TargetConfig> targets;
        bool ok = it->is_array() && it->size() <= MaxListEntries;
        if (ok)
            for (const auto& t : *it) {
                auto id = t.is_object() ? t.find("Id") : t.end();
                auto icon = t.is_object() ? t.find("Icon") : t.end();
                if (!t.is_object() || id == t.end() || !id->is_number_integer() ||
                    id->get<int64_t>() < INT32_MIN || id->get<int64_t>() > INT32_MAX ||
                    (icon != t.end() && !icon->is_string())) {
                    ok = false;
                    break;
                }
                targets.push_back(TargetConfig{id->get<int32_t>(),
                                               icon != t.end() ? icon->get<std::string>() : std::string()});
            }
        if (ok)
            config->_targets = std::move(targets);
        else
            Problem(source,
                    "\"Targets\" must be a list of { \"Id\": integer, \"Icon\": text }; using the built-in "
                    "targets");
    }

    if (auto it = root.find("BoardPlates"); it != root.end())
        config->_boardPlates = ReadBoardPlates(*it, read, source);

    if (auto path = ReadString(root, "Levels", source))
        config->LevelsTextAsset = ReadAsset(*path, read, source);

    if (auto it = root.find("Orders"); it != root.end()) {
        if (!it->is_array() || it->size() > MaxListEntries) {
            Problem(source, "\"Orders\" is not a list; no orders");
        } else {
            for (const auto& o : *it) {
                auto type = o.is_object() ? o.find("Type") : o.end();
                auto asset = o.is_object() ? o.find("Asset") : o.end();
                OrderAssetConfig order;
                if (!o.is_object() || type == o.end() || asset == o.end() || !asset->is_string() ||
                    !(type->is_string()
                          ? TryParseOrderAssetType(type->get<std::string>(), order.Type)
                          : (type->is_number_integer() &&
                             TryParseOrderAssetType(std::to_string(type->get<int64_t>()), order.Type)))) {
                    Problem(source,
                            "an entry of \"Orders\" needs \"Type\" (Levels, Daily or Infinity) and "
                            "\"Asset\"; entry skipped");
                    continue;
                }
                order.Asset = ReadAsset(asset->get<std::string>(), read, source);
                config->OrdersAssets.push_back(std::move(order));
            }
        }
    }

    if (auto it = root.find("Tutorial"); it != root.end()) {
        auto tutorial = std::make_shared<TutorialConfig>();
        auto steps = it->is_object() ? it->find("Steps") : it->end();
        bool ok =
            it->is_object() && steps != it->end() && steps->is_array() && steps->size() <= MaxListEntries;
        if (ok)
            for (const auto& s : *steps) {
                if (!s.is_object()) {
                    ok = false;
                    break;
                }
                TutorialStep step;
                if (auto i = s.find("Image"); i != s.end() && i->is_string())
                    step.Image = i->get<std::string>();
                if (auto t = s.find("Text"); t != s.end() && t->is_string())
                    step.Text = t->get<std::string>();
                tutorial->Steps.push_back(std::move(step));
            }
        if (ok)
            config->CustomConfigs.push_back(std::move(tutorial));
        else
            Problem(source, "\"Tutorial\" must be { \"Steps\": [ ... ] }; no tutorial");
    }

    if (auto it = root.find("Difficults"); it != root.end()) {
        auto difficults = std::make_shared<DifficultsConfig>();
        bool ok = it->is_array() && it->size() <= MaxListEntries;
        if (ok)
            for (const auto& d : *it) {
                auto number = d.is_object() ? d.find("Number") : d.end();
                if (!d.is_object() || number == d.end() || !number->is_number_integer() ||
                    number->get<int64_t>() < INT32_MIN || number->get<int64_t>() > INT32_MAX) {
                    ok = false;
                    break;
                }
                DifficultConfig c;
                c.Number = number->get<int32_t>();
                if (auto t = d.find("Title"); t != d.end() && t->is_string()) c.Title = t->get<std::string>();
                difficults->Difficults.push_back(std::move(c));
            }
        if (ok)
            config->CustomConfigs.push_back(std::move(difficults));
        else
            Problem(
                source,
                "\"Difficults\" must be a list of { \"Number\": integer, \"Title\": text }; no difficulties");
    }

    if (auto it = root.find("Hints"); it != root.end()) {
        std::vector<std::shared_ptr<HintSO>> hints;
        bool ok = it->is_array() && it->size() <= MaxListEntries;
        auto readText = [](const Json& o, const char* key, std::string& out) {
            auto m = o.find(key);
            if (m == o.end()) return true;
            if (!m->is_string()) return false;
            out = m->get<std::string>();
            return true;
        };
        auto integer = [](const Json& o, const char* key, int32_t& out) {
            auto m = o.find(key);
            if (m == o.end()) return true;
            if (!m->is_number_integer() || m->get<int64_t>() < 0 || m->get<int64_t>() > INT32_MAX)
                return false;
            out = m->get<int32_t>();
            return true;
        };
        if (ok)
            for (const auto& h : *it) {
                auto hint = std::make_shared<HintSO>();
                std::string priceType = "Coins";
                ok = h.is_object() && readText(h, "ResourceId", hint->ResourceId) &&
                     readText(h, "Icon", hint->Icon) && integer(h, "Price", hint->Price) &&
                     integer(h, "CountInOneGame", hint->CountInOneGame) &&
                     readText(h, "LogicClass", hint->LogicClass) && readText(h, "PriceType", priceType) &&
                     (priceType == "Coins" || priceType == "Ad");
                if (!ok) break;
                hint->PriceType = priceType == "Ad" ? HintPriceType::Ad : HintPriceType::Coins;
                if (auto prize = h.find("Prize"); prize != h.end()) {
                    ResourcePrizeConfig prizeConfig;
                    ok = prize->is_array() && prize->size() <= MaxListEntries;
                    if (ok)
                        for (const auto& r : *prize) {
                            auto id = r.is_object() ? r.find("Id") : r.end();
                            auto value = r.is_object() ? r.find("Value") : r.end();
                            if (!r.is_object() || id == r.end() || !id->is_string() || value == r.end() ||
                                !value->is_number()) {
                                ok = false;
                                break;
                            }
                            prizeConfig.Resources.push_back(
                                ResourceData{id->get<std::string>(), value->get<double>()});
                        }
                    if (!ok) break;
                    hint->resourcePrizeConfig = std::move(prizeConfig);
                }
                hints.push_back(std::move(hint));
            }
        if (ok)
            config->Hints = std::move(hints);
        else
            Problem(source,
                    "\"Hints\" must be a list of hint records (ResourceId, Icon, Price, CountInOneGame, "
                    "LogicClass, PriceType Coins or Ad, Prize); no hints");
    }

    if (auto path = ReadString(root, "Prizes", source)) {
        if (auto prizes = ReadPrizes(*path, read, source)) config->CustomConfigs.push_back(std::move(prizes));
    }

    return config;
}

}  // namespace tavik::mirrun
