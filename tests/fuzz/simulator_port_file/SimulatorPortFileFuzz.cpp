// The demo backend's port file as the simulator reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "simulator/DemoPortFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    simulator::DemoPortFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
