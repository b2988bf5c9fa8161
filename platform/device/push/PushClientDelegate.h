#pragma once
// What the push service client tells the app. Every method has an empty
// default body: the app implements what it needs.
#include <cstdint>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class NSError;

class PushClientDelegate {
public:
    virtual ~PushClientDelegate() = default;

    // The service registered the device and gave it this client id.
    virtual void didRegisterClient(const std::string& clientId) { (void)clientId; }
    // A pass-through message (the payload as sent by the app's server).
    virtual void didReceivePayloadData(const Bytes& payload, const std::string& taskId, const std::string& msgId,
                                       bool offLine, const std::string& appId) {
        (void)payload, (void)taskId, (void)msgId, (void)offLine, (void)appId;
    }
    // The connection state changed (see PushClient::State).
    virtual void didReceiveStateChange(int state) { (void)state; }
    virtual void didOccurError(const Ref<NSError>& error) { (void)error; }
    // An upstream message was sent (result 0) or failed.
    virtual void didSendMessage(const std::string& messageId, int result) { (void)messageId, (void)result; }
    // A change of the push mode finished.
    virtual void didSetPushMode(bool isModeOff, const Ref<NSError>& error) { (void)isModeOff, (void)error; }
};
