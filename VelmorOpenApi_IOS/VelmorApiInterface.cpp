#include "VelmorApiInterface.h"

#include <string>

#include "foundation/NSURL.h"
#include "uikit/UIApplication.h"

bool VelmorApiInterface::isVelmorAppInstall(int type) {
    const char* scheme = type == kIMApp ? kIMAppScheme : type == kSocialSpaceApp ? kSocialSpaceScheme : nullptr;
    if (!scheme) return false;
    const auto url = NSURL::URLWithString(std::string(scheme) + "://");
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}
