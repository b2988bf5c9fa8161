// A quick-login partner's account buffer: the Base64 text and, decoded, its
// items, as another app hands them over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "XloginSdk_v2.h"
#include "core/Sandbox.h"
#include "foundation/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_quick_login_partner_fuzz");
        return true;
    }();
    (void)sandboxed;
    const std::string raw(reinterpret_cast<const char*>(data), size);
    XloginUserInfo info;
    XloginSdk_v2::getQuickLoginBuffInfo_Partner_v2(raw, info);
    XloginSdk_v2::getQuickLoginBuffInfo_Partner_v2(base64Encode(raw), info);
    return 0;
}
