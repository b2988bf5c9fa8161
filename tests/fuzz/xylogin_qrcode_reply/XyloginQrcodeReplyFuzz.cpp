// QR-code command replies and scanned links: the first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Sandbox.h"
#include "qrcode/QRCodeCmd_0x12.h"
#include "qrcode/QRCodeCmd_0x13.h"
#include "qrcode/QRCodeCmd_0x14.h"
#include "qrcode/QRCodeCmd_0x31.h"
#include "qrcode/QRCodeLink.h"
#include "store/XyloginPlatformData.h"

// Uses the first byte modulo 5 to choose one of four command decoders or the link readers, and
// passes the rest as input. Each decoder is a fresh temporary, so no command object carries over
// between runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_qrcode_reply_fuzz");
        // The key sits in shared platform data, so it is set once, before the first decode.
        XyloginPlatformData::shared().qrState().scan_A1Key = Bytes(16, 0x41);
        return true;
    }();
    (void)sandboxed;
    // Without this, size - 1 would wrap around for an empty input.
    if (size < 1) return 0;
    const std::uint8_t* cursor = data + 1;
    auto left = static_cast<std::int32_t>(size - 1);
    // A first byte of 7, for example, leaves 2 and runs the 0x13 decoder.
    switch (data[0] % 5) {
    case 0: QRCodeCmd_0x31().decode(cursor, left); break;
    case 1: QRCodeCmd_0x12().decode(cursor, left); break;
    case 2: QRCodeCmd_0x13().decode(cursor, left); break;
    case 3: QRCodeCmd_0x14().decode(cursor, left); break;
    default: {
        std::string link(reinterpret_cast<const char*>(data + 1), size - 1);
        QRCodeLink::scanSignature(link);
        QRCodeLink::appidOf(link);
    }
    }
    return 0;
}
