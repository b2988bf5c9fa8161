// Registration replies: the first byte picks the command whose decoder reads
// the rest.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/Sandbox.h"
#include "register/RegisterCmd_0x2.h"
#include "register/RegisterCmd_0x3.h"
#include "register/RegisterCmd_0x4.h"
#include "register/RegisterCmd_0x5.h"
#include "register/RegisterCmd_0x6.h"
#include "register/RegisterCmd_0x7.h"
#include "register/RegisterCmd_0xa.h"

// Feeds arbitrary bytes to the decoders of registration replies, so that a fault in reading one
// shows up as a crash. The first byte modulo 8 picks one of eight commands, and its decoder gets
// the bytes after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_register_reply_fuzz");
        return true;
    }();
    (void)sandboxed;
    // The first byte is read below and size - 1 would wrap at zero, so an empty input leaves here.
    if (size < 1) return 0;
    std::unique_ptr<RegisterCmd> cmd;
    switch (data[0] % 8) {
    case 0: cmd = std::make_unique<RegisterCmd_0x1>(); break;
    case 1: cmd = std::make_unique<RegisterCmd_0x2>(); break;
    case 2: cmd = std::make_unique<RegisterCmd_0x3>(); break;
    case 3: cmd = std::make_unique<RegisterCmd_0x4>(); break;
    case 4: cmd = std::make_unique<RegisterCmd_0x5>(); break;
    case 5: {
        auto account = std::make_unique<RegisterCmd_0x6>();
        account->msgCodeMd5 = Bytes(16, 0x31);  // as the request would have set it
        cmd = std::move(account);
        break;
    }
    case 6: cmd = std::make_unique<RegisterCmd_0x7>(); break;
    // Reached by remainder 7 alone: a first byte of 0x0F gives 15 % 8 = 7.
    default: cmd = std::make_unique<RegisterCmd_0xa>(); break;
    }
    const std::uint8_t* cursor = data + 1;
    // A one-byte input leaves 0 here, so a decoder also meets an empty reply.
    std::int32_t left = static_cast<std::int32_t>(size - 1);
    cmd->decode(cursor, left);
    return 0;
}
