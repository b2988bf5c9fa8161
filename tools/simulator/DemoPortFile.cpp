/*
 * Points the app's settings at a running demo backend. apply reads the port file, has parse turn
 * it into variables, overlays the "demo" block with them, and then adds the certificate files and
 * chat port that it finds. imAccountTicket is a separate lookup that checks its file's text with
 * ticketOf. Companion files are found by appending a suffix to the port file's full path, and
 * error must point to a string, since failures write to it unchecked.
 */
#include "simulator/DemoPortFile.h"

#include <fstream>
#include <sstream>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"

namespace simulator {

std::optional<std::map<std::string, std::string>> DemoPortFile::parse(std::string_view text, std::string* error) {
    // Text that is not JSON becomes a null value here, so it fails with the same message as JSON
    // of another shape; an empty object is refused too.
    const Value ports = JsonReader::parse(text).value_or(Value());
    if (!ports.is_object() || ports.empty()) {
        *error = "the port file is not an object of ports";
        return std::nullopt;
    }
    std::map<std::string, std::string> variables;
    for (const auto& [name, port] : ports.items()) {
        // The type is tested before the number is read. 40211 passes and becomes "40211", while 0,
        // 65536, 80.5 and a quoted "80" are refused, and one bad entry discards the whole map.
        if (!port.is_number_integer() || port.get<long long>() <= 0 || port.get<long long>() > 65535) {
            *error = "the port file's entry \"" + name + "\" is not a port";
            return std::nullopt;
        }
        variables[name] = std::to_string(port.get<long long>());
    }
    return variables;
}

bool DemoPortFile::apply(const std::filesystem::path& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read the demo backend's port file " + path.string();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto variables = parse(text.str(), error);
    // parse knows no file name, so the path is put in front of its message.
    if (!variables) {
        *error = path.string() + ": " + *error;
        return false;
    }
    // The overlay comes first: when it fails, none of the settings below are touched.
    if (!DeploymentSettings::shared().applyOverlay("demo", *variables, error)) return false;
    // The demo's analytics collector speaks TLS under the CA it wrote beside the port file.
    const std::filesystem::path caFile = path.string() + ".collector-ca.pem";
    std::error_code ec;
    // With an error code, exists does not throw; a file that is missing or cannot be queried just
    // leaves its setting alone.
    if (std::filesystem::exists(caFile, ec))
        DeploymentSettings::shared().setString(-1, "analyticsCollectorCaFile", caFile.string());
    // The demo's IM and chat platforms speak HTTPS under the CA beside the port file.
    const std::filesystem::path platformCa = path.string() + ".platforms/ca.pem";
    if (std::filesystem::exists(platformCa, ec)) HTTPOperationQueue::setTrustedCAFile(platformCa.string());
    // The demo's chat broker: its port, and the CA of its TLS beside the port file.
    if (auto chat = variables->find("chat"); chat != variables->end()) {
        DeploymentSettings::shared().setString(-1, "chatBrokerPort", chat->second);
        const std::filesystem::path chatCa = path.string() + ".chat-ca.pem";
        if (std::filesystem::exists(chatCa, ec))
            DeploymentSettings::shared().setString(-1, "chatBrokerCaFile", chatCa.string());
    }
    return true;
}

std::optional<std::string> DemoPortFile::imAccountTicket(const std::filesystem::path& path, std::string* error) {
    const std::filesystem::path file = path.string() + ".platforms/im-account-ticket";
    std::error_code ec;
    // A missing file is a normal outcome and gives "", which callers must tell apart from the
    // nullopt of a bad file.
    if (!std::filesystem::exists(file, ec)) return std::string();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto ticket = in ? ticketOf(text.str()) : std::nullopt;
    if (!ticket) *error = file.string() + " holds no ticket of the IM platform";
    return ticket;
}

std::optional<std::string> DemoPortFile::ticketOf(std::string_view text) {
    // One line feed is dropped, so a second one or a carriage return makes the text invalid. The
    // length limits count the "@", which leaves 1 to 127 digits.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // "@" and hexadecimal digits, as the platform writes it.
    if (text.size() < 2 || text.size() > 128 || text[0] != '@' ||
        text.find_first_not_of("0123456789ABCDEFabcdef", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(text);
}

}  // namespace simulator
