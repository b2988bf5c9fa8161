#pragma once
// Where the web screens offer each link before loading it. Until the jump
// router is linked in, a handler installed here answers; without one nothing
// is recognised.
#include <functional>
#include <string>

#include "core/NSObject.h"

class UINavigationController;

class OVWebJump {
public:
    using Handler = std::function<bool(const std::string& link, const Ref<UINavigationController>& nav,
                                       const std::string& pageUrl)>;
    static void setHandler(Handler handler);
    // True when a native screen was opened for the link. `pageUrl` is the page
    // the link was met on; empty for a link from the app itself.
    static bool jumpFromPage(const std::string& link, const Ref<UINavigationController>& nav,
                             const std::string& pageUrl);
};
