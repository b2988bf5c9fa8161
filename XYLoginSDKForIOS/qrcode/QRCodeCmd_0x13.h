#pragma once
// QR-code command 0x13: the scanning (signed-in) device checks a scanned
// code with the server. The reply must be for the same account.
#include <map>
#include <vector>

#include "qrcode/QRCodeCmd.h"

class QRCodeCmd_0x13 : public QRCodeCmd {
public:
    QRCodeCmd_0x13() : QRCodeCmd(0x13) {}

    // A wanted reply tag; at most 64 (false beyond).
    bool addReqTlv(std::uint16_t tag);
    void setTlv(std::uint16_t tag, const std::optional<Bytes>& data);

    std::optional<std::string> reserved;
    Bytes qrCodeSig;
    std::uint8_t cLoginSigType = 8;
    Bytes clientSt;
    Bytes guid;
    std::uint32_t dwAppid = 0;
    std::uint8_t cPlatForm = 2;
    std::uint16_t wAppVersion = 0;
    std::uint64_t ddwUin = 0;
    std::uint16_t wTlvNum = 0;
    std::vector<std::uint16_t> awTlvFieled;
    std::map<std::uint16_t, Bytes> reqTlvDataDic;
    std::map<std::uint16_t, Bytes> rspTlvDataDic;
    std::uint32_t dwStTime = 0;
    std::optional<std::string> appName;
    std::optional<std::string> errMsg;

protected:
    bool encodeBody(Bytes& body) override;
    bool decodeBody(XloginRecordReader& reader) override;
};
