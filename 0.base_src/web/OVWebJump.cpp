/*
 * Keeps one process-wide link handler behind a mutex and hands it the links that pages offer.
 */
#include "web/OVWebJump.h"

#include <mutex>

namespace {
std::mutex webJumpMutex;
OVWebJump::Handler& webJumpHandler() {
    static OVWebJump::Handler handler;
    return handler;
}
}  // namespace

void OVWebJump::setHandler(Handler handler) {
    std::lock_guard lock(webJumpMutex);
    webJumpHandler() = std::move(handler);
}

bool OVWebJump::jumpFromPage(const std::string& link, const Ref<UINavigationController>& nav,
                             const std::string& pageUrl) {
    Handler handler;
    {
        std::lock_guard lock(webJumpMutex);
        // Copied under the lock and called after its release, so a handler may itself call
        // setHandler without deadlocking.
        handler = webJumpHandler();
    }
    return handler && nav && handler(link, nav, pageUrl);
}
