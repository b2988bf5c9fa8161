#pragma once
// A weak box around one listener of the chat engine: the engine holds its
// listeners without keeping them alive.
#include "99_im/OVChatMessageManagerDelegate.h"
#include "core/NSObject.h"

class OVChatMessageDelegateSub : public NSObject {
public:
    explicit OVChatMessageDelegateSub(Weak<OVChatMessageManagerDelegate> delegate) : delegate(std::move(delegate)) {}
    Weak<OVChatMessageManagerDelegate> delegate;
};
