/*
 * Checks the frame of a registration packet, records its command and answers it from fixed texts,
 * tokens and the replies set by the test. The phone step hands out a first token; a proof made
 * with the SMS code or the upstream text exchanges it for a second one, and accountRequest() opens
 * its sealed part with a key derived from the same texts. The service does not remember which step
 * a client has reached, so each command is judged by its own contents and the settings. The class
 * takes no lock itself, so its caller has to serialize the calls.
 */
#include "LoginFakeRegister.h"

#include <map>

#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"

namespace {
// Requests carry 12 bytes before the body, whereas the replies built by fakeRegisterPacket() carry
// nine.
constexpr std::size_t kFakeRegisterBodyAt = 12;
// The first token goes out with the phone and picture replies, the second once the SMS step is
// proved. Two different values let a client show that it moved on to the newer one.
const Bytes kFakeRegisterFirstToken = toBytes("fake-reg-token-1");
const Bytes kFakeRegisterSecondToken = toBytes("fake-reg-token-2");
const Bytes kFakeRegisterPicSig = toBytes("fake-pic-sig");

// Walks over the bytes without owning them, so the buffer has to outlive the reader. A failed read
// may already have consumed the count before the field, so a caller stops at the first false.
struct FakeRegisterReader {
    const Bytes& bytes;
    std::size_t at = 0;
    bool u8(std::uint8_t& out) {
        if (at + 1 > bytes.size()) return false;
        out = bytes[at++];
        return true;
    }
    bool take(std::size_t count, Bytes& out) {
        if (at + count > bytes.size()) return false;
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
        return true;
    }
    // The count is one byte, so a field holds up to 255 bytes; longField() has a two-byte count
    // for longer ones.
    bool shortField(Bytes& out) {
        std::uint8_t count = 0;
        return u8(count) && take(count, out);
    }
    bool longField(Bytes& out) {
        if (at + 2 > bytes.size()) return false;
        const std::size_t count = readU16At(bytes.data() + at);
        at += 2;
        return take(count, out);
    }
    bool skip(std::size_t count) {
        Bytes ignored;
        return take(count, ignored);
    }
};

// The value must fit in 255 bytes, because its count is written as a single byte.
void fakeRegisterShort(Bytes& out, const Bytes& value) {
    appendU8(out, static_cast<std::uint8_t>(value.size()));
    appendBytes(out, value);
}

void fakeRegisterLong(Bytes& out, const Bytes& value) {
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
}

Bytes fakeRegisterMd5(const std::string& text) {
    Bytes key(16);
    md5Digest(key.data(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return key;
}

// The length is known only at the end, so two zero bytes hold its place and are overwritten, high
// byte first. An empty body gives ten bytes: nine of head and the end byte.
Bytes fakeRegisterPacket(std::uint16_t ver, std::uint16_t cmd, std::uint8_t code, const Bytes& body) {
    Bytes out{0x02};
    appendU16(out, 0);
    appendU16(out, ver);
    appendU16(out, cmd);
    appendU8(out, 0);
    appendU8(out, code);
    appendBytes(out, body);
    appendU8(out, 0x03);
    out[1] = static_cast<std::uint8_t>(out.size() >> 8);
    out[2] = static_cast<std::uint8_t>(out.size() & 0xFF);
    return out;
}

// Result part, token and notice of the commands that carry them.
Bytes fakeRegisterResult(const Bytes& result, const Bytes& token, const std::string& notice) {
    Bytes body;
    fakeRegisterLong(body, result);
    fakeRegisterShort(body, token);
    fakeRegisterLong(body, toBytes(notice));
    return body;
}

Bytes fakeRegisterSent(const std::string& info) {
    Bytes result;
    appendU16(result, 0);
    appendU32(result, 0);
    fakeRegisterShort(result, toBytes(info));
    return result;
}

Bytes fakeRegisterTimes(std::uint16_t next, std::uint16_t total) {
    Bytes result;
    appendU16(result, next);
    appendU16(result, total);
    return result;
}

// The token proof of commands 0x3 and 0x5: the token enciphered under the key.
bool fakeRegisterProves(const Bytes& proof, const Bytes& key, const Bytes& token) {
    Bytes plain;
    if (!teaDecryptBytes(proof, key, plain)) return false;
    FakeRegisterReader reader{plain};
    Bytes inner;
    // The decrypted proof holds the token with its own one-byte count. Bytes after it are ignored.
    return reader.shortField(inner) && inner == token;
}
}  // namespace

std::optional<Bytes> LoginFakeRegister::answer(const Bytes& request) {
    // The size is tested first, as front(), back() and the length read below need those bytes to
    // exist. The length field must equal the full packet size, both marker bytes included.
    if (request.size() < kFakeRegisterBodyAt + 1 || request.front() != 0x02 || request.back() != 0x03 ||
        readU16At(request.data() + 1) != request.size())
        return std::nullopt;
    const std::uint16_t ver = readU16At(request.data() + 3);
    const std::uint16_t cmd = readU16At(request.data() + 5);
    const Bytes body(request.begin() + kFakeRegisterBodyAt, request.end() - 1);
    FakeRegisterReader reader{body};
    // Recorded before the body is read, so commands that are unknown or cannot be read appear in
    // commands() as well. At 1024 entries the oldest one leaves to make room.
    if (commands_.size() >= kKeptCommands) commands_.erase(commands_.begin());
    commands_.push_back(cmd);
    switch (cmd) {
    case 0x7: {
        std::uint8_t type = 0;
        Bytes query;
        if (!reader.u8(type) || !reader.shortField(query)) return std::nullopt;
        const bool taken = query == toBytes(kTakenAccount);
        Bytes reply;
        fakeRegisterLong(reply, toBytes(taken ? "该号码已注册" : "可以注册"));
        fakeRegisterLong(reply, toBytes(taken ? "10009" : ""));
        return fakeRegisterPacket(ver, cmd, taken ? 1 : 0, reply);
    }
    case 0x1:
    case 0xa: {
        Bytes phone, os, app, version, imei, iccid;
        std::uint8_t marker = 0;
        // The fields have to be read in exactly this order, since each starts where the last one
        // ended. The 11 skipped bytes have no effect on the reply.
        if (!reader.shortField(phone) || !reader.u8(marker) || !reader.shortField(os) || !reader.shortField(app) ||
            !reader.shortField(version) || !reader.skip(3 + 8) || !reader.shortField(imei) || !reader.shortField(iccid))
            return std::nullopt;
        std::map<std::uint8_t, Bytes> items;
        std::uint8_t count = 0;
        // Only the newer command carries tagged items. If its count is missing the request still
        // stands with no items, but an item cut short after a count makes it unreadable.
        if (cmd == 0xa && reader.u8(count)) {
            for (; count > 0; --count) {
                std::uint8_t tag = 0;
                Bytes value;
                if (!reader.u8(tag) || !reader.shortField(value)) return std::nullopt;
                items[tag] = value;
            }
        }
        std::uint8_t code = phoneReply_;
        // A verification signature answers the request to verify first.
        if (code == 6 && items.count(6) && !items[6].empty()) code = 0;
        // The newer command has no picture reply here, so a configured 1 becomes "code sent".
        if (code == 1 && cmd == 0xa) code = 0;
        Bytes result;
        switch (code) {
        case 0: result = fakeRegisterSent("验证码已发送"); break;
        case 1:
            fakeRegisterLong(result, toBytes("fake-png"));
            fakeRegisterLong(result, kFakeRegisterPicSig);
            break;
        case 2:
            fakeRegisterShort(result, toBytes(kUpSmsNumber));
            fakeRegisterShort(result, toBytes(kUpSmsText));
            // The newer command's upstream reply has one more field than the older one's.
            if (cmd == 0xa) fakeRegisterLong(result, toBytes("{\"sms\":\"REG\"}"));
            break;
        // Code 6 without a signature lands here, and so does any other configured value; the code
        // itself goes into the reply unchanged.
        default: fakeRegisterLong(result, toBytes("https://verify.example.invalid/reg")); break;
        }
        return fakeRegisterPacket(ver, cmd, code, fakeRegisterResult(result, kFakeRegisterFirstToken, "请验证"));
    }
    case 0x2: {
        std::uint8_t type = 0;
        Bytes token, code, picSig;
        if (!reader.u8(type) || !reader.shortField(token) || !reader.shortField(code) || !reader.longField(picSig))
            return std::nullopt;
        // The typed code, the picture's signature and the token must all match. Anything else gets
        // a second picture under the same signature and token, so the client can try again.
        if (code == toBytes(kPictureCode) && picSig == kFakeRegisterPicSig && token == kFakeRegisterFirstToken)
            return fakeRegisterPacket(ver, cmd, 0, fakeRegisterResult(fakeRegisterSent("验证码已发送"),
                                                                      kFakeRegisterFirstToken, ""));
        Bytes result;
        fakeRegisterLong(result, toBytes("fake-png-2"));
        fakeRegisterLong(result, kFakeRegisterPicSig);
        return fakeRegisterPacket(ver, cmd, 1, fakeRegisterResult(result, kFakeRegisterFirstToken, "图片验证码错误"));
    }
    case 0x3: {
        Bytes token, proof;
        if (!reader.shortField(token) || !reader.shortField(proof)) return std::nullopt;
        // Until the test sets an upstream text, the client is told to keep waiting and gets its
        // own token back, which lets it repeat the same request.
        if (!upSmsReceived_)
            return fakeRegisterPacket(ver, cmd, 4, fakeRegisterResult(fakeRegisterTimes(5, 60), token, "尚未收到短信"));
        // Version 0 names the phone; later versions prove the text the user sent.
        const bool proved = ver == 0 || fakeRegisterProves(proof, fakeRegisterMd5(*upSmsReceived_), token);
        // The proof is checked with the MD5 of the text that arrived, so a user who sent another
        // text than the client expects ends here with 118.
        if (!proved) return fakeRegisterPacket(ver, cmd, 118, fakeRegisterResult({}, token, "短信内容不符"));
        return fakeRegisterPacket(ver, cmd, 0, fakeRegisterResult(fakeRegisterSent("已收到"), kFakeRegisterSecondToken, ""));
    }
    case 0x4: {
        Bytes token;
        if (!reader.shortField(token)) return std::nullopt;
        return fakeRegisterPacket(ver, cmd, 0, fakeRegisterResult(fakeRegisterSent("已重新发送"), token, ""));
    }
    case 0x5: {
        Bytes token, proof;
        if (!reader.shortField(token) || !reader.shortField(proof)) return std::nullopt;
        Bytes reply;
        const bool right = fakeRegisterProves(proof, fakeRegisterMd5(kSmsCode), token);
        // A wrong code returns the token that was sent, so the client can prove another code with
        // it; a right one moves on to the second token.
        fakeRegisterShort(reply, right ? kFakeRegisterSecondToken : token);
        fakeRegisterLong(reply, toBytes(right ? "" : "验证码错误"));
        return fakeRegisterPacket(ver, cmd, right ? 0 : 118, reply);
    }
    case 0x6: return accountRequest(ver, body);
    default: return std::nullopt;
    }
}

// Opens the sealed account request, reads password, flags and items from it and seals the answer
// under the key that opened it. A request that no key opens gets no reply, since there would be no
// key to answer under.
std::optional<Bytes> LoginFakeRegister::accountRequest(std::uint16_t ver, const Bytes& body) {
    FakeRegisterReader reader{body};
    Bytes token, cipher;
    if (!reader.shortField(token) || !reader.shortField(cipher)) return std::nullopt;
    // Without a token the deployment's key; with one the digest of the code
    // or of the server's upstream-SMS text.
    std::vector<Bytes> keys;
    // With a token, the packet does not say which text the client used, so both digests are tried.
    if (token.empty()) keys.push_back(defaultKey_);
    else keys = {fakeRegisterMd5(kSmsCode), fakeRegisterMd5(kUpSmsText)};
    Bytes key, plain;
    for (const auto& candidate : keys) {
        // A default key that was not set is empty and is passed over here, so an account request
        // without a token goes unanswered until setDefaultKey() has been called.
        if (candidate.size() == 16 && teaDecryptBytes(cipher, candidate, plain)) {
            key = candidate;
            break;
        }
    }
    if (key.empty()) return std::nullopt;
    FakeRegisterReader inner{plain};
    Bytes innerToken, password;
    std::uint8_t force = 0, count = 0;
    if (!inner.shortField(innerToken) || !inner.shortField(password) || !inner.u8(force) || !inner.u8(count))
        return std::nullopt;
    std::map<std::uint8_t, Bytes> items;
    for (; count > 0; --count) {
        std::uint8_t tag = 0;
        Bytes value;
        if (!inner.u8(tag) || !inner.shortField(value)) return std::nullopt;
        items[tag] = value;
    }
    Bytes reply;
    // The leading zero is an empty field where a success carries its sealed answer, so token and
    // text follow in the same order in both replies.
    if (password == toBytes(kWeakPassword)) {
        appendU8(reply, 0);
        fakeRegisterShort(reply, token);
        fakeRegisterLong(reply, toBytes("密码太简单"));
        return fakeRegisterPacket(ver, 0x6, 1, reply);
    }
    Bytes answer;
    fakeRegisterShort(answer, kFakeRegisterSecondToken);
    appendU64(answer, kNewUin);
    fakeRegisterLong(answer, ksid());
    std::vector<std::pair<std::uint8_t, Bytes>> answerItems{{7, msgValidSig()}};
    // The activation page goes out just for a force value of 3.
    if (force == 3) answerItems.emplace_back(4, toBytes(emailUrl()));
    // Item 9 marks the SMS-verified form. Its device password is kept for the test, as empty if
    // item 11 is missing; a request without item 9 leaves the earlier value alone.
    if (items.count(9)) {
        lastDevicePassword_ = items.count(11) ? items[11] : Bytes{};
        Bytes mainUin;
        appendU64(mainUin, kSmsVerifyMainUin);
        answerItems.emplace_back(12, mainUin);
    }
    // The count comes from the finished list, so the optional items must be added before this
    // point.
    appendU8(answer, static_cast<std::uint8_t>(answerItems.size()));
    for (const auto& [tag, value] : answerItems) {
        appendU8(answer, tag);
        fakeRegisterShort(answer, value);
    }
    const Bytes sealed = teaEncryptBytes(answer, key);
    // The sealed answer is sent with a one-byte count and so has to stay within 255 bytes, tickets
    // and page address included.
    fakeRegisterShort(reply, sealed);
    fakeRegisterShort(reply, kFakeRegisterSecondToken);
    fakeRegisterLong(reply, toBytes("注册成功"));
    return fakeRegisterPacket(ver, 0x6, 0, reply);
}
