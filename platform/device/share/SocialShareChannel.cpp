/*
 * Keeps one share waiting per channel: awaitAnswer stores the completion with its platform code,
 * and answerPending later takes it out and calls it with a reply or an error.
 */
#include "device/share/SocialShareChannel.h"

#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "device/share/SocialShareClient.h"
#include "storage/NSError.h"

Ref<NSError> SocialShareChannel::shareError(int code, const std::string& text) {
    return NSError::make(kSocialShareErrorDomain, code, text);
}

void SocialShareChannel::awaitAnswer(Completion completion, long platformCode) {
    if (pending_) answerPending(shareError(3, "A newer share replaced this one"));
    pending_ = std::move(completion);
    pendingCode_ = platformCode;
}

void SocialShareChannel::answerPending(const Ref<NSError>& error) {
    // Emptied before the call, so isSharing() is already false inside the completion; a moved-from
    // std::function has no promised state, hence the explicit null.
    auto completion = std::move(pending_);
    pending_ = nullptr;
    if (!completion) return;
    if (error)
        completion(Value(), error);
    else
        completion(Value{{"platform", static_cast<double>(pendingCode_)}, {"message", "ok"}}, nullptr);
}

void SocialShareChannel::refuse(Completion completion, const std::string& text) {
    DispatchQueue::main()->async([completion = std::move(completion), text] {
        if (completion) completion(Value(), shareError(1, text));
    });
}
