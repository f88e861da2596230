#pragma once
// ConfigAsset: the common base of authored configuration records that can be listed by type
// (AppData::CustomConfigs, the game configuration's custom records) and shared between their
// readers. Records are created by the configuration loader (core/config/ConfigLoader.h) or by code, held
// through std::shared_ptr, and treated as read-only once the game runs.
namespace tavik {

class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;

protected:
    ConfigAsset() = default;
    ConfigAsset(const ConfigAsset&) = default;
    ConfigAsset& operator=(const ConfigAsset&) = default;
};

}  // namespace tavik
