#pragma once
// The demo backend's port file: {"community": 40211, "news": 40212, ...},
// written by ov-demo-server once every server listens.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace simulator {

class DemoPortFile {
public:
    // Server name → port as text; nullopt with `error` set for anything but an
    // object of ports from 1 to 65535.
    static std::optional<std::map<std::string, std::string>> parse(std::string_view text, std::string* error);
    // Reads the file and lays the deployment's "demo" block over the settings
    // with those ports.
    static bool apply(const std::filesystem::path& path, std::string* error);
};

}  // namespace simulator
