#pragma once
// The one panel of a panel class, built on first use; reset() lets the next
// use build a new one (tests: the installed apps changed).
#include <mutex>

#include "core/NSObject.h"

template <class Panel>
class OVSharedPanel {
public:
    static Ref<Panel> get() {
        std::lock_guard lock(mutex());
        if (!slot()) slot() = New<Panel>();
        return slot();
    }
    static void reset() {
        std::lock_guard lock(mutex());
        slot() = nullptr;
    }

private:
    static std::mutex& mutex() {
        static std::mutex guard;
        return guard;
    }
    static Ref<Panel>& slot() {
        static Ref<Panel> panel;
        return panel;
    }
};
