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
    // The ticket the demo's IM platform issued for the IM app's account
    // ("<port file>.platforms/im-account-ticket"): "" when the backend wrote
    // none; nullopt with `error` set for a file that holds no ticket.
    static std::optional<std::string> imAccountTicket(const std::filesystem::path& path, std::string* error);
    // The ticket of that file's text ("@" and hexadecimal digits, a line
    // break allowed after them); nullopt for anything else.
    static std::optional<std::string> ticketOf(std::string_view text);
};

}  // namespace simulator
