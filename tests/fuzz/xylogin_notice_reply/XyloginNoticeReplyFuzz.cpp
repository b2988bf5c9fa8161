// Notice replies: the RSA length and block, the key block and the notice body
// against arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "core/Sandbox.h"
#include "notice/XloginHttpRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_notice_fuzz");
        return true;
    }();
    (void)sandboxed;
    XloginHttpRequest request;
    request.unpackResponsePackage(Bytes(data, data + size));
    return 0;
}
