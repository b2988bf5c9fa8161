#pragma once
// Root of every login and QR-code TLV. A plain XloginTlv is also the class of
// every tag a factory does not map: it skips the value when decoding and
// writes only its tag when encoding.
#include "tlv/XloginTlvItem.h"

class XloginTlv : public XloginTlvItem {
public:
    XloginTlv() = default;
    explicit XloginTlv(std::uint16_t tag) : XloginTlvItem(tag) {}
    static Ref<XloginTlv> initWithTag(std::uint16_t tag) { return New<XloginTlv>(tag); }

    // A new object of the same class with the same tag and no field values.
    virtual Ref<XloginTlv> copy() const { return New<XloginTlv>(wTlvT); }
};

// Gives a TLV class its copy(): a fresh object of the class with the tag.
template <class Derived, class Base = XloginTlv>
class XloginTlvClass : public Base {
public:
    using Base::Base;
    Ref<XloginTlv> copy() const override {
        auto fresh = New<Derived>();
        fresh->wTlvT = this->wTlvT;
        return fresh;
    }
};
