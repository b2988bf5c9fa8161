#pragma once
// Which addresses the app's web pages follow: web pages (http, https), the
// blank page and relative addresses. Other schemes are never handed to the
// system; the in-app router takes the app's own links where it exists.
#include <string>

namespace OVWebLinkRule {

bool mayLoad(const std::string& url);

}  // namespace OVWebLinkRule
