/*
 * Creates a temporary folder and points the process-wide application settings at it, then resets
 * the preferences and service bindings left by earlier code in the same process.
 */
#include "support/TestDataFolder.h"

#include "core/services/InjectService.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"

namespace testsupport {

std::string UseFreshDataFolder(const std::string& prefix) {
    std::string root = MakeTempFolder(prefix);
    engine::Application::SetPersistentDataPath(root);
    engine::Application::SetIdentifier("com.tavik.test");
    engine::Preferences::Reset();
    tavik::InjectService::Clear();
    return root;
}

}  // namespace testsupport
