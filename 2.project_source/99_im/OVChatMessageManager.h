#pragma once
// The chat engine: one per process, made at launch. Stand-in until the chat
// engine is built: it keeps its listeners (weakly) and the state of the
// shared network clock, and tells the listeners the unread total when the
// engine's message handling reports a change. It opens no chat session.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"

class OVChatMessageManagerDelegate;

class OVChatMessageManager : public NSObject {
public:
    static Ref<OVChatMessageManager> instance();
    // A fresh engine (tests).
    static void resetForTesting();

    // Starts the shared network clock (once; later calls change nothing).
    void startNetworkClock();
    bool isNetworkClockStarted() const { return networkClockStarted_; }

    // Adding an expired listener does nothing.
    void addDelegate(const Weak<OVChatMessageManagerDelegate>& delegate);
    void removeDelegate(const OVChatMessageManagerDelegate* delegate);
    std::size_t delegateCount() const { return delegates_.size(); }

    // Tells every live listener the new unread total.
    void messageNoReadTotalChanged(std::int64_t total);

private:
    bool networkClockStarted_ = false;
    std::vector<Weak<OVChatMessageManagerDelegate>> delegates_;
};
