/*
 * Converts companies between value, name and stored number by searching one table, so the three
 * functions agree on which companies exist.
 */
#include "core/config/CompanyEnum.h"

#include <array>
#include <utility>

namespace tavik {
namespace {

// A new enumerator needs a row here and a larger array size; without the row its name reads
// "Unknown" and both lookups reject it.
constexpr std::array<std::pair<CompanyEnum, std::string_view>, 6> kNames{{
    {CompanyEnum::Unknown, "Unknown"},
    {CompanyEnum::Tavik, "Tavik"},
    {CompanyEnum::Dorrel, "Dorrel"},
    {CompanyEnum::Fennick, "Fennick"},
    {CompanyEnum::Hollin, "Hollin"},
    {CompanyEnum::Pimsey, "Pimsey"},
}};

}  // namespace

std::string_view CompanyName(CompanyEnum company) {
    for (const auto& [value, name] : kNames)
        if (value == company) return name;
    return "Unknown";
}

std::optional<CompanyEnum> ParseCompany(std::string_view name) {
    for (const auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}

std::optional<CompanyEnum> CompanyFromInt(int64_t value) {
    for (const auto& [v, n] : kNames)
        if (static_cast<int64_t>(v) == value) return v;
    return std::nullopt;
}

}  // namespace tavik
