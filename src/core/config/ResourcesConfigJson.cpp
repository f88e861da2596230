// The JSON form of the resource records declared in core/persistence/UserData.h: the authored
// resources and prize configurations.
#include <nlohmann/json.hpp>

#include "core/config/ConfigLoaderJson.h"
#include "core/persistence/UserData.h"

namespace tavik {

using configjson::ReadMember;
using Json = nlohmann::ordered_json;

// The JSON library finds these overloads by argument-dependent lookup, so they must stay in the
// records' own namespace. Each key is spelled once for writing and once for reading; change both
// together.
void to_json(Json& j, const ResourceData& v) { j = Json{{"Id", v.Id}, {"Value", v.Value}}; }
void from_json(const Json& j, ResourceData& v) {
    ReadMember(j, "Id", v.Id);
    ReadMember(j, "Value", v.Value);
}

namespace {
// The numeric and the text resource entries share their stored form; only the default's kind differs.
template <typename Config>
void ConfigToJson(Json& j, const Config& v) {
    j = Json{{"Id", v.Id}, {"Sprite", v.Sprite}, {"DefaultValue", v.DefaultValue}};
}
template <typename Config>
void ConfigFromJson(const Json& j, Config& v) {
    ReadMember(j, "Id", v.Id);
    ReadMember(j, "Sprite", v.Sprite);
    ReadMember(j, "DefaultValue", v.DefaultValue);
}
}  // namespace

// Plain overloads for each record type keep the shared templates out of the library's lookup,
// where a template named to_json would be a candidate for other types too.
void to_json(Json& j, const ResourceConfigDouble& v) { ConfigToJson(j, v); }
void from_json(const Json& j, ResourceConfigDouble& v) { ConfigFromJson(j, v); }
void to_json(Json& j, const ResourceConfigString& v) { ConfigToJson(j, v); }
void from_json(const Json& j, ResourceConfigString& v) { ConfigFromJson(j, v); }

// Separate keys tell the reader which kind of DefaultValue the entries hold, so no entry stores
// its type.
void to_json(Json& j, const ResourcesConfig& v) {
    j = Json{{"ResourcesDouble", v.ResourcesDouble}, {"ResourcesString", v.ResourcesString}};
}
void from_json(const Json& j, ResourcesConfig& v) {
    ReadMember(j, "ResourcesDouble", v.ResourcesDouble);
    ReadMember(j, "ResourcesString", v.ResourcesString);
}

// The double braces matter: a list holding one key and value pair gives an object, while single
// braces would give a two-element array without a "Resources" member.
void to_json(Json& j, const ResourcePrizeConfig& v) { j = Json{{"Resources", v.Resources}}; }
void from_json(const Json& j, ResourcePrizeConfig& v) { ReadMember(j, "Resources", v.Resources); }

void to_json(Json& j, const ResourcesPrizesConfig& v) { j = Json{{"Prizes", v.Prizes}}; }
void from_json(const Json& j, ResourcesPrizesConfig& v) { ReadMember(j, "Prizes", v.Prizes); }

}  // namespace tavik
