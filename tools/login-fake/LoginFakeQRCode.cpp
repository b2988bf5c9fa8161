/*
 * Parses a framed request, picks the step by its command number and builds a framed reply, with
 * all steps sharing the table codes_ under mutex_. A code enters the table in picture(), verify()
 * looks at it without changing it, confirm() writes the confirming account into it, and query()
 * turns that mark into a ticket and removes the code. A request too short for its fields gets no
 * reply at all, while a request that can be read but is refused gets a reply with a result byte.
 */
#include "LoginFakeQRCode.h"

#include "LoginFakeServer.h"
#include "foundation/Crypto.h"
#include "packet/XloginByteCursor.h"

namespace {
// The fixed head is 43 bytes: the start byte, 28 bytes of length (2), command (2) and filler (24),
// then 14 bytes that end with the eight-byte account number. A request's body starts at offset 43
// and runs up to its last byte.
constexpr std::size_t kFakeQrHeadSize = 1 + 28 + 14;

// Reads big-endian fields of a request body; every read fails past the end.
class FakeQrReader {
public:
    // Keeps a reference to the bytes, so they must outlive the reader, and the start must not lie
    // past their end, because take() subtracts it from the size.
    explicit FakeQrReader(const Bytes& data, std::size_t at = 0) : data_(data), at_(at) {}
    // take() has already moved the position on, which is why this and the wider reads look back
    // from at_ by the width they asked for.
    bool u8(std::uint8_t& v) { return take(1) && (v = data_[at_ - 1], true); }
    bool u16(std::uint16_t& v) {
        if (!take(2)) return false;
        v = readU16At(data_.data() + at_ - 2);
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (!take(4)) return false;
        v = readU32At(data_.data() + at_ - 4);
        return true;
    }
    bool u64(std::uint64_t& v) {
        if (!take(8)) return false;
        v = readU64At(data_.data() + at_ - 8);
        return true;
    }
    bool bytes(std::size_t n, Bytes& out) {
        if (!take(n)) return false;
        out.assign(data_.begin() + static_cast<std::ptrdiff_t>(at_ - n), data_.begin() + static_cast<std::ptrdiff_t>(at_));
        return true;
    }
    // When the count can be read but the bytes behind it are short, the position stays after the
    // count, so callers give up at the first false.
    bool lenBytes(Bytes& out) {
        std::uint16_t n = 0;
        return u16(n) && bytes(n, out);
    }

private:
    bool take(std::size_t n) {
        // Comparing with what is left, rather than adding n to the position, cannot overflow for a
        // large n.
        if (data_.size() - at_ < n) return false;
        at_ += n;
        return true;
    }
    const Bytes& data_;
    std::size_t at_;
};

// The count has 16 bits, so a value may hold at most 65535 bytes.
void fakeQrLong(Bytes& out, const Bytes& value) {
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
}
}  // namespace

LoginFakeQRCode::LoginFakeQRCode(LoginFakeServer& server) : server_(server) {
    // The handler keeps a plain pointer to this object, which therefore has to live as long as the
    // server may still call role 114.
    server_.setTransferRoleHandler(kRole, [this](const Bytes& payload, std::uint32_t) { return answer(payload); });
}

void LoginFakeQRCode::setNeedPasswordTicket(bool need) {
    std::lock_guard lock(mutex_);
    needPasswordTicket_ = need;
}

std::size_t LoginFakeQRCode::confirmCount() const {
    std::lock_guard lock(mutex_);
    return confirms_;
}

std::map<std::uint16_t, Bytes> LoginFakeQRCode::lastConfirmEntries() const {
    std::lock_guard lock(mutex_);
    return lastConfirmEntries_;
}

std::size_t LoginFakeQRCode::codeCount() const {
    std::lock_guard lock(mutex_);
    return codes_.size();
}

LoginFakeQRCode::Code* LoginFakeQRCode::live(const Bytes& code, double now) {
    // Dropping first also keeps codeCount() down to codes that have not ended. The pointer
    // returned leads into codes_, so it may be used while mutex_ is held and until the entry is
    // erased.
    codes_.dropEnded(now);
    return codes_.find(toString(code), now);
}

Bytes LoginFakeQRCode::reply(std::uint16_t command, std::uint64_t uin, const Bytes& body) const {
    Bytes out;
    appendU8(out, 2);
    // The length covers the whole packet: head, the two reserved bytes, body and end byte. An
    // empty body gives 43 + 2 + 0 + 1 = 46.
    appendU16(out, static_cast<std::uint16_t>(kFakeQrHeadSize + 2 + body.size() + 1));
    appendU16(out, command);
    appendBytes(out, Bytes(24, 0));
    appendU16(out, 50);
    appendU32(out, 0);
    appendU64(out, uin);
    appendU16(out, 0);  // reserved
    appendBytes(out, body);
    appendU8(out, 3);
    return out;
}

std::optional<Bytes> LoginFakeQRCode::answer(const Bytes& payload) {
    // One byte more than the head is needed for the end byte, so the body's range below cannot
    // turn negative. A payload of exactly 44 bytes gives an empty body.
    if (payload.size() < kFakeQrHeadSize + 1) return std::nullopt;
    const std::uint16_t command = readU16At(payload.data() + 3);
    // The account number fills the last eight bytes of the head: 43 - 8 = 35.
    FakeQrReader head(payload, 35);
    std::uint64_t uin = 0;
    if (!head.u64(uin)) return std::nullopt;
    Bytes body(payload.begin() + kFakeQrHeadSize, payload.end() - 1);
    // The steps below rely on this lock and do not take it themselves. They call back into the
    // server, which is already inside its own lock here, so they may use just those of its methods
    // that do not take that lock.
    std::lock_guard lock(mutex_);
    switch (command) {
    case 0x31: return picture(body);
    case 0x12: return query(body);
    case 0x13: return verify(body, uin);
    case 0x14: return confirm(body, uin);
    default: return std::nullopt;
    }
}

std::optional<Bytes> LoginFakeQRCode::picture(const Bytes& request) {
    FakeQrReader in(request);
    Bytes reserved;
    std::uint32_t appid = 0;
    if (!in.lenBytes(reserved) || !in.u32(appid)) return std::nullopt;
    const double now = server_.now();
    Bytes code = toBytes("fake-qr-" + Crypto::randomHex(16));
    codes_.add(toString(code), Code{}, now + kExpireTime, now);
    Bytes body;
    appendU32(body, appid);
    appendU8(body, 0);
    fakeQrLong(body, code);
    // Two tagged items follow: tag 28 with six bytes (the four-byte lifetime and the two-byte
    // query interval) and tag 23 with the picture.
    appendU16(body, 2);
    appendU16(body, 28);
    appendU16(body, 6);
    appendU32(body, kExpireTime);
    appendU16(body, kQueryTime);
    appendU16(body, 23);
    fakeQrLong(body, picture());
    return reply(0x31, 0, body);
}

std::optional<Bytes> LoginFakeQRCode::query(const Bytes& request) {
    FakeQrReader in(request);
    Bytes reserved, code;
    std::uint32_t appid = 0;
    if (!in.lenBytes(reserved) || !in.u32(appid) || !in.lenBytes(code)) return std::nullopt;
    Bytes body;
    appendU32(body, appid);
    Code* shown = live(code, server_.now());
    // A confirmedBy of 0 means that nobody has confirmed yet. The code then stays in the table and
    // the showing device can ask again.
    if (!shown || shown->confirmedBy == 0) {
        appendU8(body, !shown ? kResultUnknownCode : kResultNotConfirmed);
        return reply(0x12, 0, body);
    }
    // The confirming account's TGTGT, which the showing device keeps.
    Bytes key;
    const std::uint64_t confirmedBy = shown->confirmedBy;
    // The ticket takes over the end stored by confirm(), so signing in by code cannot stretch the
    // confirming account's sign-in.
    const Bytes tgtgt = server_.issueTgtgt(confirmedBy, shown->confirmedUntil, key);
    appendU8(body, 0);
    appendU64(body, confirmedBy);
    appendU32(body, 1000);
    appendU16(body, 3);
    for (auto [tag, value] : {std::pair<std::uint16_t, Bytes>{24, tgtgt}, {30, key}, {25, toBytes("fake-qr-nopic")}}) {
        appendU16(body, tag);
        fakeQrLong(body, value);
    }
    // A code pays out once: the next query for it is answered with kResultUnknownCode. The entry
    // goes last because shown points into it.
    codes_.erase(toString(code));
    return reply(0x12, 0, body);
}

std::optional<Bytes> LoginFakeQRCode::verify(const Bytes& request, std::uint64_t uin) {
    FakeQrReader in(request);
    Bytes reserved, code, clientSt;
    std::uint32_t appid = 0;
    std::uint64_t account = 0;
    if (!in.lenBytes(reserved) || !in.u32(appid) || !in.u64(account) || !in.lenBytes(code) || !in.lenBytes(clientSt))
        return std::nullopt;
    Bytes body;
    appendU64(body, account);
    std::uint8_t result = 0;
    // An unknown or ended code is reported ahead of a bad ticket. The account in the body must
    // also match the one in the head, and the ticket must be a valid TGT of that account.
    if (!live(code, server_.now())) result = kResultUnknownCode;
    else if (account != uin || !server_.isTgtOf(clientSt, uin)) result = kResultBadTicket;
    appendU8(body, result);
    if (result != 0) {
        fakeQrLong(body, toBytes("二维码无效"));
        return reply(0x13, account, body);
    }
    appendU32(body, 1000);
    fakeQrLong(body, toBytes(appName()));
    appendU16(body, 1);
    appendU16(body, 26);
    fakeQrLong(body, Bytes{static_cast<std::uint8_t>(needPasswordTicket_ ? 1 : 0)});
    return reply(0x13, account, body);
}

std::optional<Bytes> LoginFakeQRCode::confirm(const Bytes& request, std::uint64_t uin) {
    FakeQrReader in(request);
    Bytes reserved, code, clientSt;
    std::uint32_t appid = 0;
    std::uint64_t account = 0;
    std::uint8_t sigType = 0;
    std::uint16_t count = 0;
    if (!in.lenBytes(reserved) || !in.u32(appid) || !in.u64(account) || !in.lenBytes(code) ||
        !in.lenBytes(clientSt) || !in.u8(sigType) || !in.u16(count))
        return std::nullopt;
    std::map<std::uint16_t, Bytes> entries;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        Bytes value;
        if (!in.u16(tag) || !in.lenBytes(value)) return std::nullopt;
        // A repeated tag keeps its last value.
        entries[tag] = value;
    }
    // Counted and stored before the checks below, so a refused confirm shows up in confirmCount()
    // and lastConfirmEntries() too, while one that could not be read does not.
    ++confirms_;
    lastConfirmEntries_ = entries;
    Bytes body;
    appendU64(body, account);
    Code* shown = live(code, server_.now());
    // When the password ticket is asked for, an entry 24 that is there but empty counts as
    // missing.
    const bool ticketMissing = needPasswordTicket_ && (!entries.count(24) || entries[24].empty());
    if (!shown || account != uin || !server_.isTgtOf(clientSt, uin) || ticketMissing) {
        appendU8(body, !shown ? kResultUnknownCode : kResultBadTicket);
        fakeQrLong(body, toBytes("确认失败"));
        return reply(0x14, account, body);
    }
    // This mark is what query() waits for. Both fields are set under the same lock, so a query
    // cannot see the account without its end time.
    shown->confirmedBy = account;
    shown->confirmedUntil = server_.tgtExpiry(clientSt);
    appendU8(body, 0);
    appendU32(body, 1000);
    fakeQrLong(body, toBytes(appName()));
    appendU16(body, 0);  // no ticket block for the scanning device
    return reply(0x14, account, body);
}
