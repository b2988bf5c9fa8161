// The demo backend's answers to outside requests: a league server body
// (first byte 0xF0 a league's ranking, 0xF1 the year's, 0xF2 the groups,
// 0xF3 a round's matches), else a news-search query text (first byte even)
// or an open-id request body (first byte odd).
#include <cstddef>
#include <cstdint>
#include <string>

#include "demo-server/DemoServer.h"
#include "support/servers/HttpTestServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static demo::DemoServer* server = [] {
        demo::DemoServer::Config config;
        config.seed = 7;
        config.now = 1.8e9;
        config.signSalt = "fuzz-salt";
        config.openAppId = "42";
        return new demo::DemoServer(config);
    }();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
    case 0xF0: server->leagueRankingReply(text, false); return 0;
    case 0xF1: server->leagueRankingReply(text, true); return 0;
    case 0xF2: server->leagueGroupsReply(text); return 0;
    case 0xF3: server->leagueRoundMatchesReply(text); return 0;
    default: break;
    }
    if (data[0] % 2 == 0) {
        testsupport::RecordedRequest request;
        request.method = "GET";
        request.path = "/search.jsp";
        request.query = text;
        server->searchReply(request);
    } else {
        server->openIdReply(text);
    }
    return 0;
}
