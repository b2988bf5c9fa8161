/*
 * Hands out the kept page script under a lock, while a reply to requestAjaxSetJs may replace it.
 */
#include "web/OVCenterUtil.h"

#include "gamedata/OVPersonalGameApiClient.h"

Ref<OVCenterUtil> OVCenterUtil::sharedInstance() {
    static Ref<OVCenterUtil> instance = New<OVCenterUtil>();
    return instance;
}

std::string OVCenterUtil::ajaxRetJs() const {
    std::lock_guard lock(mutex_);
    return ajaxRetJs_.value_or(kFallbackAjaxJs);
}

void OVCenterUtil::requestAjaxSetJs() {
    Weak<OVCenterUtil> weak = selfRef<OVCenterUtil>();
    OVPersonalGameApiClient::setAjaxWithBlock([weak](const std::optional<std::string>& script) {
        auto self = weak.lock();
        if (!self || !script) return;
        // requestAjaxSetJs holds no lock itself, so a reply delivered inside the call could not
        // deadlock here.
        std::lock_guard lock(self->mutex_);
        self->ajaxRetJs_ = *script;
    });
}
