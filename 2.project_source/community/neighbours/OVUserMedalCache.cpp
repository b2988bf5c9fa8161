#include "community/neighbours/OVUserMedalCache.h"

#include "community/OVPostApiClient.h"
#include "community/OVPostReplyClasses.h"

Ref<OVUserMedalCache> OVUserMedalCache::instance() {
    static const Ref<OVUserMedalCache> cache = New<OVUserMedalCache>();
    return cache;
}

void OVUserMedalCache::refreshUserMedals() {
    Weak<OVUserMedalCache> weak = weakSelf<OVUserMedalCache>();
    OVPostApiClient::getUserMetalListSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self || !reply) return;
            const auto code = OVPostApiEnvelope::replyCode(reply, OVPostReplyClasses::classNamed("OVUserMedalModelApi"));
            if (code && *code == 0) self->medals_ = reply;
        },
        nullptr);
}
