#include "PXApi.h"

#include <string>

#include "foundation/NSURL.h"
#include "uikit/UIApplication.h"

bool PXApi::isPXAppInstalled() {
    const auto url = NSURL::URLWithString(std::string(kChatAppScheme) + "://");
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}
