// Transfer replies: the whole frame (head, end byte, both body keys) and the
// decrypted body (reserved bytes, sealed data, the refusal's TLV list)
// against arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "packet/XloginPacket.h"
#include "packet/XloginPkgHead.h"
#include "protocol/XloginTransferReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Bytes kFuzzTicketKey(16, 0x0D);
    static const Bytes kFuzzShareKey(16, 0x5A);
    Bytes input(data, data + size);
    XloginTransferReply reply;
    XloginTransferReply::decode(input, kFuzzTicketKey, reply);

    if (input.size() < kXloginReplyHeadRead) return 0;
    auto head = XloginPkgHead::initWithVer(8001, 0, 1);
    std::uint16_t total = 0;
    if (!XloginPacket::readReplyHead(Bytes(input.begin(), input.begin() + kXloginReplyHeadRead), *head, total)) return 0;
    Bytes cipher, plain;
    if (!XloginPacket::readReplyRest(Bytes(input.begin() + kXloginReplyHeadRead, input.end()), cipher)) return 0;
    if (XloginPacket::decryptReplyBody(cipher, kFuzzTicketKey, kFuzzShareKey, plain))
        XloginTransferReply::decode(plain, kFuzzTicketKey, reply);
    return 0;
}
