/*
 * Answers device-lock packets: checks the frame, splits the body into tagged items, picks the
 * reply items by message type and wraps them in the request's own head. No session is kept between
 * requests; the SMS request and the SMS check must instead carry the signature that the status
 * query handed out. What does persist is the count of closes and two settings that change the
 * answers.
 */
#include "LoginFakeDevLock.h"

#include <map>
#include <string>
#include <vector>

#include "packet/XloginByteCursor.h"

namespace {
constexpr std::size_t kFakeDevLockHead = 111;
constexpr std::size_t kFakeDevLockMsgTypeAt = 9;
constexpr std::uint16_t kFakeDevLockQuery = 5;
constexpr std::uint16_t kFakeDevLockGetSms = 7;
constexpr std::uint16_t kFakeDevLockCheckSms = 8;
constexpr std::uint16_t kFakeDevLockClose = 12;
constexpr std::uint32_t kFakeDevLockCodeRefused = 1209;

// The length counts bytes, not characters, so a Chinese text in UTF-8 takes three per character.
void fakeDevLockText(Bytes& out, const std::string& text) {
    appendU16(out, static_cast<std::uint16_t>(text.size()));
    appendBytes(out, text);
}

Bytes fakeDevLockItem(std::uint16_t tag, const Bytes& value) {
    Bytes out;
    appendU16(out, tag);
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
    return out;
}

// The item with tag 1 that leads every answer. Its two texts are filled for any non-zero result, a
// forced one included.
Bytes fakeDevLockResponse(std::uint32_t result) {
    Bytes value;
    appendU32(value, result);
    appendU32(value, 0);
    fakeDevLockText(value, result == 0 ? "" : "验证失败");
    fakeDevLockText(value, result == 0 ? "" : "短信验证码错误");
    appendU16(value, 0);
    fakeDevLockText(value, "");
    return fakeDevLockItem(1, value);
}

// The request's items by tag; none when the list runs past the packet.
std::optional<std::map<std::uint16_t, Bytes>> fakeDevLockItems(const Bytes& request) {
    std::map<std::uint16_t, Bytes> items;
    std::size_t at = kFakeDevLockHead;
    // Three more bytes than the head: two for the item count and one for the closing byte. This
    // also keeps the size subtractions below from wrapping.
    if (request.size() < at + 3) return std::nullopt;
    std::uint16_t count = readU16At(request.data() + at);
    at += 2;
    for (; count > 0; --count) {
        // The last byte is the packet's end mark and belongs to no item, so a packet with one
        // empty item needs at least 111 + 2 + 4 + 1 = 118 bytes.
        if (at + 4 > request.size() - 1) return std::nullopt;
        const std::uint16_t tag = readU16At(request.data() + at);
        const std::size_t length = readU16At(request.data() + at + 2);
        at += 4;
        if (at + length > request.size() - 1) return std::nullopt;
        // When a tag comes twice, the later value replaces the earlier.
        items[tag].assign(request.begin() + static_cast<std::ptrdiff_t>(at),
                          request.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return items;
}
}  // namespace

std::optional<Bytes> LoginFakeDevLock::answer(const Bytes& request) {
    // The size is tested first, because the other tests read bytes a short packet may not have.
    if (request.size() < kFakeDevLockHead + 3 || request.front() != 0x02 || request.back() != 0x03 ||
        readU16At(request.data() + 1) != request.size())
        return std::nullopt;
    auto items = fakeDevLockItems(request);
    if (!items) return std::nullopt;
    const std::uint16_t type = readU16At(request.data() + kFakeDevLockMsgTypeAt);
    std::uint32_t result = 0;
    std::vector<Bytes> reply;
    auto hasQuerySig = [&] { return items->count(8) && items->at(8) == querySig(); };
    switch (type) {
    case kFakeDevLockQuery: {
        Bytes setup;
        appendU32(setup, 1);
        appendU8(setup, 1);
        for (const char* text : {"设备锁已开启", "提示", "请在常用设备上登录"}) fakeDevLockText(setup, text);
        appendU16(setup, 0);
        fakeDevLockText(setup, "");
        Bytes phone;
        fakeDevLockText(phone, "86");
        fakeDevLockText(phone, "139****2222");
        appendU32(phone, 1);
        appendU16(phone, 3);
        appendU16(phone, 60);
        reply = {fakeDevLockItem(3, setup), fakeDevLockItem(4, phone), fakeDevLockItem(8, querySig()),
                 fakeDevLockItem(0xB, smsSig())};
        if (!statusWithoutGuide_) {
            Bytes guide;
            appendU16(guide, 1);
            fakeDevLockText(guide, "验证手机");
            appendU16(guide, 0);
            fakeDevLockText(guide, "");
            reply.push_back(fakeDevLockItem(0xE, guide));
        }
        break;
    }
    case kFakeDevLockGetSms: {
        // Without the signature there is no answer packet at all, so a forced result does not show
        // here either.
        if (!hasQuerySig()) return std::nullopt;
        Bytes sms;
        appendU16(sms, 2);
        appendU16(sms, 60);
        reply = {fakeDevLockItem(6, sms)};
        break;
    }
    case kFakeDevLockCheckSms: {
        if (!hasQuerySig()) return std::nullopt;
        Bytes code;
        // The code's item holds its own length before the digits: 2 bytes for the length 6, then 6
        // digits, 8 bytes to match exactly.
        appendU16(code, static_cast<std::uint16_t>(std::string(kSmsCode).size()));
        appendBytes(code, std::string(kSmsCode));
        const bool byCode = items->count(7) && items->at(7) == code;
        const bool bySig = items->count(0xB) && items->at(0xB) == smsSig();
        // Either proof is enough; a wrong code passes when the SMS signature is right.
        if (!byCode && !bySig) result = kFakeDevLockCodeRefused;
        break;
    }
    // Counted before a forced result is applied, so a close answered with an error counts too.
    case kFakeDevLockClose: ++closes_; break;
    default: return std::nullopt;
    }
    // Must come before the result item is built, as that item takes its number and texts from
    // here. The other reply items stay as they are.
    if (forcedResult_ != 0) result = forcedResult_;
    reply.insert(reply.begin(), fakeDevLockResponse(result));

    Bytes body;
    // The count includes the result item: a status answer has 6 items, or 5 without the guidance.
    appendU16(body, static_cast<std::uint16_t>(reply.size()));
    for (const auto& item : reply) appendBytes(body, item);
    // The request's head comes back as it is, with the total length of the answer.
    Bytes packet(request.begin(), request.begin() + kFakeDevLockHead);
    appendBytes(packet, body);
    appendU8(packet, 0x03);
    // The copied head still holds the request's length. The high byte goes first: 300 bytes become
    // 0x01, 0x2C.
    packet[1] = static_cast<std::uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<std::uint8_t>(packet.size() & 0xFF);
    return packet;
}
