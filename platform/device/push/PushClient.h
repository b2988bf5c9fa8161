#pragma once
// The push service client. Here it is a stand-in: it keeps what the app gave
// it (credentials, device token, aliases), records every call in order, and
// calls its delegate on the main queue only when a test or the simulator
// asks it to (simulate...). It opens no connection: no message ever arrives
// from a real push service, registration never happens on its own, and
// aliases are bound nowhere but in this record. Credentials are kept in
// memory only and never appear in the record or the log.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "device/push/PushClientDelegate.h"

class PushClient : public NSObject {
public:
    // Connection states reported to didReceiveStateChange.
    enum State { Starting = 0, Started = 1, Stopped = 2 };

    // One call the app made: the operation's name and its arguments (secrets
    // left out).
    struct Call {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Call& other) const { return name == other.name && args == other.args; }
    };

    static Ref<PushClient> shared();

    // Starts the client with the app's credentials; the delegate is held weakly.
    void startWithAppId(const std::string& appId, const std::string& appKey, const std::string& appSecret,
                        Weak<PushClientDelegate> delegate);
    void registerDeviceToken(const std::string& deviceToken);
    void bindAlias(const std::string& alias, const std::string& sequenceTag);
    void unbindAlias(const std::string& alias, const std::string& sequenceTag);
    // Reports what the app did with a received message (action code, e.g. 90001 "opened").
    void sendFeedbackMessage(int actionCode, const std::string& taskId, const std::string& messageId);

    // The client id from the last registration; "" before.
    std::string clientId() const;
    bool isStarted() const;
    std::string appId() const;
    // Whether the client was started with this key and secret (tests check
    // where the credentials came from without reading them out).
    bool credentialsMatch(const std::string& appKey, const std::string& appSecret) const;
    std::string deviceToken() const;
    // The aliases bound now (bindAlias adds, unbindAlias removes).
    std::vector<std::string> boundAliases() const;

    // Every call so far, in order.
    std::vector<Call> calls() const;
    std::vector<Call> callsNamed(const std::string& name) const;
    void clearCalls();

    // Test and simulator hooks: the service "answers". Each keeps what it
    // implies (client id, state) and calls the delegate on the main queue.
    void simulateRegistered(const std::string& clientId);
    void simulatePassThrough(const Bytes& payload, const std::string& taskId, const std::string& messageId,
                             bool offline, const std::string& appId);
    void simulateStateChange(int state);
    void simulateError(const Ref<NSError>& error);

    // Back to a client that was never started (tests).
    void resetForTesting();

private:
    void record(std::string name, std::vector<std::string> args);
    // Runs `call` with the delegate on the main queue, if it still exists then.
    void toDelegate(std::function<void(PushClientDelegate&)> call);

    mutable std::mutex mutex_;
    std::string appId_, appKey_, appSecret_;
    Weak<PushClientDelegate> delegate_;
    bool started_ = false;
    std::string clientId_;
    std::string deviceToken_;
    std::vector<std::string> aliases_;
    std::vector<Call> calls_;
};
