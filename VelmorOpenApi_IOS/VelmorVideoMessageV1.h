/*
 * Carries a video's address, type and preview on top of the base message, and overrides the base's
 * check and coding for them.
 */
#pragma once
// A version-1 video link (kind 3) and its type.
#include "core/Bytes.h"
#include "VelmorBaseMessageObj.h"

class VelmorVideoMessageV1 : public VelmorBaseMessageObj {
public:
    VelmorVideoMessageV1() { nVersion = 3; }

    std::string sUrl;
    // Starts at 0, and isVaild does not test it.
    std::int64_t nType = 0;
    std::string sImagePreviewUrl;
    Bytes dataImagePreview;
    std::string sDescription;

    bool isVaild() const override;
    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
