// The demo backend's kept open ids as it reads them back at start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "demo-server/DemoOpenIds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    demo::DemoOpenIds::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
