#pragma once
// A test fixture whose persistent data folder is a fresh temporary folder, with the application
// identifier set so the save folder is <temp>/com.tavik.test/. Everything is put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"

namespace core_test {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        std::ostringstream name;
        name << "mirrun-core-" << std::hex << rd() << rd();
        _root = (std::filesystem::temp_directory_path() / name.str()).string();
        std::filesystem::create_directories(_root);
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
