#pragma once
// The root of the main window after the community sign-in answered: five
// tabs (news, TV, esports, community, me), each a navigation controller
// around a screen created by class name. It keeps the unread badge of the
// "me" tab, places the floating button above its view and lets the selected
// tab decide the orientations.
#include <cstdint>
#include <string>

#include "99_im/OVChatMessageManagerDelegate.h"
#include "community/tweet/OVTweetMessageToolDelegate.h"
#include "uikit/UITabBarController.h"

class NSNotification;
class UITabBar;

class OVHomeViewController : public UITabBarController,
                             public OVTweetMessageToolDelegate,
                             public OVChatMessageManagerDelegate {
public:
    static constexpr std::size_t kTabCount = 5;
    static constexpr std::size_t kMeTabIndex = 4;
    static constexpr double kFloatButtonRaiseDelay = 1.0;

    // The class names of the tab roots; the fifth depends on the team status.
    static std::string rootClassNameAt(std::size_t index, bool teamAccount);

    ~OVHomeViewController() override;

    std::int64_t messageUnReadCount() const { return messageUnReadCount_; }
    void setMessageUnReadCount(std::int64_t count) { messageUnReadCount_ = count; }
    std::int64_t chatMessageUnReadCount() const { return chatMessageUnReadCount_; }
    void setChatMessageUnReadCount(std::int64_t count) { chatMessageUnReadCount_ = count; }

    void viewDidLoad() override;

    void messageTypeOfPostLoginSuccess(const NSNotification& notification);
    void messageNoReadHadChange() override;
    void messageNoReadHasTotalChange(std::int64_t total) override;
    void refreshMessageBadge();
    void orientationDidChange();

    bool shouldAutorotate() const override { return true; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    // Tab bar delegate answers (the controller is not its own delegate).
    bool tabBarControllerShouldSelectViewController(const Ref<UIViewController>&) { return true; }
    void tabBarControllerDidSelectViewController(const Ref<UIViewController>&) {}

protected:
    void didInit() override;

private:
    void tabBarHiddenDidChange(bool hidden);

    std::int64_t messageUnReadCount_ = 0;
    std::int64_t chatMessageUnReadCount_ = 0;
    Weak<UITabBar> observedTabBar_;
    std::uint64_t tabBarHiddenObserver_ = 0;
};
