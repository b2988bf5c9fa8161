// The far end of bench_chat's engine round trip, in a process of its own as
// another phone would be: signs in to the chat broker as one uid and sends
// every message it receives back to another uid as its own (a new id, sender
// and receiver swapped). Prints "ready" once subscribed, then for each message
// the steady clock's nanoseconds at its arrival (the bench reads the same
// clock), after the echo was handed to the network thread. The token comes
// as the first line of the standard input, not on the command line.
//
//   bench_chat_echo_peer PORT CA_FILE UID TO_UID < TOKEN
#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/WholeNumber.h"
#include "mqtt/MQTTSessionManager.h"

namespace {

struct ChatEchoPeer : MQTTSessionManagerDelegate {
    Ref<MQTTSessionManager> session = New<MQTTSessionManager>();
    std::string uid;
    std::string toUid;

    void handleMessage(const Bytes& data, const std::string&, bool) override {
        const auto arrived = std::chrono::steady_clock::now().time_since_epoch();
        auto wire = JsonReader::parse(asStringView(data));
        if (!wire || !wire->is_object()) return;
        Value echo = *wire;
        echo["messageId"] = Crypto::uuidString();
        echo["fromUid"] = uid;
        echo["toUid"] = toUid;
        echo["chatId"] = toUid;
        session->sendData(toBytes(echo.dump(4)), toUid, 1, false);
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
