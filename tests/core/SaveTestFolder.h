#pragma once
// A test fixture whose persistent data folder is a fresh temporary folder, with the application
// identifier set so the save folder is <temp>/com.tavik.test/. Everything is put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"

namespace core_test {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

class SaveFolderTest : public testing::Test {
protected:
    void SetUp() override {
        _root = testsupport::MakeTempFolder("mirrun-core-");
        engine::Application::SetPersistentDataPath(_root);
        engine::Application::SetIdentifier("com.tavik.test");
        engine::Preferences::Reset();
    }
    void TearDown() override {
        engine::Preferences::Reset();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    // The save folder and a file in it.
    std::string Folder() const { return _root + "/com.tavik.test"; }
    std::string InFolder(const std::string& name) const { return Folder() + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(InFolder(name)); }

    std::string _root;
};

}  // namespace core_test
