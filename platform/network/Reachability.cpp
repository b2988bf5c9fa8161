#include "network/Reachability.h"

#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"

Ref<Reachability> Reachability::shared() {
    static const Ref<Reachability> monitor = New<Reachability>();
    return monitor;
}

void Reachability::setStatus(NetworkStatus status) {
    if (status_.exchange(status) == status) return;
    auto self = selfRef();
    auto announce = [self, status] {
        NSNotificationCenter::defaultCenter().post(kReachabilityChangedNotification, self,
                                                   Value{{"status", static_cast<int>(status)}});
    };
    if (RunLoop::main().isMainThread()) {
        announce();
    } else {
        DispatchQueue::main()->async(announce);
    }
}
