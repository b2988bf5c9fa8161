#pragma once
// What the follow, fans and notice list tests share: a signed-in viewer,
// a window with a navigation controller around the screen under test, and
// pumping until the loopback replies are in.
#include <cstdint>
#include <string>

#include "CommunityTestSupport.h"
#include "core/Value.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace userhometest {

// A follow-list or fans row.
Value userJson(std::int64_t uid, const std::string& nickname, std::int64_t followtype = 1);
// {"code": 0, "data": [users uid first .. first + count - 1]}.
Value userPage(std::int64_t first, int count, std::int64_t followtype = 1);

class UserListTest : public communitytest::CommunityTest {
protected:
    // Also a fresh unread counter.
    void SetUp() override;
    // The screen as the root of a navigation controller in a key window.
    Ref<UINavigationController> show(const Ref<UIViewController>& screen);
    // Until no transfer is in flight and the main queue has run what the
    // replies started (grouping passes included).
    static void pump();

    Ref<UIWindow> window;
};

}  // namespace userhometest
