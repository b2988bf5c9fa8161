/*
 * Keeps in memory what the app hands to the push client and delivers simulated answers to a weakly
 * held delegate. One mutex guards the stored fields and the call record: methods hold it only
 * while they read or change them. Everything meant for the delegate goes through toDelegate, which
 * queues it on the main queue, so the delegate runs without the mutex held and may call back into
 * the client.
 */
#include "device/push/PushClient.h"

#include <algorithm>

#include "core/DispatchQueue.h"

// The static is created on the first call, and C++ makes that initialisation thread-safe, so
// concurrent first callers get the same client.
Ref<PushClient> PushClient::shared() {
    static const Ref<PushClient> client = New<PushClient>();
    return client;
}

// Takes no lock itself: the caller must already hold mutex_, which is not recursive and so could
// not be locked again here.
void PushClient::record(std::string name, std::vector<std::string> args) {
    calls_.push_back({std::move(name), std::move(args)});
}

// Must be called with mutex_ released, because it locks it to copy the weak delegate. The block
// keeps the delegate of this moment; a later startWithAppId does not redirect calls already
// queued.
void PushClient::toDelegate(std::function<void(PushClientDelegate&)> call) {
    Weak<PushClientDelegate> delegate;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delegate = delegate_;
    }
    DispatchQueue::main()->async([delegate, call = std::move(call)] {
        // The delegate may have gone while the block waited in the queue; the strong reference
        // then fails and the call is dropped. Otherwise it keeps the delegate alive until the call
        // returns.
        if (auto alive = delegate.lock()) call(*alive);
    });
}

void PushClient::startWithAppId(const std::string& appId, const std::string& appKey, const std::string& appSecret,
                                Weak<PushClientDelegate> delegate) {
    {
        // The inner scope frees the mutex before toDelegate locks it again; without it this thread
        // would lock twice.
        std::lock_guard<std::mutex> lock(mutex_);
        appId_ = appId;
        appKey_ = appKey;
        appSecret_ = appSecret;
        delegate_ = std::move(delegate);
        started_ = true;
        // The app id identifies the app and is not secret; key and secret are.
        record("startWithAppId", {appId});
    }
    toDelegate([](PushClientDelegate& d) { d.didReceiveStateChange(Starting); });
}

void PushClient::registerDeviceToken(const std::string& deviceToken) {
    std::lock_guard<std::mutex> lock(mutex_);
    deviceToken_ = deviceToken;
    record("registerDeviceToken", {deviceToken});
}

void PushClient::bindAlias(const std::string& alias, const std::string& sequenceTag) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("bindAlias", {alias, sequenceTag});
    // Every bind is recorded, but an empty alias or one already bound is not added: binding the
    // same alias twice gives two records and one entry.
    if (!alias.empty() && std::find(aliases_.begin(), aliases_.end(), alias) == aliases_.end()) {
        aliases_.push_back(alias);
    }
}

void PushClient::unbindAlias(const std::string& alias, const std::string& sequenceTag) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("unbindAlias", {alias, sequenceTag});
    // An alias that is not bound leaves the list as it is; the call is still in the record.
    aliases_.erase(std::remove(aliases_.begin(), aliases_.end(), alias), aliases_.end());
}

void PushClient::sendFeedbackMessage(int actionCode, const std::string& taskId, const std::string& messageId) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("sendFeedbackMessage", {std::to_string(actionCode), taskId, messageId});
}

std::string PushClient::clientId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clientId_;
}

bool PushClient::isStarted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

std::string PushClient::appId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return appId_;
}

// A client that has not been started matches nothing, whatever is passed.
bool PushClient::credentialsMatch(const std::string& appKey, const std::string& appSecret) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_ && appKey_ == appKey && appSecret_ == appSecret;
}

std::string PushClient::deviceToken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deviceToken_;
}

std::vector<std::string> PushClient::boundAliases() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return aliases_;
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<PushClient::Call> PushClient::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<PushClient::Call> PushClient::callsNamed(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Call> found;
    for (const auto& call : calls_) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

// Empties the record only; aliases, token and credentials stay.
void PushClient::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void PushClient::simulateRegistered(const std::string& clientId) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the delegate call is queued, so clientId() already has the new id when
        // didRegisterClient runs.
        clientId_ = clientId;
    }
    toDelegate([clientId](PushClientDelegate& d) { d.didRegisterClient(clientId); });
}

void PushClient::simulatePassThrough(const Bytes& payload, const std::string& taskId, const std::string& messageId,
                                     bool offline, const std::string& appId) {
    // Captures by value, since the block runs after this method has returned and its reference
    // parameters may be gone.
    toDelegate([=](PushClientDelegate& d) { d.didReceivePayloadData(payload, taskId, messageId, offline, appId); });
}

void PushClient::simulateStateChange(int state) {
    toDelegate([state](PushClientDelegate& d) { d.didReceiveStateChange(state); });
}

void PushClient::simulateError(const Ref<NSError>& error) {
    toDelegate([error](PushClientDelegate& d) { d.didOccurError(error); });
}

void PushClient::resetForTesting() {
    std::lock_guard<std::mutex> lock(mutex_);
    appId_.clear();
    appKey_.clear();
    appSecret_.clear();
    // Blocks queued earlier hold their own weak copy, so they can still reach the old delegate
    // after the reset.
    delegate_.reset();
    started_ = false;
    clientId_.clear();
    deviceToken_.clear();
    aliases_.clear();
    calls_.clear();
}
