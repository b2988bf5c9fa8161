// The addresses a sign-in page navigates to and the callback URLs that come
// back, for any bytes: the token redirect's parameters, the callback's
// parameters and XOR-coded token, the web-share reply, and the navigation
// decisions of the sign-in view (which never open a page for these).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Tools/KwApiTool.h"
#include "KVAvoviViewKit.h"
#include "NSString+URLExtend.h"
#include "ZKApi/ZKWebViewKit.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* separator : {"#", "?", "?#"}) {
        for (const auto& [key, value] : NSStringURLExtend::dictionaryByParseUrlFromSeparator(text, separator)) {
            if (key.empty()) __builtin_trap();
        }
    }
    KVAvoviViewKit::parseURLParams(text);
    NSStringURLExtend::stringByEncodeUrl(text);
    const auto decoded = KwApiTool::decodeAccessToken(text, "a1b2");
    if (decoded && decoded->size() * 2 != text.size()) __builtin_trap();
    const auto url = NSURL::URLWithString(text);
    ZKWebViewKit::messageWithSafariUrl(url);
    ZKWebViewKit::JSONValue(text);

    // The view's decisions on the address, without a window: a browser-mode
    // hint would open one, so it is left to the tests.
    if (!str::contains(text, "auth://browser")) {
        static const Ref<KVAvoviViewKit> view =
            New<KVAvoviViewKit>("1105230467", std::string("127.0.0.1"), std::vector<std::string>{"all"},
                                Weak<KVAvoviViewDelegate>());
        view->webViewKitShouldStartLoadWithRequest(*view, NSURLRequest(text), UIWebViewNavigationType::Other);
        if (url) view->handleOpenURL(*url, "com.velmor.zk");
    }
    return 0;
}
