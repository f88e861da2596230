#pragma once
// Temporary folders and whole-file reads and writes for tests. Header only, standard library only,
// so every suite can use it, the engine's and the rules' included.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace testsupport {

// Creates <system temp>/<prefix><random hex> and returns its path. The caller removes it.
inline std::string MakeTempFolder(const std::string& prefix) {
    std::random_device rd;
    std::ostringstream name;
    name << prefix << std::hex << rd() << rd();
    std::string path = (std::filesystem::temp_directory_path() / name.str()).string();
    std::filesystem::create_directories(path);
    return path;
}

// A fresh temporary folder for one test, removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "mirrun-test-") : _path(MakeTempFolder(prefix)) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// The whole file as bytes; "" when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file with `bytes`, creating its folders first.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace testsupport
