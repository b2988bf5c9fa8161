// QR-code command TLV lists: every tag's decoder against arbitrary bytes, then
// the decoded items encoded again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Sandbox.h"
#include "tlv/XloginTlvList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_qrcode_fuzz");
        return true;
    }();
    (void)sandboxed;
    std::vector<Ref<XloginTlvItem>> items;
    XloginTlvList::decode(Bytes(data, data + size), XloginTlvList::qrCodeFactory(), items);
    Bytes out;
    for (const auto& item : items) item->encode(out);
    return 0;
}
