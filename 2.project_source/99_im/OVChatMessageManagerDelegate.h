#pragma once
// Listener of the chat engine.
#include <cstdint>

class OVChatMessageManagerDelegate {
public:
    virtual ~OVChatMessageManagerDelegate() = default;
    // The total of unread chat messages changed to `total`.
    virtual void messageNoReadHasTotalChange(std::int64_t /*total*/) {}
};
