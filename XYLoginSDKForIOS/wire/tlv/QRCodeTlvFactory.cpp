/*
 * Picks the class for a numeric tag, creates the object and stamps the tag on it in one shared
 * last step.
 */
#include "tlv/QRCodeTlvFactory.h"

#include "tlv/QRCodeTlvs.h"

Ref<XloginTlv> QRCodeTlvFactory::initTlvWithTag(std::uint16_t tag) {
    Ref<XloginTlv> tlv;
    switch (tag) {
    case 2: tlv = New<QRCodeTlv_2>(); break;
    case 4: tlv = New<QRCodeTlv_4>(); break;
    // Three tags share this class, so only the tag stamped below tells them apart.
    case 17:
    case 51:
    case 102: tlv = New<QRCodeTlv_Sig>(); break;
    case 22: {
        auto app = New<QRCodeTlv_22>();
        // Filled through the typed reference, since the base one has no fillFromPlatform to offer.
        app->fillFromPlatform();
        tlv = app;
        break;
    }
    case 23: tlv = New<QRCodeTlv_23>(); break;
    case 24: tlv = New<QRCodeTlv_24>(); break;
    case 25: tlv = New<QRCodeTlv_25>(); break;
    case 27: tlv = New<QRCodeTlv_27>(); break;
    case 28: tlv = New<QRCodeTlv_28>(); break;
    case 29: tlv = New<QRCodeTlv_29>(); break;
    case 30: tlv = New<QRCodeTlv_30>(); break;
    case 31: {
        auto device = New<QRCodeTlv_31>();
        device->fillFromPlatform();
        tlv = device;
        break;
    }
    // Returns directly because this constructor already takes the tag.
    default: return New<XloginTlv>(tag);
    }
    tlv->setWTlvT(tag);
    return tlv;
}
