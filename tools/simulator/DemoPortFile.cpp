#include "simulator/DemoPortFile.h"

#include <fstream>
#include <sstream>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"

namespace simulator {

std::optional<std::map<std::string, std::string>> DemoPortFile::parse(std::string_view text, std::string* error) {
    const Value ports = JsonReader::parse(text).value_or(Value());
    if (!ports.is_object() || ports.empty()) {
        *error = "the port file is not an object of ports";
        return std::nullopt;
    }
    std::map<std::string, std::string> variables;
    for (const auto& [name, port] : ports.items()) {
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
    if (!variables) {
        *error = path.string() + ": " + *error;
        return false;
    }
    if (!DeploymentSettings::shared().applyOverlay("demo", *variables, error)) return false;
    // The demo's analytics collector speaks TLS under the CA it wrote beside the port file.
    const std::filesystem::path caFile = path.string() + ".collector-ca.pem";
    std::error_code ec;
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

}  // namespace simulator
