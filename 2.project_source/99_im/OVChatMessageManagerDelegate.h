#pragma once
// Listener of the chat engine. Every callback is optional and arrives on the
// main thread.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVChatMessageEntity;
class OVChatUserInfoEntity;

class OVChatMessageManagerDelegate {
public:
    virtual ~OVChatMessageManagerDelegate() = default;
    // The chat session is connected.
    virtual void messageManagerConnectSuccess() {}
    // A message for the signed-in user arrived and was handed to the store.
    virtual void didReceiveMessage(const Ref<OVChatMessageEntity>& /*message*/) {}
    // The broker acknowledged the message with this id.
    virtual void didSuccessSendMessage(const std::string& /*localMessageId*/) {}
    // The total of unread chat messages may have changed to `total`.
    virtual void messageNoReadHasTotalChange(std::int64_t /*total*/) {}
    virtual void removeChatHistoryForSession(const std::string& /*sessionId*/) {}
    virtual void removeRecentHistroyForSession(const std::string& /*sessionId*/) {}
    virtual void deleteChatMessageMayChangeRecentMessage(const std::string& /*sessionId*/) {}
    // The message could not be published, or its delivery was given up.
    virtual void messageStatusChangeToFailWithLocalMessageId(const std::string& /*localMessageId*/) {}
    virtual void messageHasRedForSession(const std::string& /*sessionId*/) {}
    virtual void notiHasUpdateContact(const Ref<OVChatUserInfoEntity>& /*contact*/) {}
};
