/*
 * Keeps named numbers in a flat list searched front to back, and turns that list into bytes and
 * back. Lookups, additions and overwrites all meet in GetResourceData, which appends a missing
 * entry, so even a lookup can grow the list. The configuration is only pointed to and supplies
 * defaults and icons; prize grants go through the store instead.
 */
#include "core/persistence/UserData.h"

#include "core/persistence/ResourcesStore.h"
#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"

namespace tavik {

const ResourceConfigDouble* ResourcesConfig::FindDouble(std::string_view id) const {
    for (const ResourceConfigDouble& entry : ResourcesDouble)
        if (entry.Id == id) return &entry;
    return nullptr;
}

const ResourceData* ResourcePrizeConfig::GetResource(std::string_view id) const {
    for (const ResourceData& entry : Resources)
        if (entry.Id == id) return &entry;
    return nullptr;
}

void ResourcePrizeConfig::Collected(ResourcesStore& store, engine::RectTransform* fromTransform) const {
    // Copy first: a subscriber may change the prize list while the grants are announced.
    std::vector<ResourceData> grants = Resources;
    for (const ResourceData& entry : grants) store.ChangeResource(entry.Id, entry.Value, fromTransform);
}

ResourceData& UserData::GetResourceData(std::string_view id, double defaultValue) {
    for (ResourceData& entry : Resources)
        if (entry.Id == id) return entry;
    Resources.push_back(ResourceData{std::string(id), GetResourceDefaultValue(id, defaultValue)});
    return Resources.back();
}

double UserData::GetResourceDefaultValue(std::string_view id, double defaultValue) const {
    // The presence of an entry decides, not its value: a configured default of 0 still beats
    // `defaultValue`.
    if (!_resourcesConfigData) return defaultValue;
    const ResourceConfigDouble* entry = _resourcesConfigData->FindDouble(id);
    return entry ? entry->DefaultValue : defaultValue;
}

double UserData::ChangeResource(std::string_view id, double value) {
    // An absent id starts from its configured default, and from 0.0 only without one: with a
    // default of 100, adding 5 returns 105.
    ResourceData& entry = GetResourceData(id, 0.0);
    entry.Value += value;
    return entry.Value;
}

void UserData::SetResource(std::string_view id, double value) { GetResourceData(id, 0.0).Value = value; }

void UserData::DeleteResource(std::string_view id) {
    for (auto it = Resources.begin(); it != Resources.end(); ++it) {
        if (it->Id == id) {
            // Erasing invalidates the iterator, so the loop must end here.
            Resources.erase(it);
            return;
        }
    }
}

std::string UserData::GetResourceSprite(std::string_view id) const {
    const ResourceConfigDouble* entry = _resourcesConfigData ? _resourcesConfigData->FindDouble(id) : nullptr;
    // Only a missing configuration or entry is logged; an entry whose Sprite is empty returns ""
    // silently.
    if (!entry) {
        engine::Log::Error(std::string("UserData.GetResourceSprite: not sprite for resource = ") +
                           engine::LogValue(id));
        return {};
    }
    return entry->Sprite;
}

std::string UserData::GetResourceString(std::string_view id) const {
    engine::Log::Error(std::string("UserData.GetResourceString: not implemented; id = ") +
                       engine::LogValue(id));
    return {};
}

void BinaryRecord<UserData>::Write(engine::BinaryWriter& out, const UserData& value) {
    out.WriteString32(value.Name);
    // Read depends on this order and these widths: the count, then id and value per entry. An
    // entry with the id "coins" takes 4 + 5 + 8 = 17 bytes.
    out.WriteU32(uint32_t(value.Resources.size()));
    for (const ResourceData& entry : value.Resources) {
        out.WriteString32(entry.Id);
        out.WriteF64(entry.Value);
    }
}

bool BinaryRecord<UserData>::Read(engine::BinaryReader& in, UserData& value) {
    // Filled separately so that a failed read leaves the caller's `value` as it was.
    UserData record;
    if (!in.ReadString32(record.Name, MaxTextBytes) || !engine::IsValidUtf8(record.Name)) return in.Fail();
    uint32_t count = 0;
    // Each entry takes at least a 4-byte length and an 8-byte value.
    if (!in.ReadCount32(count, 4 + 8)) return false;
    record.Resources.reserve(count);
    size_t skipped = 0;
    for (uint32_t i = 0; i < count; ++i) {
        ResourceData entry;
        // An id the record cannot hold (too long, not UTF-8) costs that one entry, not the record:
        // the rest of the file is sound (its checksum held). An empty id names no resource (older
        // versions stored one by mistake): that entry is dropped the same way.
        uint32_t length = 0;
        std::string_view id;
        if (!in.ReadU32(length) || !in.ReadBytes(length, id)) return false;
        // The value is read before the id is judged, so that skipping an entry leaves the reader
        // at the start of the next one.
        if (!in.ReadF64(entry.Value)) return false;
        if (length == 0 || length > MaxTextBytes || !engine::IsValidUtf8(id)) {
            ++skipped;
            continue;
        }
        entry.Id.assign(id);
        record.Resources.push_back(std::move(entry));
    }
    if (skipped > 0)
        engine::Log::Error(
            engine::Format("UserData: {0} entries with an empty id, an id longer than {1} bytes or not "
                           "UTF-8 were skipped",
                           skipped, MaxTextBytes));
    // The fresh record has no configuration; without this the move below would replace the
    // attached pointer with null.
    record.Init(value.Config());
    value = std::move(record);
    return true;
}

}  // namespace tavik
