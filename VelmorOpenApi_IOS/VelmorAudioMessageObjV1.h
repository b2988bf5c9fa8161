/*
 * Adds a link, a preview picture and a description to the base message.
 */
#pragma once
// A version-1 audio link (kind 2).
#include "core/Bytes.h"
#include "VelmorBaseMessageObj.h"

class VelmorAudioMessageObjV1 : public VelmorBaseMessageObj {
public:
    // Only the starting value: initWithCoder replaces it with the archived one.
    VelmorAudioMessageObjV1() { nVersion = 2; }

    std::string sUrl;
    std::string sImagePreviewUrl;
    Bytes dataImagePreview;
    std::string sDescription;

    bool isVaild() const override;
    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
