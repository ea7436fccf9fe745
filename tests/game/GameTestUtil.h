// Helpers shared by the game tests: a temporary folder that removes itself, and file reads.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shooter-game-XXXXXX");
        char* made = ::mkdtemp(pattern.data());
        _path = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }
    std::string put(const std::string& name, const std::string& content) const {
        std::string full = file(name);
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string _path;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of the test data folder: SHOOTER_TEST_DATA, else tests/data beside the source res/.
inline std::string testData(const std::string& name) {
    const char* dir = std::getenv("SHOOTER_TEST_DATA");
    std::string base = dir ? dir : std::string(SHOOTER_SOURCE_RES_DIR) + "/../tests/data";
    return base + "/" + name;
}

}  // namespace game_test
