#pragma once
// A login TLV whose value is held whole as raw bytes (tickets, keys, device
// facts). The bytes may be credentials: they are never logged.
#include "tlv/XloginTlv.h"

class XloginTlv_Buff : public XloginTlvClass<XloginTlv_Buff> {
public:
    XloginTlv_Buff() = default;
    explicit XloginTlv_Buff(std::uint16_t tag, Bytes bytes = {}) : acSigBuff(std::move(bytes)) { wTlvT = tag; }

    Bytes acSigBuff;
    void setAcSigBuff(Bytes bytes) { acSigBuff = std::move(bytes); }

    std::optional<Bytes> encodeValue() const override { return acSigBuff; }

protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};
