#pragma once
// Registration command 0xa: the phone number, device facts and tagged items
// of the v2 flow.
#include <map>

#include "register/RegisterCmd_0x1.h"

class RegisterCmd_0xa : public RegisterCmd_0x1 {
public:
    RegisterCmd_0xa() : RegisterCmd_0x1(0xa) {}

    // Stores the item, replacing an earlier value of the tag; none is ignored.
    void setTlv(std::uint16_t tag, const std::optional<Bytes>& data);

    std::map<std::uint16_t, Bytes> reqTlvDataDic;

protected:
    bool encodeBody(Bytes& body) override;
    int decodeBody(XloginRecordReader& reader) override;
    bool acceptsResultCode(std::uint8_t code) const override { return code <= 3 || code == 6 || code == 44; }
};
