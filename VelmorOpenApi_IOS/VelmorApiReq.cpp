/*
 * Archives a request's fields under fixed string keys and reads them back. The two methods must
 * stay in step, since a key changed in only one of them loses that field.
 */
#include "VelmorApiReq.h"

#include "core/ClassRegistry.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(VelmorApiReq);

void VelmorApiReq::encodeWithCoder(NSCoder& coder) const {
    coder.encodeInteger("nMessageType", nMessageType);
    coder.encodeInteger("nPlatform", nPlatform);
    coder.encodeInteger("nSdkVersion", nSdkVersion);
    coder.encodeInteger("nSeq", nSeq);
    coder.encodeString("sAppID", sAppID);
    coder.encodeObjects("arrMessage", arrMessage);
    // The one key that differs from its field's name.
    coder.encodeString("description", sDescription);
}

void VelmorApiReq::initWithCoder(NSCoder& coder) {
    nMessageType = coder.decodeIntegerForKey("nMessageType");
    // This value later decides whether a response is sent: only 1 leads to one.
    nPlatform = coder.decodeIntegerForKey("nPlatform");
    nSdkVersion = coder.decodeIntegerForKey("nSdkVersion");
    nSeq = coder.decodeIntegerForKey("nSeq");
    sAppID = coder.decodeStringForKey("sAppID");
    arrMessage = coder.decodeObjectsForKey("arrMessage");
    sDescription = coder.decodeStringForKey("description");
}
