#pragma once
// How the share client reaches one platform's app: it hands the message over
// and answers the completion once, with the platform's outcome; and it
// recognises the URLs with which that app comes back. Main thread.
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSError;
class NSURL;
struct ShareMessage;

class SocialShareChannel : public NSObject {
public:
    // The reply on success; the error (and a null reply) otherwise.
    using Completion = std::function<void(const Value& reply, const Ref<NSError>& error)>;

    // Starts the share; `completion` runs exactly once, never inside this call.
    virtual void share(long platformCode, const ShareMessage& message, const Ref<NSObject>& presenter,
                       Completion completion) = 0;
    // True when the URL was this platform's answer.
    virtual bool handleOpenURL(const NSURL& url, const std::string& sourceApplication) = 0;

    bool isSharing() const { return static_cast<bool>(pending_); }

protected:
    static Ref<NSError> shareError(int code, const std::string& text);
    // The share now waits for the platform's answer; one still waiting is
    // given up ("a newer share replaced this one").
    void awaitAnswer(Completion completion, long platformCode);
    // Answers the waiting share: the reply on success (null error), else the error.
    void answerPending(const Ref<NSError>& error);
    // Answers a share that never went out, on the next turn of the main queue.
    static void refuse(Completion completion, const std::string& text);

private:
    Completion pending_;
    long pendingCode_ = 0;
};
