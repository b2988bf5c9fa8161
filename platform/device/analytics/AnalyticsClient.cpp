/*
 * Each reporting method appends one Call to calls_, and some also update state kept beside it: the
 * key and started flag, the counts of open pages, the voice switch. clearCalls() empties the
 * record alone, so that state outlives it. The feedback screen depends only on its own key and
 * opening mode, and opening it leaves no Call.
 */
#include "device/analytics/AnalyticsClient.h"

#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

namespace {
// Returned by reference so that resetForTesting() can swap the client; a Ref taken earlier still
// points at the old one.
Ref<AnalyticsClient>& sharedSlot() {
    static Ref<AnalyticsClient> client = New<AnalyticsClient>();
    return client;
}
}  // namespace

Ref<AnalyticsClient> AnalyticsClient::shared() { return sharedSlot(); }

void AnalyticsClient::resetForTesting() { sharedSlot() = New<AnalyticsClient>(); }

void AnalyticsClient::startWithAppKey(const std::string& appKey) {
    appKey_ = appKey;
    started_ = true;
    calls_.push_back({CallKind::Start, appKey, {}, {}, false});
}

void AnalyticsClient::beginLogPageView(const std::string& pageName) {
    // A page not yet in the map starts at 0, so two begins give 2 and need two ends.
    ++openPages_[pageName];
    calls_.push_back({CallKind::BeginPage, pageName, {}, {}, false});
}

// Reaching 0 erases the entry, so openPages() holds only pages still open: 2 becomes 1 and stays,
// 1 becomes 0 and goes.
void AnalyticsClient::endLogPageView(const std::string& pageName) {
    // An end without a begin is recorded but opens nothing.
    if (auto it = openPages_.find(pageName); it != openPages_.end() && --it->second == 0) openPages_.erase(it);
    calls_.push_back({CallKind::EndPage, pageName, {}, {}, false});
}

void AnalyticsClient::event(const std::string& eventId) { calls_.push_back({CallKind::Event, eventId, {}, {}, false}); }

void AnalyticsClient::event(const std::string& eventId, const std::string& label) {
    calls_.push_back({CallKind::Event, eventId, label, {}, false});
}

void AnalyticsClient::event(const std::string& eventId, const std::map<std::string, std::string>& attributes) {
    calls_.push_back({CallKind::Event, eventId, {}, attributes, false});
}

void AnalyticsClient::setFeedbackVoiceEnabled(bool enabled) {
    feedbackVoice_ = enabled;
    calls_.push_back({CallKind::FeedbackVoice, {}, {}, {}, enabled});
}

std::vector<std::string> AnalyticsClient::eventIds() const {
    std::vector<std::string> ids;
    for (const auto& call : calls_)
        if (call.kind == CallKind::Event) ids.push_back(call.name);
    return ids;
}

Ref<UIViewController> AnalyticsClient::openFeedbackFrom(const Ref<UIViewController>& controller) {
    if (feedbackAppKey_.empty() || !controller) return nullptr;
    auto screen = New<UIViewController>();
    screen->setTitle("用户反馈");
    screen->view()->setBackgroundColor(UIColor::whiteColor());
    if (feedbackOpening_ == FeedbackOpening::Push) {
        // The controller may itself be a navigation controller, so the cast comes before asking
        // for the one around it.
        auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller);
        if (!navigation) navigation = controller->navigationController();
        if (!navigation) return nullptr;
        navigation->pushViewController(screen, true);
    } else {
        // The new navigation controller is only a wrapper; the caller gets the inner screen back.
        controller->presentViewController(New<UINavigationController>(screen), true);
    }
    return screen;
}
