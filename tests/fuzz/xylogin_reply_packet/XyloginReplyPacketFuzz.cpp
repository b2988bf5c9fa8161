// Login reply packets: frame, head, the body cipher under two keys and the
// plain body (sub-command, reply code, TLV list). The first input byte
// chooses whether the body is taken as cipher text or enciphered first, so
// that the fuzzer reaches the list decoder too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Sandbox.h"
#include "crypto/XloginTea.h"
#include "packet/XloginPacket.h"
#include "tlv/XloginTlvList.h"

namespace {
const Bytes kReplyFuzzShareKey(16, 0x5A);
const Bytes kReplyFuzzBodyKey(16, 0xA5);

void decodePlainBody(const Bytes& plain) {
    if (plain.size() < 3) return;
    const std::uint8_t* cursor = plain.data() + 3;
    std::int32_t left = static_cast<std::int32_t>(plain.size() - 3);
    std::vector<Ref<XloginTlvItem>> items;
    XloginTlvList::decode(cursor, left, XloginTlvList::loginFactory(), items);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sandboxed = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_reply_fuzz");
        return true;
    }();
    (void)sandboxed;
    if (size < 1) return 0;
    Bytes input(data + 1, data + size);
    if (data[0] & 1) {
        // The rest is a plain body: encipher it, frame it and read it back.
        Bytes cipher = teaEncryptBytes(input, kReplyFuzzBodyKey);
        auto packet = XloginPacket::frameReply(XloginServerPkgHead{}, cipher);
        if (!packet) return 0;
        input = *packet;
    }
    if (input.size() < kXloginReplyHeadRead) return 0;
    auto head = XloginPkgHead::initWithVer(1, 0, 0);
    std::uint16_t total = 0;
    if (!XloginPacket::readReplyHead(Bytes(input.begin(), input.begin() + kXloginReplyHeadRead), *head, total)) return 0;
    if (total > input.size()) return 0;
    Bytes cipher;
    if (!XloginPacket::readReplyRest(Bytes(input.begin() + kXloginReplyHeadRead, input.begin() + total), cipher))
        return 0;
    Bytes plain;
    if (XloginPacket::decryptReplyBody(cipher, kReplyFuzzShareKey, kReplyFuzzBodyKey, plain)) decodePlainBody(plain);
    return 0;
}
