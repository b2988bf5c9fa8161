/*
 * Turns the sign-in core's callbacks, which carry only a process tag, into calls on the delegate
 * and account kept for that tag. The setters fill a map of contexts, and the callback overrides
 * pack their arguments into a closure and give it to post, which copies the context and runs the
 * closure later on the main queue. One mutex guards the map and the default delegate, while the
 * failure count and the living flag are atomics outside it. A context has to be set before a
 * callback arrives, because a tag without one is dropped silently.
 */
#include "XloginSdk_v2Relay.h"

#include "XloginQuickLoginReply.h"
#include "core/DispatchQueue.h"
#include "platforminfo/XyloginPlatformInfo.h"

// Starts or reuses the entry for the tag. The account is overwritten and the quick-login
// parameters are emptied, so a new sign-in can't answer with those of the one before, but the
// stored Request survives.
void XloginSdk_v2Relay::setContext(std::uint32_t tag, const std::string& account,
                                   Weak<XloginCallbackProtocol_v2> delegate) {
    std::lock_guard lock(mutex_);
    auto& context = contexts_[tag];
    // A delegate that was passed but has already been released counts as none, since the test is
    // whether it can still be locked. The order is the passed one, then the context's own if
    // alive, then the default.
    if (!delegate.lock()) delegate = context.delegate.lock() ? context.delegate : defaultDelegate_;
    context.account = account;
    context.delegate = std::move(delegate);
    context.quickLoginDict.clear();
}

void XloginSdk_v2Relay::setRequest(std::uint32_t tag, Request request) {
    std::lock_guard lock(mutex_);
    contexts_[tag].request = std::move(request);
}

XloginSdk_v2Relay::Request XloginSdk_v2Relay::request(std::uint32_t tag) const {
    // The mutex isn't recursive, so none of these accessors may be called by code that already
    // holds it. The result is a copy, which stays valid after the lock is released.
    std::lock_guard lock(mutex_);
    auto it = contexts_.find(tag);
    return it == contexts_.end() ? Request{} : it->second.request;
}

void XloginSdk_v2Relay::setDefaultDelegate(Weak<XloginCallbackProtocol_v2> delegate) {
    std::lock_guard lock(mutex_);
    defaultDelegate_ = std::move(delegate);
}

void XloginSdk_v2Relay::setLoginDelegate(std::uint32_t tag, Weak<XloginCallbackProtocol_v2> delegate) {
    std::lock_guard lock(mutex_);
    // Looks the tag up with find because indexing would create an entry, and hasContext would then
    // report a sign-in that was never set up.
    auto it = contexts_.find(tag);
    if (it != contexts_.end()) it->second.delegate = std::move(delegate);
}

bool XloginSdk_v2Relay::hasContext(std::uint32_t tag) const {
    std::lock_guard lock(mutex_);
    return contexts_.count(tag) > 0;
}

void XloginSdk_v2Relay::setDelegate(std::uint32_t tag, Weak<XloginCallbackProtocol_v2> delegate) {
    std::lock_guard lock(mutex_);
    // Unlike setLoginDelegate, this creates the context when the tag is new, with an empty
    // account. The delegate is stored as given, with no fall-back to the default.
    contexts_[tag].delegate = std::move(delegate);
}

std::string XloginSdk_v2Relay::account(std::uint32_t tag) const {
    std::lock_guard lock(mutex_);
    auto it = contexts_.find(tag);
    return it == contexts_.end() ? std::string() : it->second.account;
}

// Takes a snapshot of the context at the time of the callback, so a later setContext on the same
// tag can't change the account or delegate of a block already queued. The lock is released before
// the block is queued, and the delegate runs without it, so a delegate may call back into the
// relay without deadlock.
template <class Call>
void XloginSdk_v2Relay::post(std::uint32_t tag, Call call) {
    Context context;
    {
        std::lock_guard lock(mutex_);
        auto it = contexts_.find(tag);
        if (it == contexts_.end()) return;
        context = it->second;
    }
    // The block captures the shared living flag and the copied context but not this, so it can run
    // after the relay is destroyed.
    DispatchQueue::main()->async([living = living_, context, tag, call = std::move(call)] {
        if (!living->load()) return;
        // The weak delegate is locked only now, on the main queue, and the strong reference keeps
        // it alive for the length of the call.
        if (auto delegate = context.delegate.lock()) call(*delegate, context.account, static_cast<std::int64_t>(tag));
    });
}

void XloginSdk_v2Relay::loginSuccessSig(const std::vector<Ref<MemSig>>& sigs, const Ref<XloginUserInfo>& info,
                                        const std::optional<Bytes>&, std::uint32_t tag) {
    // A success for an unknown tag reaches nobody and leaves the failure count alone. The unnamed
    // parameter isn't passed on to the delegate.
    if (hasContext(tag)) resetFailures();
    post(tag, [sigs, info](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.loginSuccessSig_v2(account, sigs, info, t);
    });
}

void XloginSdk_v2Relay::loginFailed(std::int32_t result, const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) {
    // The error object is shared with the posted block, so the account is filled in before
    // posting. One that the core has already set is kept.
    if (errInfo && !errInfo->sErrorUserAccount) errInfo->sErrorUserAccount = account(tag);
    if (hasContext(tag)) countFailure();
    post(tag, [result, errInfo](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.loginFailed_v2(account, result, errInfo, t);
    });
}

void XloginSdk_v2Relay::showPicture(const Bytes& picData, const std::map<std::string, std::string>& wordings,
                                    std::uint32_t tag) {
    auto reason = wordings.find("pic_reason");
    // Picks one text for the delegate: the one under pic_reason, else the first in key order, else
    // an empty one. With keys "b" and "a" and no pic_reason, the text of "a" is shown.
    std::string wording = reason != wordings.end() ? reason->second
                          : wordings.empty()       ? std::string()
                                                   : wordings.begin()->second;
    post(tag, [picData, wording](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.showPicture_v2(account, picData, wording, t);
    });
}

void XloginSdk_v2Relay::showWebVerify(const std::string& url, std::uint32_t tag) {
    post(tag, [url](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.showWebVerify(account, url, t);
    });
}

void XloginSdk_v2Relay::inputSmsCode(const Ref<XloginMbPhoneInfo>& phone, std::uint32_t tag) {
    post(tag, [phone](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.inputSmsCode_v2(account, phone, t);
    });
}

void XloginSdk_v2Relay::inputSmsCodeError(const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) {
    post(tag, [errInfo](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.inputSmsCodeError_v2(account, errInfo, t);
    });
}

void XloginSdk_v2Relay::setQuickLoginDict(std::uint32_t tag, std::map<std::string, std::string> dict) {
    std::lock_guard lock(mutex_);
    contexts_[tag].quickLoginDict = std::move(dict);
}

std::map<std::string, std::string> XloginSdk_v2Relay::quickLoginDict(std::uint32_t tag) const {
    std::lock_guard lock(mutex_);
    auto it = contexts_.find(tag);
    return it == contexts_.end() ? std::map<std::string, std::string>() : it->second.quickLoginDict;
}

void XloginSdk_v2Relay::quickLoginEnd(std::uint32_t tag, const std::string& url) {
    post(tag, [url](XloginCallbackProtocol_v2& delegate, const std::string&, std::int64_t t) {
        delegate.quickLoginEnd_v2("", url, t);
    });
}

void XloginSdk_v2Relay::quickLoginSuccess(std::uint32_t uin, std::uint32_t appid, const Bytes& data,
                                          std::uint32_t tag) {
    // The asking app's parameters come from setQuickLoginDict for the same tag, so they must be
    // stored after setContext, which clears them, and before this callback.
    auto url = XloginQuickLoginReply::grantedUrl(quickLoginDict(tag), uin, appid, data,
                                                 XyloginPlatformInfo::shared().guid);
    if (!url) {
        // When no reply URL can be built, the granted login is reported to the same delegate as a
        // failure without error details, so the caller still gets an answer.
        quickLoginFailed(17, nullptr, tag);
        return;
    }
    post(tag, [url = *url](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.quickLoginEnd_v2(account, url, t);
    });
}

void XloginSdk_v2Relay::quickLoginFailed(std::int32_t result, const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) {
    post(tag, [result, errInfo](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.quickLoginFailed_v2(account, result, errInfo, t);
    });
}

void XloginSdk_v2Relay::inputSmsCodeBySmsVerifyLogin(std::uint16_t msgCnt, std::uint16_t timeout,
                                                     const std::string& msg, std::uint32_t tag) {
    post(tag, [msgCnt, timeout, msg](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.inputSmsCodeBySmsVerifyLogin_V2(account, msgCnt, timeout, msg, t);
    });
}

void XloginSdk_v2Relay::inputSmsCodeErrorBySmsVerifyLogin(const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) {
    post(tag, [errInfo](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.inputSmsCodeErrorBySmsVerifyLogin_V2(account, errInfo, t);
    });
}

void XloginSdk_v2Relay::SmsCodeSuccessBySmsVerifyLogin(std::uint32_t tag) {
    post(tag, [](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.SmsCodeSuccessBySmsVerifyLogin_V2(account, t);
    });
}

void XloginSdk_v2Relay::SmsVerifyLoginFailed(std::int32_t result, const Ref<XloginErrInfo>& errInfo,
                                             std::uint32_t tag) {
    if (errInfo && !errInfo->sErrorUserAccount) errInfo->sErrorUserAccount = account(tag);
    countFailure();
    post(tag, [result, errInfo](XloginCallbackProtocol_v2& delegate, const std::string& account, std::int64_t t) {
        delegate.SmsVerifyLoginFailed_v2(account, result, errInfo, t);
    });
}
