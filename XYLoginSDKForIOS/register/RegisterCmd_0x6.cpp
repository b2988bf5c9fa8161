/*
 * Sends the final account details as an enciphered block of tagged items and reads the new account
 * from an enciphered reply. encodeBody picks the key and keeps it in msgCodeMd5, so the same
 * object has to encode the request and decode its reply. decodeBody deciphers the block, lets
 * decodePlain fill the members, then reads the token and notice outside it. A reply with item 12
 * also fills the shared state for the SMS-verify sign-in.
 */
#include "register/RegisterCmd_0x6.h"

#include "crypto/XloginTea.h"
#include "foundation/Crypto.h"
#include "network/settings/DeploymentSettings.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginPlatformData.h"
#include "log/XyloginLogLine.h"

namespace {
// One item is a tag byte, a length byte and the value; a value over 255 bytes is refused before
// anything is appended.
bool register0x6Item(Bytes& out, std::uint8_t tag, const Bytes& value) {
    if (value.size() > 0xFF) return false;
    appendU8(out, tag);
    appendU8(out, static_cast<std::uint8_t>(value.size()));
    appendBytes(out, value);
    return true;
}

Bytes register0x6Text(const std::optional<std::string>& text) {
    std::string value = text.value_or("");
    return Bytes(value.begin(), value.end());
}

// Gives a number the form of a four-byte item value.
Bytes register0x6U32(std::uint32_t value) {
    Bytes out;
    appendU32(out, value);
    return out;
}
}  // namespace

Bytes RegisterCmd_0x6::defaultKey() {
    std::string key = DeploymentSettings::shared().string("xyloginRegisterDefaultKey");
    return Bytes(key.begin(), key.end());
}

bool RegisterCmd_0x6::encodeBody(Bytes& body) {
    // The choice rests on the request's token. decodePlain and decodeToken replace tokenData
    // later, so the key is stored rather than worked out again for the reply.
    msgCodeMd5 = tokenData.empty() ? defaultKey() : md5Of(msgCode);
    // The setting may hold a text of another length, which must not reach the cipher as a key.
    if (msgCodeMd5.size() != kXloginTeaKeySize) {
        XYLOGIN_LOG(Error, "no registration key");
        return false;
    }
    XYLOGIN_LOG(Trace, "emcode reg 0x6 %zu", tokenData.size());
    Bytes plain;
    if (!putShort(plain, tokenData) || !putShort(plain, userPwd)) return false;
    appendU8(plain, cForceFlag);
    XYLOGIN_LOG(Info, "regType=%d", cForceFlag);
    bool withNick = userNick && !userNick->empty();
    bool withAccount = regAccount && !regAccount->empty();
    bool smsVerify = cSmsVerifyLoginFlag == 1;
    Bytes items;
    bool ok = true;
    // Gives items 1, 3, 5, 10, 14 and 15, plus 9, 11 and 13 for SMS verify. Any change here must
    // be matched in the count below.
    if (withAccount) {
        ok = register0x6Item(items, 1, register0x6Text(regAccount)) && register0x6Item(items, 3, Bytes{cLang}) &&
             register0x6Item(items, 5, register0x6Text(appUrl)) && register0x6Item(items, 10, mGuid) &&
             register0x6Item(items, 14, register0x6Text(appName)) &&
             register0x6Item(items, 15, register0x6U32(dwOpenDevLockFlag));
        if (ok && smsVerify)
            ok = register0x6Item(items, 9, Bytes{1}) && register0x6Item(items, 11, mPassWord) &&
                 register0x6Item(items, 13, register0x6U32(dwSubAppid));
        XYLOGIN_LOG(Trace, "smsVerifyLogin RegCmd0x6 register: Muin:%llu cSmsVerifyLoginFlag:%u",
                   static_cast<unsigned long long>(ddwMUin), cSmsVerifyLoginFlag);
    } else {
        // Without an account the SMS-verify flag adds nothing, and the count leaves it out as
        // well.
        ok = register0x6Item(items, 3, Bytes{cLang});
    }
    if (ok && withNick) ok = register0x6Item(items, 6, register0x6Text(userNick));
    // Sent in both cases, so it is part of the 7 and of the 2 in the count.
    if (ok) ok = register0x6Item(items, 8, Bytes{1});
    if (!ok) return false;
    // The count is the number of items that follow.
    std::size_t count = (withAccount ? 7 + (smsVerify ? 3 : 0) : 2) + (withNick ? 1 : 0);
    // With account, SMS verify and nickname this is 7 + 3 + 1 = 11; with neither account nor
    // nickname it is 2, items 3 and 8. The count precedes the items, which is why they were
    // gathered in their own buffer.
    appendU8(plain, static_cast<std::uint8_t>(count));
    appendBytes(plain, items);
    // The plain block holds the password: only its length goes to the log.
    XYLOGIN_LOG(Info, "register cmd=6: plain len %zu", plain.size());
    if (!putShort(body, tokenData)) return false;
    // The whole enciphered block has a one-byte count, so items that each fit can still fail
    // together when the result exceeds 255 bytes.
    return putShort(body, teaEncryptBytes(plain, msgCodeMd5));
}

// Reads token, account number, freeSigData and the item list in that order. Members set before a
// failing item keep their new values although the result is false.
bool RegisterCmd_0x6::decodePlain(const Bytes& plain) {
    XloginRecordReader reader(plain);
    std::uint8_t count = 0, tokenLength = 0;
    if (!reader.u8(tokenLength) || !reader.bytes(tokenLength, tokenData) || !reader.u64(llUin) ||
        !reader.lenBytes(freeSigData) || !reader.u8(count))
        return false;
    XYLOGIN_LOG(Trace, "UIN:%llu TlvCnt: %d", static_cast<unsigned long long>(llUin), count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint8_t tag = 0, length = 0;
        Bytes value;
        // An item running past the plain block ends the list.
        if (!reader.u8(tag) || !reader.u8(length) || !reader.bytes(length, value)) return false;
        XYLOGIN_LOG(Trace, "tlv tags %u", tag);
        // The value has already been read, so an item with another tag is passed over without
        // disturbing the next one.
        if (tag == 4) {
            jumpEmailUrl = std::string(value.begin(), value.end());
        } else if (tag == 7) {
            msgValidSig = value;
            XYLOGIN_LOG(Trace, "Msg valid sig: %zu", value.size());
        } else if (tag == 12) {
            // The first eight bytes are the number, highest byte first: six zero bytes, then 01
            // 02, give 258. Bytes after the eighth are ignored.
            if (value.size() < 8) return false;
            ddwMUin = 0;
            for (int b = 0; b < 8; ++b) ddwMUin = (ddwMUin << 8) | value[b];
            hasMainUin = true;
            auto& state = XyloginPlatformData::shared().smsVerifyLogin();
            XyloginPlatformInfo::shared().setDdwSmsVerifyLoginMUin(ddwMUin);
            state.ddwSmsVerifyLoginMUin = ddwMUin;
            // llUin is already known here because it stands before the items.
            state.ddwSmsVerifyLoginUin = llUin;
            // Account and password come from the request, so regAccount and mPassWord must still
            // hold what was sent.
            state.SmsVerifyLoginPhone = regAccount;
            state.mVerifyLoginPassWordMd5 = Crypto::md5(std::string(mPassWord.begin(), mPassWord.end()));
            state.cSmsVerifyLoginFlag = 1;
            XYLOGIN_LOG(Trace, "ddMUin :%llu", static_cast<unsigned long long>(ddwMUin));
        }
    }
    return true;
}

int RegisterCmd_0x6::decodeBody(XloginRecordReader& reader) {
    XYLOGIN_LOG(Trace, "ver:%d, cmd:%d. ReplyCode:%d", wVer, wCmd, cReplayCode);
    std::uint8_t encipheredLength = 0;
    if (!reader.u8(encipheredLength)) return -1;
    XYLOGIN_LOG(Trace, "en_len:%d", encipheredLength);
    // A zero length means no enciphered block: llUin and the item fields keep their values, and
    // token and notice are still read.
    if (encipheredLength != 0) {
        Bytes cipher, plain;
        if (!reader.bytes(encipheredLength, cipher)) return -1;
        // Without an earlier successful key choice msgCodeMd5 has the wrong size and the block is
        // refused.
        if (msgCodeMd5.size() != kXloginTeaKeySize || !teaDecryptBytes(cipher, msgCodeMd5, plain)) {
            XYLOGIN_LOG(Trace, "Decrypt error. len: %zu", cipher.size());
            return -1;
        }
        if (!decodePlain(plain)) return -1;
    }
    // This outer token overwrites the one decodePlain took from the block.
    return decodeToken(reader) && decodeNoticeInfo(reader) ? 0 : -1;
}
