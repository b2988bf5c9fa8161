// The demo backend's port file as the simulator reads it, and the IM
// platform's ticket beside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "simulator/DemoPortFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    simulator::DemoPortFile::parse(text, &error);
    simulator::DemoPortFile::ticketOf(text);
    return 0;
}
