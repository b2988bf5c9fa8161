#pragma once
// The process-wide instance of a manager or tool: created on first use under a
// lock; reset() drops it (tests start each case without one).
#include <mutex>

#include "core/NSObject.h"

template <class T>
class OVSharedInstance {
public:
    Ref<T> get() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!instance_) instance_ = New<T>();
        return instance_;
    }
    Ref<T> release() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return std::move(instance_);
    }

private:
    std::recursive_mutex mutex_;
    Ref<T> instance_;
};
