// The chat-app library's reading of the URLs the chat app (or the web
// sign-in's page) opens the app with: every reply parser, with every kind of
// request pending, for any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Auth/WapAuthHandler.h"
#include "PXApi.h"
#include "PXApiDelegate.h"
#include "PXApiReplyGate.h"

namespace {
struct ChatAppFuzzListener : PXApiDelegate {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        PXApi::setRegisteredAppIdForTesting(std::string("ca7c1e52ab90d34f18"));
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    PXApi::parseURLParams(text);
    const auto url = NSURL::URLWithString(text);
    if (!url) return 0;
    using Kind = PXApiReplyGate::Kind;
    for (const Kind kind : {Kind::Auth, Kind::Pay, Kind::HB, Kind::AddCard, Kind::ChooseCard, Kind::ChooseInvoice,
                            Kind::TempSession, Kind::Webview, Kind::RankList})
        PXApiReplyGate::shared().expect(kind);
    ChatAppFuzzListener listener;
    PXApi::handleAuthOpenUrl(*url, &listener);
    PXApi::handlePayOpenUrl(*url, &listener);
    PXApi::handleHBOpenUrl(*url, &listener);
    PXApi::handleAddCardOpenUrl(*url, &listener);
    PXApi::handleChooseCard(*url, &listener);
    PXApi::handleChooseInvoice(*url, &listener);
    PXApi::handleOpenTempSessionOpenUrl(*url, &listener);
    PXApi::handleOpenWebviewOpenUrl(*url, &listener);
    PXApi::handleOpenRankList(*url, &listener);
    WapAuthHandler::shareWapAuthHandlerInstance()->handleWapOAuthOpenUrl(*url);
    return 0;
}
