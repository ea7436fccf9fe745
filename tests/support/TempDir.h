// A temporary folder for tests that removes itself with everything below it, and a whole-file read.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

// Made under the system's temporary folder when constructed; path() is empty when that failed.
// The folder and all it holds are removed when the object goes away.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shooter-test-XXXXXX");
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
    // Writes a file below the folder, making its parent folders; returns its full path.
    std::string put(const std::string& name, const std::string& content) const {
        std::string full = file(name);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string _path;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test_support
