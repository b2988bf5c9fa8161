/*
 * Builds the response to a request and archives it together with that request.
 */
#include "VelmorApiResp.h"

#include "core/ClassRegistry.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(VelmorApiResp);

Ref<VelmorApiResp> VelmorApiResp::respFromReq(const Ref<VelmorApiReq>& request) {
    if (!request) return nullptr;
    auto response = New<VelmorApiResp>();
    // The request has to stay attached: its nPlatform decides whether the response is sent, and
    // its arrMessage is what messageVaild checks.
    response->objReq = request;
    return response;
}

void VelmorApiResp::encodeWithCoder(NSCoder& coder) const {
    coder.encodeInteger("nRetCode", nRetCode);
    coder.encodeString("sRetMsg", sRetMsg);
    coder.encodeObject("objReq", objReq);
}

void VelmorApiResp::initWithCoder(NSCoder& coder) {
    nRetCode = coder.decodeIntegerForKey("nRetCode");
    sRetMsg = coder.decodeStringForKey("sRetMsg");
    objReq = coder.decodeObjectForKey<VelmorApiReq>("objReq");
}
