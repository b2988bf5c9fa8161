#pragma once
// One step of account registration: the packet head (STX, total length,
// version, command, reserved block), the reply parts several commands share
// and the result part, and the hooks each command fills. Carried as the
// opaque payload of the transfer channel. Short fields have a u8 count, long
// ones a u16 count; a field too long for its count is refused (encode -1,
// nothing appended) rather than cut.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class XloginRecordReader;

class RegisterCmd : public NSObject {
public:
    static constexpr std::uint8_t kStx = 0x02;
    static constexpr std::uint8_t kEtx = 0x03;
    static constexpr std::size_t kFrameSize = 13;

    explicit RegisterCmd(std::uint16_t cmd = 0) : wCmd(cmd) {}

    // Appends the whole packet: 0, or -1 when a field does not fit its count.
    virtual int encode(Bytes& out);
    // Reads a whole reply: 0, -1 for a field that does not fit, -2 for a JSON part that does not parse.
    virtual int decode(const std::uint8_t*& cursor, std::int32_t& left);

    // Head after STX: total length (must be the whole answer), version, command, reserved block.
    bool decodeRegHead(XloginRecordReader& reader);
    void encodeRegHead(Bytes& out, std::uint16_t bodyLength) const;

    bool decodePic(XloginRecordReader& reader);
    bool decodeToken(XloginRecordReader& reader);
    bool decodeUpSms(XloginRecordReader& reader);
    bool decodeUrl(XloginRecordReader& reader);
    bool decodeNoticeInfo(XloginRecordReader& reader);
    bool decodeReturnInfo(XloginRecordReader& reader);
    int decodeJsonData(XloginRecordReader& reader);

    std::uint16_t wVer = 0;
    std::uint16_t wCmd = 0;
    std::uint8_t cReplayCode = 0;
    Bytes tokenData;
    Bytes picData;
    Bytes picSigData;
    std::optional<std::string> upSmsNo;
    std::optional<std::string> upSmsMsg;
    std::optional<std::string> jumpUrl;
    std::optional<std::string> noticeInfo;
    std::optional<std::string> returnInfo;
    Bytes jsonData;
    // Result-part fields of the commands that have one.
    std::uint32_t dwVerifyRst = 0;
    std::uint16_t wNextCheckTime = 0;
    std::uint16_t wNextResendTime = 0;
    std::uint16_t wTotalTimeOver = 0;

protected:
    // The command's body; false when a field does not fit its count.
    virtual bool encodeBody(Bytes& body) { (void)body; return true; }
    // The reply after the reply code.
    virtual int decodeBody(XloginRecordReader& reader) { (void)reader; return 0; }
    // Whether the command's result part takes this reply code.
    virtual bool acceptsResultCode(std::uint8_t code) const;
    // Result length and result part, then token and notice.
    int decodeResultTokenNotice(XloginRecordReader& reader);

    static bool putShort(Bytes& out, const Bytes& bytes);
    static bool putShort(Bytes& out, const std::optional<std::string>& text);
    static bool putLong(Bytes& out, const Bytes& bytes);
    static bool readShortText(XloginRecordReader& reader, std::optional<std::string>& out);
    static bool readLongText(XloginRecordReader& reader, std::optional<std::string>& out);
    static Bytes md5Of(const std::optional<std::string>& text);
};
