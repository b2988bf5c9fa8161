// Device-lock reply packets: the head, the TLV list, and the readers of the
// kept items, against arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "DevLock/DevLockCmd.h"
#include "XloginErrInfo.h"
#include "core/Sandbox.h"

// Feeds one reply to a device-lock command, then calls the getters and builds an SMS check packet
// on the same object, so these meet whatever state the decoding left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_devlock_reply_fuzz");
        return true;
    }();
    (void)sandboxed;
    static XloginTicketSource noTickets;
    DevLockCmd cmd(16, 1, 9, noTickets);
    const std::uint8_t* cursor = data;
    std::int32_t left = static_cast<std::int32_t>(size);
    // The list is read only after a head that returned 0. The calls below run either way, so they
    // also cover a command whose decoding stopped early.
    if (cmd.decodeDevLockHead(cursor, left) == 0) cmd.decodeDevLockTlvList(cursor, left);
    std::uint16_t count = 0, limit = 0;
    cmd.getSmsInfo(&count, &limit);
    cmd.getSppKey();
    cmd.getQuerySig();
    std::uint32_t result = 0;
    XloginErrInfo tips;
    cmd.getServerResult(result, &tips);
    Bytes packet;
    cmd.encodeCheckDevLockSms("10001", packet, std::string("1234"), std::nullopt);
    return 0;
}
