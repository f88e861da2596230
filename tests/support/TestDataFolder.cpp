#include "support/TestDataFolder.h"

#include <filesystem>
#include <random>
#include <sstream>

#include "core/services/InjectService.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"

namespace testsupport {

std::string UseFreshDataFolder(const std::string& prefix) {
    std::random_device rd;
    std::ostringstream name;
    name << prefix << std::hex << rd() << rd();
    std::string root = (std::filesystem::temp_directory_path() / name.str()).string();
    std::filesystem::create_directories(root);
    engine::Application::SetPersistentDataPath(root);
    engine::Application::SetIdentifier("com.tavik.test");
    engine::Preferences::Reset();
    tavik::InjectService::Clear();
    return root;
}

}  // namespace testsupport
