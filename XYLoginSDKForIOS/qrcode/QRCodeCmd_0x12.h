#pragma once
// QR-code command 0x12: the showing device asks whether somebody confirmed
// its code. A success names the confirming account and carries its tickets,
// which are stored for that account.
#include <map>
#include <vector>

#include "qrcode/QRCodeCmd.h"

class QRCodeCmd_0x12 : public QRCodeCmd {
public:
    QRCodeCmd_0x12() : QRCodeCmd(0x12) {}

    // A wanted reply tag; at most 64 (false beyond).
    bool addReqTlv(std::uint16_t tag);
    void addRspTlv(std::uint16_t tag, const std::optional<Bytes>& value);

    std::optional<std::string> reserved;
    std::uint32_t dwAppid = 0;
    Bytes qrSig;
    std::uint64_t ddwUin = 0;
    std::uint8_t cLoginSigType = 8;
    Bytes loginSig;
    std::uint16_t wTlvFieldNum = 0;
    std::vector<std::uint16_t> awTlvFieled;
    std::uint16_t wTlvNum = 0;
    std::map<std::string, Bytes> rspTlvList;
    std::uint32_t dwSigTime = 0;
    std::optional<std::string> errMsg;

protected:
    bool encodeBody(Bytes& body) override;
    bool decodeBody(XloginRecordReader& reader) override;
};
