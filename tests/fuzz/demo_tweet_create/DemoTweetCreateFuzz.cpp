// The demo backend's new micro-blog entry ("0-1"): any JSON as the request's
// parameters, under the session of a known player.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/CommunitySessions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static demo::DemoServer* server = [] {
        demo::DemoServer::Config config;
        config.seed = 7;
        config.now = 1.8e9;
        config.signSalt = "fuzz-salt";
        config.openAppId = "42";
        return new demo::DemoServer(config);
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    Value params = std::move(*parsed);
    // Most inputs should reach past the session check.
    static const std::string sid = server->sessions().open(server->content().players().front().uid);
    if (params.is_object() && !params.contains("sid")) params["sid"] = sid;
    const Value reply = server->tweetCreateReply(params);
    if (!reply.is_object() || !reply.contains("code")) __builtin_trap();
    return 0;
}
