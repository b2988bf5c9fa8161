/*
 * Extends the body of command 0x1 with a counted list of tagged items taken from a map, so each
 * tag goes out once and in ascending order.
 */
#include "register/RegisterCmd_0xa.h"

#include "packet/XloginByteCursor.h"
#include "log/XyloginLogLine.h"

void RegisterCmd_0xa::setTlv(std::uint16_t tag, const std::optional<Bytes>& data) {
    if (data) reqTlvDataDic[tag] = *data;
}

bool RegisterCmd_0xa::encodeBody(Bytes& body) {
    if (!RegisterCmd_0x1::encodeBody(body) || reqTlvDataDic.size() > 0xFF) return false;
    appendU8(body, static_cast<std::uint8_t>(reqTlvDataDic.size()));
    XYLOGIN_LOG(Info, "T:tlvcnt:%zu", reqTlvDataDic.size());
    for (const auto& [tag, value] : reqTlvDataDic) {
        // Tags are stored as u16 but travel in one byte; one above 255 fails the command instead
        // of being cut to another tag.
        if (tag > 0xFF || value.size() > 0xFF) return false;
        appendU8(body, static_cast<std::uint8_t>(tag));
        appendU8(body, static_cast<std::uint8_t>(value.size()));
        appendBytes(body, value);
        XYLOGIN_LOG(Trace, "T=%u, L=%zu", tag, value.size());
    }
    return true;
}

int RegisterCmd_0xa::decodeBody(XloginRecordReader& reader) {
    XYLOGIN_LOG(Info, "return 0xa cmd replycode = %u", cReplayCode);
    // For this command a code 2 reply also carries JSON, so -2 is possible here.
    return decodeResultTokenNotice(reader);
}
