/*
 * Builds the JSON of one thread and its floors, and implements the fixture that shows the thread
 * page. A test registers its replies first, through answerThread and a floor page of its own, then
 * calls open and waits with settle for the requests it expects.
 */
#include "ThreadFixtures.h"

#include <string>

#include "core/RunLoop.h"
#include "forum/OVPostDetailViewController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

namespace forumtest {

Value detailThread(std::int64_t tid) {
    return Value{{"tid", tid},        {"fid", 7},        {"subject", "话题详情"}, {"author", "Lumen"},
                 {"authorid", 101},   {"replies", 3},    {"recommend_add", 2},
                 {"message", Value::array({"一楼正文 http://example.test/t|text"})}};
}

// Floor 2 alone gets replies, with pids 5000 to 5003; the others carry an empty list.
Value floorJson(std::int64_t pid, std::int64_t floorNum) {
    Value replies = Value::array();
    if (floorNum == 2) {
        for (int i = 0; i < 4; ++i) {
            replies.push_back(Value{{"author", "R" + std::to_string(i)}, {"authorid", 300 + i}, {"replyname", ""},
                                    {"pid", 5000 + i}, {"replyMessage", Value::array({"<b>回复</b>|text"})}});
        }
    }
    return Value{{"pid", pid},          {"floorNum", floorNum}, {"author", "F" + std::to_string(pid)},
                 {"authorid", 200 + pid}, {"replyPost", replies},
                 {"message", Value::array({"楼层 " + std::to_string(floorNum) + "|text"})}};
}

// For example, floorPage(11, 2) gives floors 11 and 12 with pids 1011 and 1012. A count of 0 still
// answers with code 0.
Value floorPage(std::int64_t firstFloor, int count) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) data.push_back(floorJson(1000 + firstFloor + i, firstFloor + i));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// Returns right after layout without waiting for the server, so the page may still be empty.
Ref<OVPostDetailViewController> ThreadPageTest::open(std::int64_t tid) {
    auto screen = New<OVPostDetailViewController>(tid);
    window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(New<UINavigationController>(screen));
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return screen;
}

void ThreadPageTest::settle(std::size_t requests) {
    testenv::waitFor([&] { return server.count() >= requests; });
    testenv::settle();
}

// The reply describes tid 5, so it fits a page opened with that id.
void ThreadPageTest::answerThread() {
    server.on("V1.2", "4-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({detailThread(5)})}});
}

}  // namespace forumtest
