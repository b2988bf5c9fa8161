// The web road of sign-in: the platform's authorize page inside the app.
// Until that page is part of the library the road does not start, and the
// sign-in says so through the last error.
#include "Common/Tools/KWOError.h"
#include "OpenApi/VelmorOAuth.h"

bool VelmorOAuth::authorizeWithVelmorAppAuthInSafari(bool, const std::vector<std::string>&, const Value&,
                                                     const Weak<VelmorLoginDelegate>&) {
    KWOError::setLastOAuthError(0, "web sign-in unavailable");
    return false;
}
