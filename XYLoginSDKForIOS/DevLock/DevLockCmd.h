#pragma once
// The device-lock command: builds the four request packets (status query,
// SMS request, SMS check, close) and reads replies into a table of TLV items,
// one per tag. The packet is a 111-byte head, a TLV list and an end byte;
// the transfer channel carries it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "store/XloginTicketSource.h"
#include "core/Bytes.h"
#include "core/NSObject.h"

class DevLockTlv_base;
class XloginErrInfo;

class DevLockCmd : public NSObject {
public:
    static constexpr std::size_t kHeadSize = 111;
    static constexpr std::uint8_t kStartByte = 0x02;
    static constexpr std::uint8_t kEndByte = 0x03;

    DevLockCmd(std::uint32_t appId, std::uint32_t subAppId, std::uint32_t smsAppId,
               XloginTicketSource& source = XloginTicketSource::stored());

    // Back to a fresh command: only the SMS-config item stays.
    void resetProtocol();
    std::string getUinAccount(const std::string& account) const;

    // Builders append a whole packet; 0, or -2 (nothing appended) when a kept
    // item the request needs is missing.
    int encodeQueryDevLockStatus(const std::string& account, Bytes& packet);
    int closeDevLockSec(const std::string& account, Bytes& packet);
    int encodeAskDevLockSms(const std::string& account, Bytes& packet);
    int encodeCheckDevLockSms(const std::string& account, Bytes& packet, const std::optional<std::string>& code,
                              const std::optional<Bytes>& sppKey);
    int addClientAppInfoTlv(const std::string& account, Bytes& body) const;
    int encodeDevLockHead(Bytes& packet, std::uint16_t packetLength);

    // Reply head: 0, -1 short, -2 wrong start byte, -3 wrong length or cut reserved block.
    int decodeDevLockHead(const std::uint8_t*& cursor, std::int32_t& left);
    // Reply body; items read before a failure stay in the table.
    bool decodeDevLockTlvList(const std::uint8_t*& cursor, std::int32_t& left);

    // Keeps the item under "0x%x" of its tag, replacing one of the same tag.
    bool addBasicTlv(const Ref<DevLockTlv_base>& item);
    std::optional<Bytes> getQuerySig() const;
    bool getSmsInfo(std::uint16_t* availMsgCnt, std::uint16_t* timeLimit) const;
    std::optional<Bytes> getSppKey() const;
    bool getServerResult(std::uint32_t& result, XloginErrInfo* tips) const;

    const std::map<std::string, Ref<DevLockTlv_base>>& devLockTlvList() const { return devLockTlvList_; }
    Ref<DevLockTlv_base> item(const std::string& key) const;

    std::uint32_t dwUin = 0;
    std::uint16_t wSysType = 0;
    std::uint16_t wMsgType = 0;
    std::uint32_t dwAppId = 0;
    std::uint32_t dwSubAppId = 0;
    std::uint32_t dwPkgSeq = 0;
    std::uint16_t wLocalID = 0;
    std::uint16_t wDevLockVer = 1;
    std::int8_t cEncrypt = 0;
    std::int8_t cReTry = 0;
    std::uint32_t dwSmsAppId = 0;
    std::uint16_t wMsgType_QueryStatus = 5;
    std::uint16_t wMsgType_GetSms = 7;
    std::uint16_t wMsgType_CheckSms = 8;
    std::uint16_t wMsgType_CloseStatus = 12;

private:
    int finishPacket(Bytes& packet, const Bytes& body);

    XloginTicketSource& source_;
    std::map<std::string, Ref<DevLockTlv_base>> devLockTlvList_;
};
