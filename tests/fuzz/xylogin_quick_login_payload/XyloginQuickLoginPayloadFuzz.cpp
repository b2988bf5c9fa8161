// The plain payload of a granted quick-login reply, as the asking side reads
// it after decryption: item list, account data and inner tickets.
#include <cstddef>
#include <cstdint>

#include "core/Sandbox.h"
#include "signin/XloginQuickLoginRequester.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_quick_login_fuzz");
        return true;
    }();
    (void)sandboxed;
    auto granted = XloginQuickLoginRequester::parsePayload(Bytes(data, data + size));
    if (granted && granted->tgtgt && granted->tgtgt->sigKey.size() < 16) __builtin_trap();
    return 0;
}
