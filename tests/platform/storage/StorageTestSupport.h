#pragma once
// Small helpers shared by the storage tests.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/BuildPaths.h"
#include "core/Bytes.h"
#include "core/Sandbox.h"

namespace storagetest {

inline std::string fixture(const std::string& name) {
    return std::string(buildpaths::sourceDir()) + "/tests/platform/storage/fixtures/" + name;
}

// A path below the current test's sandbox root (folders created).
inline std::string sandboxPath(const std::string& relative) {
    auto path = Sandbox::root() / relative;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

inline void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace storagetest
