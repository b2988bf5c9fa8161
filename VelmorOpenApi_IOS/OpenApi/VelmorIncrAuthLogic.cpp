/*
 * Turns the outcome of a renewal sign-in into a callback on the session, then has the session let
 * go of this logic. If the session has already gone, nothing is reported.
 */
#include "OpenApi/VelmorIncrAuthLogic.h"

#include "Common/Util/KWDataReport.h"
#include "OpenApi/VelmorOAuth.h"

void VelmorIncrAuthLogic::velmorDidLogin() {
    // incrAuthFinished can drop the session's reference to this logic, so a local one keeps it
    // alive until the method returns.
    const Ref<VelmorIncrAuthLogic> keep = selfRef<VelmorIncrAuthLogic>();
    auto session = velmorOAuth_.lock();
    if (!session) return;
    if (reportAction_) KWDataReport::reportData(0, *reportAction_, session->appId());
    session->velmorDidUpdate(*session);
    session->incrAuthFinished(*this);
}

void VelmorIncrAuthLogic::velmorDidNotLogin(bool cancelled) { failed(cancelled ? kUpdateCancelled : kUpdateFailed); }

void VelmorIncrAuthLogic::velmorDidNotNetWork() { failed(kUpdateNoNetwork); }

void VelmorIncrAuthLogic::failed(std::int32_t reason) {
    const Ref<VelmorIncrAuthLogic> keep = selfRef<VelmorIncrAuthLogic>();
    auto session = velmorOAuth_.lock();
    if (!session) return;
    session->velmorFailedUpdate(reason);
    session->incrAuthFinished(*this);
}
