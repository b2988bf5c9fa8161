// The loopback server's reading of sign-in reports: any bytes give a text or
// nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "LoginFakeLogReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoginFakeLogReport::decode(Bytes(data, data + size));
    return 0;
}
