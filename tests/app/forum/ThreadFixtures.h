#pragma once
// Replies of the fake community server for one thread: the thread ("4-4"),
// its floors ("5-1") and a screen helper that opens the thread page in a
// window and waits for the server; replies held at the server.
#include <cstdint>
#include <memory>

#include "CommunityTestSupport.h"
#include "core/Value.h"

class OVPostDetailViewController;
class UIWindow;

namespace forumtest {

Value detailThread(std::int64_t tid);
// Floor 2 carries four replies in its preview.
Value floorJson(std::int64_t pid, std::int64_t floorNum);
// `count` floors from floor number `firstFloor` (pid 1000 + number).
Value floorPage(std::int64_t firstFloor, int count);

class ThreadPageTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<OVPostDetailViewController> open(std::int64_t tid);
    // Waits until the server has `requests` requests, then lets replies land.
    void settle(std::size_t requests);
    void answerThread();
};

}  // namespace forumtest
