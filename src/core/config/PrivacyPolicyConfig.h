#pragma once
// PrivacyPolicyConfig: the setting that maps a publishing company to its privacy-policy link,
// authored in "config/PrivacyPolicy.json":
//   {"Links": [{"Company": "Tavik", "Link": "https://..."}, ...]}
// Companies may be named or numbered. Only links that engine::Application would open (http, https,
// store links, no blanks or control characters) are kept; others are dropped with a log line.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/CompanyEnum.h"
#include "core/persistence/ConfigAsset.h"

namespace tavik {

struct PrivacyPolicyLink {
    CompanyEnum Company = CompanyEnum::Unknown;
    std::string Link;
};

class PrivacyPolicyConfig : public ConfigAsset {
public:
    static constexpr std::string_view ResourcePath = "config/PrivacyPolicy.json";

    std::vector<PrivacyPolicyLink> Links;

    // The link of the first entry for `company`, or null when it has none (or an empty one).
    const std::string* Find(CompanyEnum company) const;
    // Drops entries whose link would not be opened, logging each; returns how many were dropped.
    size_t RemoveUnsafeLinks();

    // The process-wide table: read from ResourcePath on first use (an empty table when that fails).
    static std::shared_ptr<const PrivacyPolicyConfig> Shared();
    // Replaces the process-wide table (tests); null reads the file again on next use.
    static void SetShared(std::shared_ptr<const PrivacyPolicyConfig> config);
};

void from_json(const nlohmann::ordered_json& j, PrivacyPolicyLink& v);
void from_json(const nlohmann::ordered_json& j, PrivacyPolicyConfig& v);

}  // namespace tavik
