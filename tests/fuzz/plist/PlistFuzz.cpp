// Property lists (XML and binary) from files: any bytes give a value or an
// error, never a crash, and a value read can be written out again.
#include <cstddef>
#include <cstdint>

#include "core/Value.h"
#include "storage/NSError.h"
#include "storage/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    Ref<NSError> error;
    auto value = PropertyList::parse(bytes, &error);
    if (!value) {
        if (!error) __builtin_trap();
        return 0;
    }
    PropertyList::serialize(*value, PropertyList::Format::Binary);
    return 0;
}
