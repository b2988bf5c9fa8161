// Any bytes as the text of a product's icon (the server sends the icon as a
// text holding JSON): the product maps with an icon or without one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Value.h"
#include "esports/model/OVEsportProducetModel.h"
#include "esports/model/OVEsportProductIconModel.h"
#include "network/mapping/ModelMapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Value product = Value::object();
    product["id"] = "p1";
    // Texts that are not UTF-8 never reach the mapper from a reply; keep them valid.
    std::string text(reinterpret_cast<const char*>(data), size);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    product["icon"] = text;
    const auto model = ModelMapper::modelOfClass<OVEsportProducetModel>(product);
    if (!model) std::abort();  // a text never fails the product
    ModelMapper::modelOfClass<OVEsportProducetModel>(ModelMapper::JSONDictionaryFromModel(*model));
    return 0;
}
