/*
 * Supplies ConfigLoader's reading of configuration text, the JSON readers for companies and
 * colours, and the compiled forms of Load for the configuration types. The readers separate two
 * kinds of bad input: an unknown company is logged and replaced by Unknown, while a value of the
 * wrong kind throws.
 */
#include "core/config/ConfigLoader.h"

#include <cstdint>

#include "core/config/AdvancedAppData.h"
#include "core/config/ConfigLoaderJson.h"
#include "core/config/PrivacyPolicyConfig.h"
#include "core/persistence/UserData.h"
#include "engine/storage/TextResources.h"

namespace tavik {

std::optional<std::string> ConfigLoader::ReadText(std::string_view path, ConfigLoadStatus* status) {
    // Checked before anything is opened. A refused path has the same status as a missing file, so
    // only the log line tells them apart.
    if (!engine::TextResources::IsSafeRelativePath(path)) {
        if (status) *status = ConfigLoadStatus::Missing;
        engine::Log::Error(engine::Format("ConfigLoader.Load: refused path: {0}", path));
        return std::nullopt;
    }
    // The loader's own logging is turned off because the failure is logged below with this
    // function's prefix.
    std::optional<std::string> text = engine::TextResources::Load(path, /*logMissing=*/false);
    if (!text) {
        if (status) *status = ConfigLoadStatus::Missing;
        engine::Log::Error(engine::Format("ConfigLoader.Load: not found: {0}", path));
        return std::nullopt;
    }
    // The status is left untouched on success; this function writes it only on failure.
    return text;
}

namespace configjson {

using Json = nlohmann::ordered_json;

CompanyEnum ReadCompany(const Json& j) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (auto c = ParseCompany(name)) return *c;
        engine::Log::Error(engine::Format("ConfigLoader: unknown company = {0}", name));
        return CompanyEnum::Unknown;
    }
    // True only for whole numbers: 4 is looked up, while 4.0 is a floating-point value and throws.
    // The text "4" is taken as a name and ends as Unknown.
    if (j.is_number_integer()) {
        int64_t n = j.get<int64_t>();
        if (auto c = CompanyFromInt(n)) return *c;
        engine::Log::Error(engine::Format("ConfigLoader: unknown company = {0}", n));
        return CompanyEnum::Unknown;
    }
    throw Json::type_error::create(302, "a company must be a name or a number", &j);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

engine::Color ReadColor(const Json& j) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so an array of three components gives an opaque colour.
        float v[4] = {0.f, 0.f, 0.f, 1.f};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number())
                throw Json::type_error::create(302, "a colour component must be a number", &j);
            double d = j[i].get<double>();
            // Out-of-range components are clamped, not rejected: [2, -1, 0.5] becomes 1, 0, 0.5
            // with alpha 1.
            v[i] = static_cast<float>(d < 0.0 ? 0.0 : (d > 1.0 ? 1.0 : d));
        }
        return engine::Color{v[0], v[1], v[2], v[3]};
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The lengths include the '#', so they stand for six or eight digits.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            uint32_t value = 0;
            bool ok = true;
            for (size_t i = 1; i < s.size(); ++i) {
                int d = HexDigit(s[i]);
                if (d < 0) {
                    ok = false;
                    break;
                }
                // Each digit moves the earlier ones up four bits: "1A" gives 1 * 16 + 10 = 26.
                // Eight digits fill the 32 bits exactly, so nothing overflows.
                value = value * 16 + static_cast<uint32_t>(d);
            }
            // The length decides whether the lowest byte is alpha. A bad digit falls through to
            // the throw below, sharing one error with wrong lengths and other JSON kinds.
            if (ok) return s.size() == 7 ? engine::Color::Rgb(value) : engine::Color::Rgba(value);
        }
    }
    throw Json::type_error::create(302, "a colour must be [r, g, b(, a)] or \"#RRGGBB(AA)\"", &j);
}

}  // namespace configjson

// Explicit instantiations let files that see only Load's declaration link to it; another
// configuration type used that way needs its own line here.
template std::optional<AdvancedAppData> ConfigLoader::Load<AdvancedAppData>(std::string_view,
                                                                            ConfigLoadStatus*);
template std::optional<BaseGameData> ConfigLoader::Load<BaseGameData>(std::string_view, ConfigLoadStatus*);
template std::optional<PrivacyPolicyConfig> ConfigLoader::Load<PrivacyPolicyConfig>(std::string_view,
                                                                                    ConfigLoadStatus*);
template std::optional<ResourcesConfig> ConfigLoader::Load<ResourcesConfig>(std::string_view,
                                                                            ConfigLoadStatus*);

}  // namespace tavik
