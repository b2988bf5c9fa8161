/*
 * Adds one string to the base message and extends the base's check and coding to cover it.
 */
#pragma once
// A version-1 text message (kind 0).
#include "VelmorBaseMessageObj.h"

class VelmorTextMessageObjV1 : public VelmorBaseMessageObj {
public:
    VelmorTextMessageObjV1() { nVersion = 0; }
    // Delegating to the default constructor sets nVersion to 0 here too.
    explicit VelmorTextMessageObjV1(std::string text) : VelmorTextMessageObjV1() { sText = std::move(text); }

    std::string sText;

    bool isVaild() const override;
    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
