#pragma once
// Which addresses the app's web pages follow: web pages (http, https), the
// blank page and relative addresses. Other schemes are never handed to the
// system; the in-app router takes the app's own links where it exists.
// Links whose query holds the pair NeedLogin=1 need a signed-in user.
#include <string>

namespace OVWebLinkRule {

inline constexpr const char* kNeedLoginMessage = "需要登录才能查看，是否现在登录？";

bool mayLoad(const std::string& url);
// Whether the query of `url` holds a part that is exactly NeedLogin=1.
bool needsLogin(const std::string& url);
// The sign-in question; "现在登录" signs the account out, which brings up
// the sign-in screens.
void askToSignIn();

}  // namespace OVWebLinkRule
