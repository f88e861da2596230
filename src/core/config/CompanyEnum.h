#pragma once
// The publishing company of an application variant. The numeric values are stored in authored
// data and must not change.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavik {

enum class CompanyEnum : int32_t {
    Unknown = 0,
    Tavik = 1,
    Dorrel = 2,
    Fennick = 3,
    Hollin = 4,
    Pimsey = 5,
};

// The enumeration name ("Tavik"); "Unknown" for a value outside the list.
std::string_view CompanyName(CompanyEnum company);
// The value of an enumeration name (exact spelling), or nullopt.
std::optional<CompanyEnum> ParseCompany(std::string_view name);
// The value of a stored number, or nullopt when it names no company.
std::optional<CompanyEnum> CompanyFromInt(int64_t value);

}  // namespace tavik
