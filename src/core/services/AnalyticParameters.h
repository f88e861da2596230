#pragma once
// Parameters of an analytics event: text keys to numbers or texts.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace tavik {

using AnalyticValue = std::variant<int64_t, double, std::string>;
using AnalyticParameters = std::map<std::string, AnalyticValue>;

}  // namespace tavik
