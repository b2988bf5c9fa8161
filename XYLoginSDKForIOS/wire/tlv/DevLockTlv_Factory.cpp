/*
 * Maps a device-lock TLV tag to a new object of the class for that tag. A tag without a case here,
 * such as 0x8, yields a DevLockTlv_Buf made with that tag.
 */
#include "tlv/DevLockTlv_Factory.h"

#include "tlv/DevLockTlvs.h"

Ref<DevLockTlv_base> DevLockTlv_Factory::initTlvWithTag(std::uint16_t tag) {
    Ref<DevLockTlv_base> tlv;
    switch (tag) {
    case 0x1: tlv = New<Tlv_0x1_CommRsp>(); break;
    case 0x2: tlv = New<Tlv_0x2_AppInfo>(); break;
    case 0x3: tlv = New<Tlv_0x3_DevSetupInfo>(); break;
    case 0x4: tlv = New<Tlv_0x4_MbMobileInfo>(); break;
    case 0x5: tlv = New<Tlv_0x5_SmsConfig>(); break;
    case 0x6: tlv = New<Tlv_0x6_SmsInfo>(); break;
    case 0x7: tlv = New<Tlv_0x7_VerifySmsCode>(); break;
    case 0xE: tlv = New<Tlv_0xE_MbGuideInfo>(); break;
    case 0xF: tlv = New<Tlv_0xF_UnionVerifyInfo>(); break;
    default: return DevLockTlv_Buf::initWithTag(tag);
    }
    // Shared by the typed cases; the default case has returned already, having passed its tag to
    // initWithTag.
    tlv->setWTlvT(tag);
    return tlv;
}
