// The far end of bench_chat's engine round trip, in a process of its own as
// another phone would be: signs in to the chat broker as one uid and sends
// every message it receives back to another uid as its own. Like the
// command-line clients' echo (sed), it swaps sender and receiver in the text
// and leaves the rest as it came, so that both round trips differ only in A.
// Prints "ready" once subscribed, then for each message the steady clock's
// nanoseconds at its arrival (the bench reads the same clock), after the echo
// was handed to the network thread. The token comes as the first line of the
// standard input, not on the command line.
//
//   bench_chat_echo_peer PORT CA_FILE UID TO_UID < TOKEN
#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "core/RunLoop.h"
#include "foundation/WholeNumber.h"
#include "mqtt/MQTTSessionManager.h"

namespace {

// Replaces the one `from` in `text`; false when it is not there.
bool chatEchoSwap(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

struct ChatEchoPeer : MQTTSessionManagerDelegate {
    Ref<MQTTSessionManager> session = New<MQTTSessionManager>();
    std::string uid;
    std::string toUid;

    void handleMessage(const Bytes& data, const std::string&, bool) override {
        const auto arrived = std::chrono::steady_clock::now().time_since_epoch();
        // The engine writes its messages indented, a space after each colon.
        std::string echo(asStringView(data));
        if (!chatEchoSwap(echo, "\"fromUid\": \"" + toUid + "\"", "\"fromUid\": \"" + uid + "\"") ||
            !chatEchoSwap(echo, "\"toUid\": \"" + uid + "\"", "\"toUid\": \"" + toUid + "\"")) {
            std::fprintf(stderr, "not a message from %s to %s\n", toUid.c_str(), uid.c_str());
            return;
        }
        session->sendData(toBytes(echo), toUid, 1, false);
        std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(arrived).count()));
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PORT CA_FILE UID TO_UID < TOKEN\n", argv[0]);
        return 2;
    }
    const auto port = str::wholeNumber<int>(argv[1], 1, 65535);
    if (!port) {
        std::fprintf(stderr, "%s: not a port: %s\n", argv[0], argv[1]);
        return 2;
    }
    // Goes with the bench, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    RunLoop::main().useRealClock();

    auto peer = std::make_shared<ChatEchoPeer>();
    peer->uid = argv[3];
    peer->toUid = argv[4];
    MQTTConnectParams params;
    params.host = "127.0.0.1";
    params.port = *port;
    params.caFile = argv[2];
    params.user = params.clientId = peer->uid;
    if (!std::getline(std::cin, params.pass) || params.pass.empty()) {
        std::fprintf(stderr, "%s: no token on the standard input\n", argv[0]);
        return 2;
    }
    peer->session->setDelegate(peer);
    peer->session->setSubscriptions({{peer->uid, 1}});
    peer->session->connectTo(params);
    if (!RunLoop::main().runUntil([&] { return peer->session->isSubscribed(peer->uid); }, 10.0)) {
        std::fprintf(stderr, "%s: no subscription on the broker\n", argv[0]);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    RunLoop::main().run();
    return 0;
}
