// The resources save ("ResourcesSave.dat", binary): whatever the file holds, loading neither
// crashes nor leaks; a record it accepts is saved, read back equal, and saved to the same bytes.
// The file is checksummed, so an input whose first byte is odd is taken as the record's payload and
// wrapped in a valid container first: that way the record reader itself meets the odd bytes.
#include <cstring>

#include "FuzzSupport.h"
#include "core/persistence/ResourcesStore.h"
#include "core/persistence/SaveHelper.h"
#include "core/persistence/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::SaveFolder() + "/" + std::string(tavik::ResourcesStore::FILENAME);
    fuzz::Remove(file + ".bad");
    if (size > 0 && (data[0] & 1)) {
        using Record = tavik::BinaryRecord<tavik::UserData>;
        fuzz::WriteFile(file, tavik::SaveHelper::WrapBinaryRecord(Record::TypeName, Record::Version,
                                                                  fuzz::AsText(data + 1, size - 1)));
    } else {
        fuzz::WriteFile(file, fuzz::AsText(data, size));
    }
    tavik::ResourcesStore first;
    tavik::LoadStatus status = first.Load();
    if (status != tavik::LoadStatus::Ok) return 0;
    fuzz::Check(first.Save(), "an accepted record cannot be saved");
    const std::string written = fuzz::ReadFile(file);
    tavik::ResourcesStore second;
    fuzz::Check(second.Load() == tavik::LoadStatus::Ok, "the saved record does not read");
    fuzz::Check(second.GetUserData().Name == first.GetUserData().Name, "the name changed");
    // Bit for bit: a stored NaN is kept as it is (the readers of values turn it into 0), and NaN
    // never equals itself.
    const auto& a = first.GetUserData().Resources;
    const auto& b = second.GetUserData().Resources;
    fuzz::Check(a.size() == b.size(), "the number of resources changed");
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        fuzz::Check(a[i].Id == b[i].Id && std::memcmp(&a[i].Value, &b[i].Value, sizeof(double)) == 0,
                    "a resource changed");
    fuzz::Check(second.Save() && fuzz::ReadFile(file) == written, "a second save wrote other bytes");
    return 0;
}
