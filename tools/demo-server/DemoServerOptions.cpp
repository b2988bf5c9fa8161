/*
 * Turns the command line into a DemoServerOptions, or into nothing plus a message for the user.
 * Arguments are read from left to right; every option except help takes the argument after it as
 * its value, which is checked before it is stored. The first bad argument ends the parse, and the
 * options gathered so far are dropped. When an option is repeated the last value wins, except that
 * ports are kept per server name. The help text is written by hand and stands apart from the
 * parsing.
 */
#include "demo-server/DemoServerOptions.h"

#include <algorithm>

#include "core/BuildPaths.h"
#include "demo-server/DemoServer.h"
#include "foundation/NSTimeZone.h"
#include "foundation/WholeNumber.h"

namespace demo {
namespace {

// Compares the text exactly, case included. A new server needs its name here before its port can
// be set, and also in the message for a bad name, which is a separate literal.
bool knownServer(const std::string& name) {
    for (const char* known : {DemoServer::kCommunity, DemoServer::kNews, DemoServer::kGameData, DemoServer::kImages,
                              DemoServer::kOpenId, DemoServer::kLogin, DemoServer::kLoginHttp, DemoServer::kWeb,
                              DemoServer::kLive, DemoServer::kRecordA, DemoServer::kRecordB,
                              DemoServer::kImOpen, DemoServer::kChatOpen}) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

// The error pointer must not be null, since a failure writes through it unchecked. On success it
// is left as it was. Files and folders are not looked up here; their names need only be non-empty.
std::optional<DemoServerOptions> DemoServerOptions::parse(const std::vector<std::string>& arguments,
                                                          std::string* error) {
    DemoServerOptions options;
    // Set before the loop so that a later --deployment simply replaces it.
    options.deployment = std::filesystem::path(buildpaths::resourcesDir()) / "settings" / "deployment.json";
    // The return type is spelled out because std::nullopt alone would give the lambda another
    // type. As it stands, each check can report and leave in one return.
    auto fail = [&](const std::string& message) -> std::optional<DemoServerOptions> {
        *error = message;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Handled before the value check because it takes no value. Parsing goes on afterwards, so
        // "--help --bogus" still fails on the unknown option.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // Tested before a value is looked for, so an unknown option in last place is reported as
        // unknown and not as lacking a value. A new option needs a name here and a branch below;
        // without the branch it would fall into the last one and be taken for the deployment file.
        if (option != "--port" && option != "--port-file" && option != "--seed" && option != "--deployment" &&
            option != "--chat-port" && option != "--chat-ca" && option != "--chat-token-key-file" &&
            option != "--state-folder" && option != "--service-zone" && option != "--clock-file") {
            return fail("unknown option " + option);
        }
        if (i + 1 >= arguments.size()) return fail(option + " needs a value");
        // Steps over the value so that the loop does not read it as an option. It is taken
        // whatever it looks like: in "--port-file --seed" the file name is "--seed".
        const std::string& value = arguments[++i];
        if (option == "--port") {
            // Splits at the first equals sign: "news=8080" gives the name "news" and the port
            // 8080. A missing sign must be refused before the port is cut out, as eq + 1 would
            // then wrap to 0 and yield the whole text.
            const auto eq = value.find('=');
            const std::string name = value.substr(0, eq);
            if (eq == std::string::npos || !knownServer(name)) {
                return fail("--port takes NAME=PORT with NAME one of community, news, gamedata, images, openid, login, loginhttp, web, live, recordA, recordB, imopen, chatopen");
            }
            const auto port = str::wholeNumber<int>(value.substr(eq + 1), 0, 65535);
            if (!port) return fail("--port " + name + ": the port is a number from 0 to 65535");
            options.ports[name] = *port;
        } else if (option == "--port-file") {
            if (value.empty()) return fail("--port-file needs a file name");
            options.portFile = value;
        } else if (option == "--chat-port") {
            // Starts at 1, unlike the server ports, because 0 in chatPort already means that there
            // is no scripted player.
            const auto port = str::wholeNumber<int>(value, 1, 65535);
            if (!port) return fail("--chat-port is a number from 1 to 65535");
            options.chatPort = *port;
        } else if (option == "--chat-ca") {
            if (value.empty()) return fail("--chat-ca needs a file name");
            options.chatCaFile = value;
        } else if (option == "--chat-token-key-file") {
            if (value.empty()) return fail("--chat-token-key-file needs a file name");
            options.chatTokenKeyFile = value;
        } else if (option == "--state-folder") {
            if (value.empty()) return fail("--state-folder needs a folder name");
            options.stateFolder = value;
        } else if (option == "--service-zone") {
            // Only tries whether the zone can be found; what is stored is the name.
            if (!NSTimeZone::timeZoneWithName(value)) {
                return fail("--service-zone takes a zone name such as Asia/Shanghai or GMT+05:30");
            }
            options.serviceZone = value;
        } else if (option == "--clock-file") {
            if (value.empty()) return fail("--clock-file needs a file name");
            options.clockFile = value;
        } else if (option == "--seed") {
            // No bounds are passed, so the range is that of the 32-bit type itself.
            const auto seed = str::wholeNumber<std::uint32_t>(value);
            if (!seed) return fail("--seed is a number from 0 to 4294967295");
            options.seed = *seed;
        } else {
            // Only --deployment can get here, as the names were checked above.
            if (value.empty()) return fail("--deployment needs a file name");
            options.deployment = value;
        }
    }
    return options;
}

// The defaults named in this text are set elsewhere, the seed in the struct and the deployment
// file in parse, so a change there has to be repeated here.
std::string DemoServerOptions::usage() {
    return "usage: ov-demo-server [options]\n"
           "  Serves on 127.0.0.1 every server the app talks to, with invented content,\n"
           "  until SIGTERM or SIGINT.\n"
           "  --port NAME=PORT   port of one server (community, news, gamedata, images,\n"
           "                     openid, login, loginhttp, web, live); 0 or absent: a free port\n"
           "  --port-file FILE   write the bound ports as JSON ({\"community\": PORT, ...})\n"
           "                     once every server listens; removed on exit\n"
           "  --seed N           seed of the content (default 1)\n"
           "  --deployment FILE  deployment settings with the \"demo\" block\n"
           "                     (default: resources/settings/deployment.json)\n"
           "  --chat-port PORT   the chat broker on 127.0.0.1: a scripted player greets the\n"
           "                     demo account there and answers its messages\n"
           "  --chat-ca FILE     the chat broker's certificate authority (TLS)\n"
           "  --chat-token-key-file FILE  the servers' token key (the chat broker's), which\n"
           "                     signs the scripted player's broker logins\n"
           "  --state-folder DIR keep there what outlives a restart (the open ids issued),\n"
           "                     and take it back at the next start\n"
           "  --service-zone ZONE  the zone the service counts its days in (the daily\n"
           "                     sign-in): Asia/Shanghai, GMT+05:30 (default GMT+08:00)\n"
           "  --clock-file FILE  keep the time a simulator shares through FILE once it is\n"
           "                     set there (the system clock until then)\n";
}

}  // namespace demo
