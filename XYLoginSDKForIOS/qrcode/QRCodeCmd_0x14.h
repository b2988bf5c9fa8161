#pragma once
// QR-code command 0x14: the scanning device confirms a code. A success
// carries the account's tickets in a block enciphered under the A1 key of
// the scanned confirmation; a block that cannot be opened fails the reply.
#include <map>

#include "qrcode/QRCodeCmd.h"

class QRCodeCmd_0x14 : public QRCodeCmd {
public:
    QRCodeCmd_0x14() : QRCodeCmd(0x14) {}

    void setTlv(std::uint16_t tag, const std::optional<Bytes>& data);
    void setTlvDic(const std::optional<std::map<std::uint16_t, Bytes>>& items);

    std::optional<std::string> reserved;
    std::uint32_t dwAppid = 0;
    Bytes qrCodeSig;
    std::uint8_t cLoginSigType = 8;
    Bytes clientSt;
    std::uint64_t ddwUin = 0;
    std::map<std::uint16_t, Bytes> reqTlvDataDic;
    std::uint32_t dwStTime = 0;
    std::optional<std::string> appName;
    std::optional<std::string> errMsg;

protected:
    bool encodeBody(Bytes& body) override;
    bool decodeBody(XloginRecordReader& reader) override;
    bool expectsEtx() const override { return !emptyBlock_; }

private:
    bool emptyBlock_ = false;
};
