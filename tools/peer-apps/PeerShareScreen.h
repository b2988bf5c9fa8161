#pragma once
// The share screen of a peer app: its heading ("发送给好友" in the IM app,
// "选择聊天" in the chat app), the shared card (title, description, preview),
// the people or chats to send to, "发送" and "取消". The choice goes to the
// completion: the chosen name and whether it was sent.
#include <functional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "uikit/UIViewController.h"

class UIButton;

class PeerShareScreen : public UIViewController {
public:
    using Completion = std::function<void(bool sent, const std::string& friendName)>;

    static const std::vector<std::string>& friendNames();

    PeerShareScreen(std::string title, std::string description, Bytes preview, Completion completion,
                    std::string heading = "发送给好友", std::vector<std::string> names = friendNames());
    void viewDidLoad() override;
    const std::string& selectedFriend() const { return selected_; }

private:
    void finish(bool sent);

    std::string cardTitle_, cardDescription_, heading_;
    std::vector<std::string> names_;
    Bytes preview_;
    Completion completion_;
    std::string selected_;
    std::vector<Ref<UIButton>> friendButtons_;
};
