#pragma once
// QR-code command 0x31: asks the server for a QR picture to show.
#include <map>

#include "qrcode/QRCodeCmd.h"

class XloginTlv;

class QRCodeCmd_0x31 : public QRCodeCmd {
public:
    QRCodeCmd_0x31() : QRCodeCmd(0x31) {}

    // Stores the TLV under its tag, replacing one of the same tag; none is ignored.
    void addReqTlv(std::uint16_t tag, const Ref<XloginTlv>& tlv);

    std::optional<std::string> reserved;
    std::uint32_t dwAppid = 0;
    std::uint64_t ddwUin = 0;
    std::uint8_t cLoginSigType = 8;
    Bytes loginSig;
    std::uint16_t wTlvNum = 0;
    std::map<std::string, Ref<XloginTlv>> reqTlvList;
    Bytes qrSig;
    Bytes qrPicData;
    std::uint32_t dwExpireTime = 0;
    std::uint16_t wQueryTime = 0;
    std::optional<std::string> errMsg;

protected:
    bool encodeBody(Bytes& body) override;
    bool decodeBody(XloginRecordReader& reader) override;
};
