// The preference store ("prefs.json"): whatever the file holds, reading neither crashes nor hangs;
// what the store keeps is written, and that file reads back without a dropped entry and writes the
// same bytes again.
#include "FuzzSupport.h"
#include "engine/storage/Preferences.h"

namespace {
// Saves the store even when nothing changed since it was read.
bool ForceSave(engine::PreferenceStore& store) {
    store.SetInt("\x01 fuzz marker", 0);
    store.DeleteKey("\x01 fuzz marker");
    return store.Save();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::Scratch() + "/prefs.json";
    fuzz::Remove(file + ".bad");
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    engine::PreferenceStore first(file);
    (void)first.HasKey("SettingsIsSound");
    fuzz::Check(ForceSave(first), "the store cannot be saved");
    const std::string written = fuzz::ReadFile(file);
    fuzz::Remove(file + ".bad");
    engine::PreferenceStore second(file);
    (void)second.HasKey("SettingsIsSound");
    fuzz::Check(!second.IsDirty() && !std::filesystem::exists(file + ".bad"),
                "the saved store lost entries on reading");
    fuzz::Check(ForceSave(second) && fuzz::ReadFile(file) == written, "a second save wrote other bytes");
    return 0;
}
