// The level progress file (compact JSON): whatever it holds, loading neither crashes nor hangs;
// what it keeps (all of it, or the readable entries) is saved, read back equal, and saved again to
// the same bytes.
#include "FuzzSupport.h"
#include "core/persistence/LevelsProgressData.h"
#include "core/persistence/LevelsProgressStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file =
        fuzz::SaveFolder() + "/" + std::string(tavik::LevelsProgressStore::DefaultFilename);
    fuzz::Remove(file + ".bad");
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    tavik::LevelsProgressStore first;
    first.Load();
    fuzz::Check(first.HasRecord(), "no record after a load");
    fuzz::Check(first.Save(), "the record cannot be saved");
    const std::string written = fuzz::ReadFile(file);
    tavik::LevelsProgressStore second;
    fuzz::Check(second.Load() == tavik::LoadStatus::Ok, "the saved record does not read cleanly");
    fuzz::Check(*second.GetData() == *first.GetData(), "the record changed");
    fuzz::Check(second.Save() && fuzz::ReadFile(file) == written, "a second save wrote other bytes");
    return 0;
}
