// The resources save ("ResourcesSave.dat", binary): whatever the file holds, loading neither
// crashes nor leaks; a record it accepts is saved, read back equal, and saved to the same bytes.
#include "FuzzSupport.h"
#include "core/ResourcesStore.h"
#include "core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::SaveFolder() + "/" + std::string(tavik::ResourcesStore::FILENAME);
    fuzz::Remove(file + ".bad");
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    tavik::ResourcesStore first;
    tavik::LoadStatus status = first.Load();
    if (status != tavik::LoadStatus::Ok) return 0;
    fuzz::Check(first.Save(), "an accepted record cannot be saved");
    const std::string written = fuzz::ReadFile(file);
    tavik::ResourcesStore second;
    fuzz::Check(second.Load() == tavik::LoadStatus::Ok, "the saved record does not read");
    fuzz::Check(second.GetUserData().Name == first.GetUserData().Name, "the name changed");
    fuzz::Check(second.GetUserData().Resources == first.GetUserData().Resources, "the resources changed");
    fuzz::Check(second.Save() && fuzz::ReadFile(file) == written, "a second save wrote other bytes");
    return 0;
}
