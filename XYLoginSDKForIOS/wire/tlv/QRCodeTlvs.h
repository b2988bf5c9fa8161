/*
 * Declares the field holders for the QR-code tags. A request starts from the defaults below, is
 * adjusted through setters or public fields, and is coded when encodeValue is called. Replies that
 * are one block of bytes take the whole rest of the value and accept any length, even zero, while
 * replies with separate fields fail when the value is too short. The classes do not set their own
 * tag; the creator does that with setWTlvT.
 */
#pragma once
// TLVs of the QR-code login commands (tags in their own space, classes named
// after the tag in decimal). Request classes code their value in getV and
// frame it in encode; reply classes decode. Ticket and signature bytes are
// never logged.
#include <array>

#include "tlv/XloginTlv.h"

// QR picture parameters.
struct QRParams {
    // QRCodeTlv_27 sends the seven numbers in the order declared here, each as a u32, 28 bytes
    // together.
    std::uint32_t dwQRMicro = 0;
    std::uint32_t dwQRVersion = 0;
    std::uint32_t dwQRSize = 3;
    std::uint32_t dwQRMargin = 4;
    std::uint32_t dwQRdpi = 72;
    std::uint32_t dwQREcLevel = 2;
    std::uint32_t dwQRHint = 2;
    Bytes qrPushSig;
};

class QRCodeTlv_2 : public XloginTlvClass<QRCodeTlv_2> {
public:
    // Read before the text, so it may already be new when decoding fails on sBuf.
    std::uint16_t wStatus = 0;
    XloginText sBuf;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class QRCodeTlv_4 : public XloginTlvClass<QRCodeTlv_4> {
public:
    std::uint16_t wAccountType = 0;
    XloginText sAccount;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

// Tags 17, 51 and 102.
class QRCodeTlv_Sig : public XloginTlvClass<QRCodeTlv_Sig> {
public:
    Bytes sigData;
    // Replaces the stored bytes exactly as setSigData does; nothing is appended.
    void addSigData(Bytes data) { sigData = std::move(data); }
    void setSigData(Bytes data) { sigData = std::move(data); }
    // An empty sigData still gives a present, zero-length value, not nullopt.
    std::optional<Bytes> encodeValue() const override { return sigData; }
};

class QRCodeTlv_22 : public XloginTlvClass<QRCodeTlv_22> {
public:
    std::uint32_t dwSSOVer = 0;
    // Stays 0 until the caller sets it, as fillFromPlatform does not touch it.
    std::uint32_t dwAppID = 0;
    std::uint32_t dwSubAppID = 1;
    // Sent with no length of its own, so it must have the exact size the receiver expects; nothing
    // here checks or pads it.
    Bytes guid;
    std::string sAppName;
    std::string sAppVer;
    std::string sAppSig;
    void setDwAppID(std::uint32_t appid) { dwAppID = appid; }
    void setDwSubAppID(std::uint32_t appid) { dwSubAppID = appid; }
    // The creation values: SSO version, GUID, names and version from the
    // shared platform object.
    void fillFromPlatform();
    Bytes getV() const;
    std::optional<Bytes> encodeValue() const override { return getV(); }
};

class QRCodeTlv_23 : public XloginTlvClass<QRCodeTlv_23> {
public:
    Bytes acQrPicBuf;
protected:
    bool decodeValue(XloginTlvValueReader& value) override {
        // The picture has no inner length: every byte left in the value belongs to it.
        acQrPicBuf = value.rest();
        return true;
    }
};

class QRCodeTlv_24 : public XloginTlvClass<QRCodeTlv_24> {
public:
    Bytes acXya1;
    void setAcXya1(Bytes bytes) { acXya1 = std::move(bytes); }
    // Returns a copy, so changing the result does not alter the stored bytes.
    Bytes getV() const { return acXya1; }
protected:
    bool decodeValue(XloginTlvValueReader& value) override {
        acXya1 = value.rest();
        return true;
    }
};

class QRCodeTlv_25 : public XloginTlvClass<QRCodeTlv_25> {
public:
    Bytes acNoPicSig;
    void setAcNoPicSig(Bytes bytes) { acNoPicSig = std::move(bytes); }
    Bytes getV() const { return acNoPicSig; }
protected:
    bool decodeValue(XloginTlvValueReader& value) override {
        acNoPicSig = value.rest();
        return true;
    }
};

class QRCodeTlv_27 : public XloginTlvClass<QRCodeTlv_27> {
public:
    QRParams qrParams;
    Bytes resvBuf;
    // Replaces the whole set, so start from a default QRParams to keep the standard values of
    // fields you do not change.
    void setQrParams(QRParams params) { qrParams = std::move(params); }
    std::optional<Bytes> encodeValue() const override;
};

class QRCodeTlv_28 : public XloginTlvClass<QRCodeTlv_28> {
public:
    std::uint32_t dwExpireTime = 0;
    std::uint16_t wQueryTime = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override {
        // Takes 6 bytes, a u32 and then a u16; fewer make the decoding fail.
        return value.u32(dwExpireTime) && value.u16(wQueryTime);
    }
};

class QRCodeTlv_29 : public XloginTlvClass<QRCodeTlv_29> {
public:
    // Bounds the array, both accessors and the count that getV writes, so changing it changes all
    // of them together.
    static constexpr std::size_t kMaxAppids = 10;
    std::uint8_t cVer = 0;
    std::uint32_t dwMiscBitmap = 0x7FFC;
    std::uint32_t dwGetAppSig = 0;
    // At most 10; a larger count is written as 10.
    std::uint8_t cAppidNum = 0;
    // Ignores an index outside the list; adwAppidWithIndex gives 0 for one. Neither looks at
    // cAppidNum, so a slot can be set and still not be sent.
    void setAdwAppidList(std::uint32_t appid, std::uint32_t index);
    std::uint32_t adwAppidWithIndex(std::uint32_t index) const;
    Bytes getV() const;
    std::optional<Bytes> encodeValue() const override { return getV(); }

private:
    // Private so that outside code goes through the checked accessors. It starts zeroed, so a slot
    // that is counted but was never set goes out as 0.
    std::array<std::uint32_t, kMaxAppids> adwAppidList_{};
};

class QRCodeTlv_30 : public XloginTlvClass<QRCodeTlv_30> {
public:
    Bytes acXya1_key;
protected:
    bool decodeValue(XloginTlvValueReader& value) override {
        acXya1_key = value.rest();
        return true;
    }
};

class QRCodeTlv_31 : public XloginTlvClass<QRCodeTlv_31> {
public:
    // Device-state flag: this build does not probe the device and sends 0.
    std::uint8_t cIsRoot = 0;
    std::string sOs;
    std::string sOsVer;
    std::string sNetDetail;
    std::string sAddr;
    std::uint16_t wNetInfo = 0;
    void fillFromPlatform();
    std::optional<Bytes> encodeValue() const override;
};
