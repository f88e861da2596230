/*
 * Builds the puzzle configuration from JSON text, starting from a complete built-in one and
 * replacing or extending it with what the text supplies. Load fetches the file and hands it to
 * Parse, which walks the kMembers table and calls a reader for each member that is present and not
 * null. A reader signals a bad value by throwing an nlohmann exception; Parse catches it, logs the
 * member's refusal text and goes on with the next member. Readers that need further files fetch
 * them through the Reading passed along, so one ResourceReader serves the whole parse.
 */
#include "mirrun/round/MirrunGameConfigJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/config/ConfigLoaderJson.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"
#include "mirrun/rules/BoardConfigJson.h"
#include "mirrun/rules/HexGrids.h"

namespace tavik::mirrun {

namespace {

using Json = nlohmann::ordered_json;
using configjson::ReadListMember;
using configjson::ReadMember;
using configjson::RequireMember;

// Passed to each ReadListMember call in this file, nested lists included, so it applies per list
// and not to the file as a whole.
constexpr size_t MaxListEntries = 1024;

// MakeDefault turns each name into a path, "red" into "pictures/cell_red.png". The order matters,
// since GetCellSprite picks by position: index 0 is red and index 7 is pink.
const char* const kCellColours[] = {"red", "orange", "yellow", "green", "teal", "blue", "purple", "pink"};
// This list is shorter than the usual one, so the two wrap at different points: index 6 is purple
// in the usual look, but 6 modulo 6 gives cb_vermilion here.
const char* const kColorBlindCellColours[] = {"cb_vermilion", "cb_yellow",   "cb_green",
                                              "cb_mauve",     "cb_lavender", "cb_mint"};

void Problem(std::string_view source, const std::string& what) {
    engine::Log::Error(engine::Format("MirrunGameConfig: {0}: {1}", source, what));
}

// What a member reader needs besides its value: where the text came from (for log lines) and how
// to fetch the files it names.
struct Reading {
    // Both members only refer to data held by Parse or its caller, so a Reading must not be kept
    // after that call returns.
    std::string_view source;
    const MirrunGameConfigJson::ResourceReader& read;
};

// An unreadable file becomes a log line and nullopt, not an exception, so the member's refusal
// text is not logged on top. The content is kept unparsed, next to its path.
std::optional<TextAsset> ReadAsset(const std::string& path, const Reading& reading) {
    std::optional<std::string> text = reading.read(path);
    if (!text) {
        Problem(reading.source, "cannot read '" + path + "'");
        return std::nullopt;
    }
    return TextAsset{path, std::move(*text)};
}

// Entries of the records below are mapped like every configuration record: ReadMember for a
// member that may be left out, RequireMember for one the entry cannot do without; a value of the
// wrong kind throws nlohmann's exceptions, which refuse the member (see kMembers).

void ReadResource(const Json& j, ResourceData& v) {
    RequireMember(j, "Id", v.Id);
    RequireMember(j, "Value", v.Value);
    // The check throws nlohmann's own exception type because the handlers in this file catch
    // Json::exception and nothing else; another type would pass through Parse to its caller.
    if (!std::isfinite(v.Value))
        throw Json::out_of_range::create(406, "a resource Value must be a finite number", &j);
}

void ReadTarget(const Json& j, TargetConfig& v) {
    RequireMember(j, "Id", v.Id);
    ReadMember(j, "Icon", v.Icon);
}

void ReadTutorialStep(const Json& j, TutorialStep& v) {
    ReadMember(j, "Image", v.Image);
    ReadMember(j, "Text", v.Text);
}

void ReadDifficult(const Json& j, DifficultConfig& v) {
    RequireMember(j, "Number", v.Number);
    ReadMember(j, "Title", v.Title);
}

// A count of the hint record: a 32-bit integer that is not negative.
void ReadCount(const Json& j, const char* name, int32_t& out) {
    // An absent member leaves the caller's default in place, and the check below then runs on that
    // default.
    ReadMember(j, name, out);
    if (out < 0) throw Json::out_of_range::create(406, std::string(name) + " must not be negative", &j);
}

// The hint is built in a local object and handed to `out` as the last step, so an exception on the
// way leaves `out` as it was.
void ReadHint(const Json& j, std::shared_ptr<HintSO>& out) {
    auto hint = std::make_shared<HintSO>();
    ReadMember(j, "ResourceId", hint->ResourceId);
    ReadMember(j, "Icon", hint->Icon);
    ReadCount(j, "Price", hint->Price);
    ReadCount(j, "CountInOneGame", hint->CountInOneGame);
    ReadMember(j, "LogicClass", hint->LogicClass);
    // The text starts as "Coins", so a hint without PriceType is paid in coins. The comparison is
    // exact: "ad" in lower case is refused.
    std::string priceType = "Coins";
    ReadMember(j, "PriceType", priceType);
    if (priceType != "Coins" && priceType != "Ad")
        throw Json::out_of_range::create(406, "PriceType must be Coins or Ad", &j);
    hint->PriceType = priceType == "Ad" ? HintPriceType::Ad : HintPriceType::Coins;
    // Without a Prize the field keeps its HintSO default, while an empty list assigns a prize
    // config that holds no resources.
    if (auto prize = j.find("Prize"); prize != j.end() && !prize->is_null()) {
        ResourcePrizeConfig config;
        ReadListMember(j, "Prize", MaxListEntries, config.Resources, ReadResource);
        hint->resourcePrizeConfig = std::move(config);
    }
    out = std::move(hint);
}

// The members of the file. Each reader maps its member's value onto the configuration; when the
// value has the wrong shape (an exception of nlohmann's, thrown by the readers above or by a
// check of the reader's own) the member keeps its built-in value and `refused` is logged. A
// reader that reads a named file logs its own line when the file is unusable. A reader changes
// the configuration only once its whole value has been read, so a refused member leaves nothing
// half-read behind.
struct MemberReader {
    const char* name;
    void (*read)(const Json& root, const Reading& reading, MirrunGameConfig& config);
    std::string refused;
};

// Used by the members whose value is a path or a picture; it covers the wrong kind of value only,
// as trouble with the named file is logged by the readers themselves.
std::string NotAText(const char* name) {
    return std::string("\"") + name + "\" is not a text; using the built-in value";
}

// A member holding a text (a path or a picture); nothing when it is absent or null.
std::optional<std::string> ReadText(const Json& root, const char* name) {
    // Absent and null are tested first so that they come back as nullopt and not as an empty text.
    // A value of another kind makes ReadMember throw, which refuses the member.
    auto it = root.find(name);
    if (it == root.end() || it->is_null()) return std::nullopt;
    std::string text;
    ReadMember(root, name, text);
    return text;
}

void ReadCountFiguresInPocket(const Json& root, const Reading&, MirrunGameConfig& config) {
    // Reading into a local copy keeps the built-in count when the check below throws: 0 or 17 is
    // refused, 1 and 16 are accepted. The value is refused here, not clamped as the getter does,
    // so that the mistake reaches the log.
    int32_t count = config._countFiguresInPocket;
    ReadMember(root, "CountFiguresInPocket", count);
    if (count < 1 || count > MirrunGameConfig::MaxCountFiguresInPocket)
        throw Json::out_of_range::create(406, "CountFiguresInPocket is out of range", &root);
    config._countFiguresInPocket = count;
}

void ReadBoard(const Json& root, const Reading& reading, MirrunGameConfig& config) {
    const std::optional<std::string> path = ReadText(root, "Board");
    if (!path) return;
    std::optional<HexBoardConfig> board;
    // `board` stays empty both when the file cannot be read and when its text does not parse, so
    // one test and one log line cover the two cases.
    if (auto t = reading.read(*path)) board = BoardConfigJson::Parse(*t, *path);
    // A grid without a single "fill" or "test" cell is turned down as well, since it would replace
    // the built-in board with one that has no cells. Either kind of cell is enough.
    if (board &&
        !board->GetIndexesForNames({std::string(BoardConfig::FillName), std::string(BoardConfig::TestName)})
             .empty())
        config._board = std::move(*board);
    else
        Problem(reading.source,
                "board '" + *path + "' is missing, unreadable or has no cells; using the side-5 hexagon");
}

void ReadFigures(const Json& root, const Reading& reading, MirrunGameConfig& config) {
    const std::optional<std::string> path = ReadText(root, "Figures");
    if (!path) return;
    std::optional<std::vector<HexBoardConfig>> figures;
    if (auto t = reading.read(*path)) figures = BoardConfigJson::ParseList(*t, *path);
    bool usable = figures && !figures->empty();
    // One shape without a "fill" cell refuses the whole list, so the standard shapes are kept
    // complete and never mixed with those of the file. "test" cells do not count here, unlike for
    // the board.
    if (usable)
        for (const auto& f : *figures) usable = usable && !f.GetIndexesForName(BoardConfig::FillName).empty();
    if (usable)
        config._figures = std::move(*figures);
    else
        Problem(reading.source, "figures '" + *path +
                                    "' are missing, unreadable, empty or hold a shape without cells; using "
                                    "the standard shapes");
}

void ReadCellSprites(const Json& root, const Reading&, MirrunGameConfig& config) {
    std::vector<std::string> sprites;
    ReadListMember(root, "CellSprites", MaxListEntries, sprites,
                   [](const Json& j, std::string& out) { j.get_to(out); });
    // With an empty list GetCellSprite would return "" for each index, so the built-in pictures
    // are kept instead.
    if (sprites.empty()) throw Json::out_of_range::create(406, "CellSprites must not be empty", &root);
    config._cellSprites = std::move(sprites);
}

void ReadColorBlindCellSprites(const Json& root, const Reading&, MirrunGameConfig& config) {
    std::vector<std::string> sprites;
    ReadListMember(root, "ColorBlindCellSprites", MaxListEntries, sprites,
                   [](const Json& j, std::string& out) { j.get_to(out); });
    // An empty list is accepted here on purpose of the lookup: it replaces the built-in
    // colour-blind pictures, and CellSprites then falls back to the usual ones. A file that sets
    // only CellSprites still keeps the built-in colour-blind list.
    config._colorBlindCellSprites = std::move(sprites);
}

void ReadCellTargetSprite(const Json& root, const Reading&, MirrunGameConfig& config) {
    if (auto sprite = ReadText(root, "CellTargetSprite")) config._cellTargetSprite = std::move(*sprite);
}

void ReadTargets(const Json& root, const Reading&, MirrunGameConfig& config) {
    ReadListMember(root, "Targets", MaxListEntries, config._targets, ReadTarget);
}

void ReadLevels(const Json& root, const Reading& reading, MirrunGameConfig& config) {
    // When the file cannot be read, ReadAsset has logged it and the asset is set to nullopt.
    if (auto path = ReadText(root, "Levels")) config.LevelsTextAsset = ReadAsset(*path, reading);
}

// An order entry: "Type" by name or number and the "Asset" file. A bad entry is skipped alone.
void ReadOrders(const Json& root, const Reading& reading, MirrunGameConfig& config) {
    // The entries are first copied as raw JSON, because an exception inside ReadListMember would
    // refuse the whole list; decoding them one by one below lets a bad entry be skipped alone.
    std::vector<Json> entries;
    ReadListMember(root, "Orders", MaxListEntries, entries, [](const Json& j, Json& out) { out = j; });
    for (const Json& entry : entries) {
        OrderAssetConfig order;
        std::string asset;
        try {
            // Type is taken as raw JSON since it may be a number or a name. An integer 1 becomes
            // the text "1", so both forms go through TryParseOrderAssetType; a fraction such as
            // 1.5 is no integer, and get<std::string> throws on it.
            Json type;
            RequireMember(entry, "Type", type);
            RequireMember(entry, "Asset", asset);
            const std::string name =
                type.is_number_integer() ? std::to_string(type.get<int64_t>()) : type.get<std::string>();
            if (!TryParseOrderAssetType(name, order.Type))
                throw Json::out_of_range::create(406, "unknown order Type", &entry);
        } catch (const Json::exception&) {
            Problem(reading.source,
                    "an entry of \"Orders\" needs \"Type\" (Levels, Daily or Infinity) and \"Asset\"; entry "
                    "skipped");
            continue;
        }
        // The order is added even when its file cannot be read; its Asset is then nullopt.
        order.Asset = ReadAsset(asset, reading);
        config.OrdersAssets.push_back(std::move(order));
    }
}

void ReadTutorial(const Json& root, const Reading&, MirrunGameConfig& config) {
    // The iterator is used without a check against end(), which holds because Parse calls a reader
    // only for a member that is present and not null.
    auto it = root.find("Tutorial");
    // In nlohmann's library contains() is false for anything but an object, so a Tutorial given as
    // a text or a list ends in this exception too.
    if (!it->contains("Steps")) throw Json::out_of_range::create(403, "Tutorial needs Steps", &*it);
    auto tutorial = std::make_shared<TutorialConfig>();
    ReadListMember(*it, "Steps", MaxListEntries, tutorial->Steps, ReadTutorialStep);
    config.CustomConfigs.push_back(std::move(tutorial));
}

void ReadDifficults(const Json& root, const Reading&, MirrunGameConfig& config) {
    // The list is filled before the object joins CustomConfigs, so a refused member adds no empty
    // difficulties config.
    auto difficults = std::make_shared<DifficultsConfig>();
    ReadListMember(root, "Difficults", MaxListEntries, difficults->Difficults, ReadDifficult);
    config.CustomConfigs.push_back(std::move(difficults));
}

void ReadHints(const Json& root, const Reading&, MirrunGameConfig& config) {
    ReadListMember(root, "Hints", MaxListEntries, config.Hints, ReadHint);
}

// The prize wheel's list from its own file: every entry needs at least one resource with a text id
// and a finite amount; anything else leaves the wheel without prizes (logged).
void ReadPrizes(const Json& root, const Reading& reading, MirrunGameConfig& config) {
    const std::optional<std::string> path = ReadText(root, "Prizes");
    if (!path) return;
    std::optional<std::string> text = reading.read(*path);
    if (!text) {
        Problem(reading.source, "cannot read the prizes '" + *path + "'; the prize wheel has no prizes");
        return;
    }
    // Guards against NUL bytes in the same way as Parse does for the main text.
    const Json file = engine::HoldsNulByte(*text) ? Json(Json::value_t::discarded)
                                                  : Json::parse(text->begin(), text->end(), nullptr, false);
    auto prizes = std::make_shared<ResourcesPrizesConfig>();
    // The exceptions are caught here and not left to Parse, whose refusal text for this member
    // speaks of a path that is not a text, while the fault here lies in the content of the named
    // file.
    try {
        if (file.is_discarded() || !file.contains("Prizes"))
            throw Json::out_of_range::create(403, "Prizes is required", &file);
        ReadListMember(file, "Prizes", MaxListEntries, prizes->Prizes,
                       [](const Json& j, ResourcePrizeConfig& out) {
                           if (!j.contains("Resources"))
                               throw Json::out_of_range::create(403, "Resources is required", &j);
                           ReadListMember(j, "Resources", MaxListEntries, out.Resources, ReadResource);
                           // One prize without resources throws out of the outer ReadListMember as
                           // well, so a single bad entry drops the whole list and not just that
                           // prize.
                           if (out.Resources.empty())
                               throw Json::out_of_range::create(406, "Resources is empty", &j);
                       });
        if (prizes->Prizes.empty()) throw Json::out_of_range::create(406, "Prizes is empty", &file);
    } catch (const Json::exception&) {
        // The prize file itself is given as the source, so the log line points at the file to
        // correct and not at the configuration naming it.
        Problem(*path,
                "must be { \"Prizes\": [ { \"Resources\": [ { \"Id\": text, \"Value\": number } ] }, ... ] "
                "}; the prize wheel has no prizes");
        return;
    }
    config.CustomConfigs.push_back(std::move(prizes));
}

// "BoardPlates": [ { "Board": grid file, "Plate": picture }, ... ]. An entry whose grid does not
// read is skipped alone with a log line (boards of its outline are then drawn without a plate).
void ReadBoardPlates(const Json& root, const Reading& reading, MirrunGameConfig& config) {
    // Raw copies again, as in ReadOrders, so that each entry can fail on its own.
    std::vector<Json> entries;
    ReadListMember(root, "BoardPlates", MaxListEntries, entries, [](const Json& j, Json& out) { out = j; });
    std::vector<BoardPlateConfig> plates;
    for (const Json& entry : entries) {
        std::string board;
        std::string plate;
        try {
            RequireMember(entry, "Board", board);
            RequireMember(entry, "Plate", plate);
        } catch (const Json::exception&) {
            Problem(reading.source,
                    "an entry of \"BoardPlates\" needs the texts \"Board\" and \"Plate\"; entry skipped");
            continue;
        }
        std::optional<HexBoardConfig> grid;
        if (auto t = reading.read(board)) grid = BoardConfigJson::Parse(*t, board);
        if (!grid) {
            Problem(reading.source,
                    "board plate grid '" + board + "' is missing or unreadable; entry skipped");
            continue;
        }
        // The cells are gathered with the same two names that ReadBoard accepts. GetBoardPlate
        // compares the outline as a vector, so the order of the cells counts as well as their
        // positions, and of two entries with equal outlines the earlier one is used.
        plates.push_back(BoardPlateConfig{grid->GetIndexesForNames({std::string(BoardConfig::FillName),
                                                                    std::string(BoardConfig::TestName)}),
                                          std::move(plate)});
    }
    // Replaces the list in one step after the loop; if all entries were skipped it becomes empty.
    config._boardPlates = std::move(plates);
}

// Parse runs the readers in the order of this table, not of the file. Tutorial, Difficults and
// Prizes each append to CustomConfigs, so they land there in this order even if the file lists
// Prizes first. The names serve twice, for finding a member and for telling unknown ones, so a new
// member needs a row here or it is warned about and ignored.
const MemberReader kMembers[] = {
    {"CountFiguresInPocket", ReadCountFiguresInPocket,
     engine::Format("\"CountFiguresInPocket\" must be an integer from 1 to {0}; using {1}",
                    MirrunGameConfig::MaxCountFiguresInPocket,
                    MirrunGameConfig::DefaultCountFiguresInPocket)},
    {"Board", ReadBoard, NotAText("Board")},
    {"Figures", ReadFigures, NotAText("Figures")},
    {"CellSprites", ReadCellSprites,
     "\"CellSprites\" must be a non-empty list of texts; using the built-in pictures"},
    {"ColorBlindCellSprites", ReadColorBlindCellSprites,
     "\"ColorBlindCellSprites\" must be a list of texts; the colour-blind look keeps the usual pictures"},
    {"CellTargetSprite", ReadCellTargetSprite, NotAText("CellTargetSprite")},
    {"Targets", ReadTargets,
     "\"Targets\" must be a list of { \"Id\": integer, \"Icon\": text }; using the built-in targets"},
    {"Levels", ReadLevels, NotAText("Levels")},
    {"Orders", ReadOrders, "\"Orders\" is not a list; no orders"},
    {"Tutorial", ReadTutorial, "\"Tutorial\" must be { \"Steps\": [ ... ] }; no tutorial"},
    {"Difficults", ReadDifficults,
     "\"Difficults\" must be a list of { \"Number\": integer, \"Title\": text }; no difficulties"},
    {"Hints", ReadHints,
     "\"Hints\" must be a list of hint records (ResourceId, Icon, Price, CountInOneGame, LogicClass, "
     "PriceType "
     "Coins or Ad, Prize); no hints"},
    {"Prizes", ReadPrizes, NotAText("Prizes")},
    {"BoardPlates", ReadBoardPlates,
     "\"BoardPlates\" must be a list of { \"Board\": text, \"Plate\": text }; no board plates"},
};

}  // namespace

std::shared_ptr<MirrunGameConfig> MirrunGameConfigJson::MakeDefault() {
    // Each call makes a new object, because Parse goes on to write into the one it receives.
    auto config = std::make_shared<MirrunGameConfig>();
    config->_board = HexGrids::MakeHexagonBoard(5);
    config->_figures = HexGrids::StandardFigureShapes();
    for (const char* colour : kCellColours)
        config->_cellSprites.push_back(std::string("pictures/cell_") + colour + ".png");
    for (const char* colour : kColorBlindCellColours)
        config->_colorBlindCellSprites.push_back(std::string("pictures/cell_") + colour + ".png");
    config->_cellTargetSprite = "pictures/cell_target.png";
    // The ids run from 0 to 4 and match the number in the picture name: id 3 has
    // "pictures/target_3.png".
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
    // No reader is passed on, so the files named in the configuration come from TextResources, as
    // this one did.
    return Parse(*text, path);
}

std::shared_ptr<MirrunGameConfig> MirrunGameConfigJson::Parse(std::string_view text, std::string_view source,
                                                              const ResourceReader& readArg) {
    // A local copy that lives until Parse returns; `reading` below keeps a reference to it.
    const ResourceReader read =
        readArg ? readArg : [](std::string_view p) { return engine::TextResources::Load(p); };
    std::shared_ptr<MirrunGameConfig> config = MakeDefault();

    // nlohmann's lexer takes a NUL byte for the end of the input, so whatever follows one would be
    // dropped unnoticed; such a text is treated as unparsable instead. The last argument turns
    // exceptions off, so a syntax error gives a discarded value and not a throw.
    const Json root = engine::HoldsNulByte(text) ? Json(Json::value_t::discarded)
                                                 : Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Problem(source, "not a JSON object; using the built-in configuration");
        return config;
    }

    // This pass only logs and has no effect on what is read. Because ordered_json keeps the order
    // of the file, the member named in the warning is the first unknown one there.
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool known = false;
        for (const MemberReader& member : kMembers) known = known || it.key() == member.name;
        if (!known) {
            engine::Log::Warning(engine::Format("MirrunGameConfig: {0}: unknown member '{1}' ignored", source,
                                                engine::LogValue(it.key())));
            // Stopping after the first unknown member keeps it to one warning however many there
            // are.
            break;
        }
    }

    const Reading reading{source, read};
    for (const MemberReader& member : kMembers) {
        // An absent or null member keeps its built-in value, as in every configuration record.
        if (auto it = root.find(member.name); it == root.end() || it->is_null()) continue;
        // The try block sits inside the loop so that one refused member does not stop those after
        // it from being read.
        try {
            member.read(root, reading, *config);
        } catch (const Json::exception&) {
            Problem(source, member.refused);
        }
    }
    return config;
}

}  // namespace tavik::mirrun
