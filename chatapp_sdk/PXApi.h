#pragma once
// The chat-app library's entry, in its least form: whether the chat app is
// installed (the system can open its URL scheme "parlin").
class PXApi {
public:
    static constexpr const char* kChatAppScheme = "parlin";

    static bool isPXAppInstalled();
};
