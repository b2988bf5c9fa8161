#pragma once
// The frame of the QR-code login commands: STX, a 28-byte database-style
// head, a 14-byte client head, the command's body and ETX. A reply must fill
// the whole answer and name the command it answers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

class XloginRecordReader;
class XloginTlvItem;
class MemUserAppidSig;
class MemSig;

struct QRCodeDBPkgHead {
    std::uint16_t wPkgLen = 0;
    std::uint16_t wCommand = 0;
    std::uint16_t wServerId = 0;
    std::uint32_t dwClientIP = 0;
    std::uint16_t wClientPort = 0;
    std::uint32_t dwConnIP = 0;
    std::uint16_t wConnPort = 0;
    std::uint32_t dwInterfaceIP = 0;
    std::uint16_t wInterfacePort = 0;
    std::uint8_t cProcessSeq = 0;
    std::uint8_t cDbID = 0;
    std::uint16_t wPad = 0;
};

struct QRCodeCldPkgHead {
    std::uint16_t wVersion = 50;
    std::uint32_t dwSeq = 0;
    std::uint64_t ddwUin = 0;
};

class QRCodeCmd : public NSObject {
public:
    static constexpr std::size_t kFrameSize = 44;
    static constexpr std::size_t kMaxWantedTags = 64;

    explicit QRCodeCmd(std::uint16_t cmd = 0) : wCmd(cmd) {}

    // Appends the whole packet; -1 (nothing appended) for a body too long for the frame.
    int encode(Bytes& out);
    // 0, or -1 for a reply that does not fit, is for another command or
    // another account, or whose tickets cannot be opened.
    int decode(const std::uint8_t*& cursor, std::int32_t& left);

    void encodeQRCodeDBPkgHead(Bytes& out) const;
    bool decodeQRCodeDBPkgHead(XloginRecordReader& reader);
    void encodeQRCodeCldPkgHead(Bytes& out) const;
    bool decodeQRCodeCldPkgHead(XloginRecordReader& reader);

    std::uint8_t cStx = 2;
    std::uint8_t cEtx = 3;
    std::uint16_t wCmd = 0;
    std::uint8_t cResult = 0;
    QRCodeDBPkgHead stDBPkgHead;
    QRCodeCldPkgHead stCldPkgHead;

protected:
    virtual bool encodeBody(Bytes& body) { (void)body; return true; }
    // The reply after the reserved field; false fails the decode.
    virtual bool decodeBody(XloginRecordReader& reader) { (void)reader; return true; }
    // False when the reply ended early on purpose (no ETX to read).
    virtual bool expectsEtx() const { return true; }

    // Lets a TLV object read its length and value at the reader.
    static bool decodeItem(XloginRecordReader& reader, XloginTlvItem& item);
    static bool putLong(Bytes& out, const Bytes& bytes);
    static bool putLong(Bytes& out, const std::optional<std::string>& text);
    static bool readLongBytes(XloginRecordReader& reader, Bytes& out);
    // Absent when the bytes are not UTF-8.
    static bool readLongText(XloginRecordReader& reader, std::optional<std::string>& out);
    static Ref<MemUserAppidSig> initMemUserAppidSig();
    // Stores the tickets of a QR sign-in for the account: the TGTGT record only
    // as the encrypted password blob, the others in the account's record.
    static void storeTickets(std::uint64_t account, const Bytes& tgtgtSig, const Bytes& tgtgtKey, std::uint32_t appid,
                             const std::optional<Bytes>& noPicSig, const std::vector<Ref<MemSig>>& extra);
};
