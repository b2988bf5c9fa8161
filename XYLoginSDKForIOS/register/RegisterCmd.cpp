/*
 * Builds the request packet of a registration command and takes its reply apart, leaving what
 * differs to virtual hooks. encode has the command fill a separate body, then puts the frame
 * around it. decode walks the reply with one XloginRecordReader through head, reply code and
 * decodeBody, for which decodeResultTokenNotice gives a shared layout. Fields are read in wire
 * order and stored in members as they come, so a failed decode can leave some of them already
 * replaced.
 */
#include "register/RegisterCmd.h"

#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "log/XyloginLogLine.h"

int RegisterCmd::encode(Bytes& out) {
    if (wCmd == 0) return 0;  // the base command has no packet
    Bytes body;
    // The u16 total counts the frame too, so the longest body is 65522 bytes (65522 + 13 = 65535).
    // The check stands before the first append so that a refusal leaves out untouched.
    if (!encodeBody(body) || body.size() + kFrameSize > 0xFFFF) {
        XYLOGIN_LOG(Error, "register cmd=0x%x: a field is too long for its count", wCmd);
        return -1;
    }
    XYLOGIN_LOG(Trace, "STX = %u", kStx);
    appendU8(out, kStx);
    encodeRegHead(out, static_cast<std::uint16_t>(body.size()));
    appendBytes(out, body);
    appendU8(out, kEtx);
    XYLOGIN_LOG(Trace, "ETX = %u", kEtx);
    return 0;
}

void RegisterCmd::encodeRegHead(Bytes& out, std::uint16_t bodyLength) const {
    XYLOGIN_LOG(Trace, "1+2+2+2+1+4+wBodyLen+1 = %u", bodyLength + 13u);
    appendU16(out, static_cast<std::uint16_t>(bodyLength + kFrameSize));
    appendU16(out, wVer);
    appendU16(out, wCmd);
    // A reserved block of four zero bytes behind its own count; decodeRegHead skips the same shape
    // by the count it reads.
    appendU8(out, 4);
    appendU32(out, 0);
    XYLOGIN_LOG(Trace, "wVer = %u wCmd = %u", wVer, wCmd);
}

int RegisterCmd::decode(const std::uint8_t*& cursor, std::int32_t& left) {
    if (wCmd == 0) return 0;
    // left must not be negative here, as the cast to size_t would turn it into a huge length.
    if (!cursor || left < 0) return -1;
    XloginRecordReader reader(cursor, static_cast<std::size_t>(left));
    std::uint8_t stx = 0;
    int result = -1;
    if (reader.u8(stx) && decodeRegHead(reader) && reader.u8(cReplayCode)) result = decodeBody(reader);
    // The cursor moves by what was read on failure as well, so cursor and left stay in step.
    cursor += reader.offset();
    left -= static_cast<std::int32_t>(reader.offset());
    return result;
}

bool RegisterCmd::decodeRegHead(XloginRecordReader& reader) {
    std::uint16_t total = 0;
    if (!reader.u16(total)) return false;
    std::size_t remaining = reader.remaining();
    // STX and the length itself, 3 bytes, are already read: for a 20-byte answer 17 remain and the
    // head must say 20.
    if (total != remaining + 3) {
        XYLOGIN_LOG(Error, "Register return pkg len error, recv=%zu, pkghead=%u", remaining + 3, total);
        return false;
    }
    std::uint8_t reserved = 0;
    // The reply's version and command replace those of the request; decodeResultTokenNotice later
    // tests this wCmd.
    return reader.u16(wVer) && reader.u16(wCmd) && reader.u8(reserved) && reader.skip(reserved);
}

bool RegisterCmd::decodeToken(XloginRecordReader& reader) {
    std::uint8_t count = 0;
    // The new token replaces the old one in the member that the later commands encode.
    if (!reader.u8(count) || !reader.bytes(count, tokenData)) return false;
    XYLOGIN_LOG(Trace, "tokenData len = %zu", tokenData.size());
    return true;
}

bool RegisterCmd::decodePic(XloginRecordReader& reader) {
    // Command 0x2 sends picSigData back along with the user's answer.
    if (!reader.lenBytes(picData) || !reader.lenBytes(picSigData)) return false;
    XYLOGIN_LOG(Trace, "picData len = %zu picSigData len = %zu", picData.size(), picSigData.size());
    return true;
}

bool RegisterCmd::decodeUpSms(XloginRecordReader& reader) {
    // Number first, then text; command 0x3 derives its key from this text.
    return readShortText(reader, upSmsNo) && readShortText(reader, upSmsMsg);
}

bool RegisterCmd::decodeUrl(XloginRecordReader& reader) { return readLongText(reader, jumpUrl); }

bool RegisterCmd::decodeNoticeInfo(XloginRecordReader& reader) {
    if (!readLongText(reader, noticeInfo)) {
        XYLOGIN_LOG(Error, "ERROR notice len, left = %zu", reader.remaining());
        return false;
    }
    XYLOGIN_LOG(Trace, "noticeInfo len %zu", noticeInfo->size());
    return true;
}

bool RegisterCmd::decodeReturnInfo(XloginRecordReader& reader) { return readShortText(reader, returnInfo); }

int RegisterCmd::decodeJsonData(XloginRecordReader& reader) {
    // The bytes stay in jsonData even when parsing fails; the parse is a check and its result is
    // not kept.
    if (!reader.lenBytes(jsonData)) return -1;
    XYLOGIN_LOG(Info, "json length=%zu leftLen=%zu", jsonData.size(), reader.remaining());
    if (!JsonReader::parse(asStringView(jsonData))) {
        XYLOGIN_LOG(Error, "json parse error. length=%zu", jsonData.size());
        return -2;
    }
    return 0;
}

// Codes 0 to 3 are common ground; commands with further result parts override this and add their
// codes.
bool RegisterCmd::acceptsResultCode(std::uint8_t code) const { return code <= 3; }

int RegisterCmd::decodeResultTokenNotice(XloginRecordReader& reader) {
    std::uint16_t resultLength = 0;
    if (!reader.u16(resultLength)) return -1;
    // A zero length means no result part, and the reply code is then not checked. Otherwise the
    // length serves just as a flag: each case reads by its own counts, and the token is expected
    // where the case stopped.
    if (resultLength != 0) {
        if (!acceptsResultCode(cReplayCode)) return -1;
        bool ok = true;
        switch (cReplayCode) {
        case 0: {
            // This u16 is read to get past it; its value is not used.
            std::uint16_t unused = 0;
            ok = reader.u16(unused) && reader.u32(dwVerifyRst) && decodeReturnInfo(reader);
            break;
        }
        case 1: ok = decodePic(reader); break;
        case 2:
            ok = decodeUpSms(reader);
            if (ok && wCmd == 0xa) {
                int json = decodeJsonData(reader);
                // Passes on -1 or -2 as it is and leaves before token and notice, so tokenData
                // keeps its earlier value.
                if (json != 0) return json;
            }
            break;
        case 3:
        case 6: ok = decodeUrl(reader); break;
        case 4: ok = reader.u16(wNextCheckTime) && reader.u16(wTotalTimeOver); break;
        case 5: ok = reader.u16(wNextResendTime) && reader.u16(wTotalTimeOver); break;
        case 44: break;
        // Carries a counted block that is stepped over, so the explanation for the user comes from
        // the notice after it.
        case 255: {
            std::uint16_t skipped = 0;
            ok = reader.u16(skipped) && reader.skip(skipped);
            break;
        }
        default: ok = false;
        }
        if (!ok) return -1;
    }
    return decodeToken(reader) && decodeNoticeInfo(reader) ? 0 : -1;
}

bool RegisterCmd::putShort(Bytes& out, const Bytes& bytes) {
    // 255 bytes still fit, 256 are refused before the count is written.
    if (bytes.size() > 0xFF) return false;
    appendU8(out, static_cast<std::uint8_t>(bytes.size()));
    appendBytes(out, bytes);
    return true;
}

bool RegisterCmd::putShort(Bytes& out, const std::optional<std::string>& text) {
    // An absent text is sent like an empty one, as a single zero count byte.
    std::string value = text.value_or("");
    return putShort(out, Bytes(value.begin(), value.end()));
}

bool RegisterCmd::putLong(Bytes& out, const Bytes& bytes) {
    if (bytes.size() > 0xFFFF) return false;
    appendU16(out, static_cast<std::uint16_t>(bytes.size()));
    appendBytes(out, bytes);
    return true;
}

bool RegisterCmd::readShortText(XloginRecordReader& reader, std::optional<std::string>& out) {
    std::uint8_t count = 0;
    Bytes bytes;
    if (!reader.u8(count) || !reader.bytes(count, bytes)) return false;
    // A zero count gives an empty string, not an absent one; out is left alone when the read
    // fails.
    out = std::string(bytes.begin(), bytes.end());
    return true;
}

bool RegisterCmd::readLongText(XloginRecordReader& reader, std::optional<std::string>& out) {
    std::string text;
    if (!reader.lenText(text)) return false;
    out = std::move(text);
    return true;
}

Bytes RegisterCmd::md5Of(const std::optional<std::string>& text) { return Crypto::md5(text.value_or("")); }
