/*
 * Loads the company-to-link table once, filters its links and hands out shared read-only pointers
 * to it. Shared drives the path: ConfigLoader calls the from_json functions here,
 * RemoveUnsafeLinks filters the result, and the slot keeps it for later calls.
 */
#include "core/config/PrivacyPolicyConfig.h"

#include "core/config/ConfigLoaderJson.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace tavik {
namespace {

std::shared_ptr<const PrivacyPolicyConfig>& SharedSlot() {
    static std::shared_ptr<const PrivacyPolicyConfig> slot;
    return slot;
}

}  // namespace

const std::string* PrivacyPolicyConfig::Find(CompanyEnum company) const {
    for (const PrivacyPolicyLink& l : Links)
        if (l.Company == company) return l.Link.empty() ? nullptr : &l.Link;
    return nullptr;
}

size_t PrivacyPolicyConfig::RemoveUnsafeLinks() {
    size_t before = Links.size();
    std::erase_if(Links, [](const PrivacyPolicyLink& l) {
        // Empty links stay, because Find already reports them as having no link.
        if (l.Link.empty() || engine::Application::IsAllowedUrl(l.Link)) return false;
        engine::Log::Error(
            engine::Format("PrivacyPolicyConfig: link of {0} refused: {1}", CompanyName(l.Company), l.Link));
        return true;
    });
    return before - Links.size();
}

std::shared_ptr<const PrivacyPolicyConfig> PrivacyPolicyConfig::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        auto config = std::make_shared<PrivacyPolicyConfig>();
        // A failed load leaves the empty table, which is cached as well, so the file is not tried
        // again until SetShared(nullptr).
        if (auto loaded = ConfigLoader::Load<PrivacyPolicyConfig>(ResourcePath)) *config = std::move(*loaded);
        config->RemoveUnsafeLinks();
        slot = std::move(config);
    }
    return slot;
}

void PrivacyPolicyConfig::SetShared(std::shared_ptr<const PrivacyPolicyConfig> config) {
    // Callers holding the earlier pointer keep that table alive. The new one is stored as given,
    // without link filtering.
    SharedSlot() = std::move(config);
}

void from_json(const nlohmann::ordered_json& j, PrivacyPolicyLink& v) {
    if (!j.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a privacy-policy entry must be an object", &j);
    if (auto it = j.find("Company"); it != j.end() && !it->is_null())
        v.Company = configjson::ReadCompany(*it);
    configjson::ReadMember(j, "Link", v.Link);
}

void from_json(const nlohmann::ordered_json& j, PrivacyPolicyConfig& v) {
    // One malformed entry throws out of the whole list, so Load returns nullopt and no entry
    // survives.
    configjson::ReadMember(j, "Links", v.Links);
}

}  // namespace tavik
