#include "UserListTestSupport.h"

#include "community/tweet/OVTweetMessageTool.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "network/http/HTTPOperationQueue.h"
#include "support/TestEnvironment.h"
#include "uikit/UIScreen.h"

namespace userhometest {

Value userJson(std::int64_t uid, const std::string& nickname, std::int64_t followtype) {
    return Value{{"uid", uid},     {"nickname", nickname}, {"avatar", ""},
                 {"sign", "签名"}, {"followtype", followtype}, {"medal", Value::array()}};
}

Value userPage(std::int64_t first, int count, std::int64_t followtype) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) data.push_back(userJson(first + i, "用户" + std::to_string(first + i), followtype));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

void UserListTest::SetUp() {
    communitytest::CommunityTest::SetUp();
    OVTweetMessageTool::resetSharedInstanceForTesting();
}

Ref<UINavigationController> UserListTest::show(const Ref<UIViewController>& screen) {
    auto nav = New<UINavigationController>(screen);
    window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return nav;
}

void UserListTest::pump() { testenv::settle(); }

}  // namespace userhometest
