#pragma once
// Root of the device-lock TLV family (tags 0x1 to 0xF in their own space),
// and DevLockTlv_Buf, the class of every device-lock tag without a class of
// its own: its value is kept as raw bytes.
#include "tlv/XloginTlvItem.h"

class DevLockTlv_base : public XloginTlvItem {
public:
    DevLockTlv_base() = default;
    explicit DevLockTlv_base(std::uint16_t tag) : XloginTlvItem(tag) {}
    static Ref<DevLockTlv_base> initWithTag(std::uint16_t tag) { return New<DevLockTlv_base>(tag); }

    virtual Ref<DevLockTlv_base> copy() const { return New<DevLockTlv_base>(wTlvT); }
    std::string getTlvTagString() const;
};

template <class Derived, class Base = DevLockTlv_base>
class DevLockTlvClass : public Base {
public:
    using Base::Base;
    Ref<DevLockTlv_base> copy() const override {
        auto fresh = New<Derived>();
        fresh->wTlvT = this->wTlvT;
        return fresh;
    }
};

class DevLockTlv_Buf : public DevLockTlvClass<DevLockTlv_Buf> {
public:
    DevLockTlv_Buf() = default;
    explicit DevLockTlv_Buf(std::uint16_t tag) { wTlvT = tag; }
    static Ref<DevLockTlv_Buf> initWithTag(std::uint16_t tag) { return New<DevLockTlv_Buf>(tag); }

    Bytes acSigBuff;

    std::optional<Bytes> encodeValue() const override { return acSigBuff; }

protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};
