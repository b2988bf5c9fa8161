#pragma once
// The analytics service client: page views by page name and events by id
// (bare, with a label, or with text attributes), plus the switch for voice
// messages in the service's feedback screen.
//
// What it cannot do here: nothing is counted or sent anywhere. Every call is
// recorded in order (calls()) so that the app's tests and the simulator can
// read what the app reported. Calls before startWithAppKey are recorded too
// (the real service queues them until it starts). Main thread only.
#include <map>
#include <string>
#include <vector>

#include "core/NSObject.h"

class UIViewController;

class AnalyticsClient : public NSObject {
public:
    enum class CallKind { Start, BeginPage, EndPage, Event, FeedbackVoice };

    struct Call {
        CallKind kind = CallKind::Event;
        // The app key (Start), the page name (BeginPage, EndPage) or the
        // event id (Event); empty for FeedbackVoice.
        std::string name;
        std::string label;                              // Event with a label
        std::map<std::string, std::string> attributes;  // Event with attributes
        bool flag = false;                              // FeedbackVoice
        bool operator==(const Call&) const = default;
    };

    static Ref<AnalyticsClient> shared();
    // A fresh shared client: not started, nothing recorded (tests).
    static void resetForTesting();

    void startWithAppKey(const std::string& appKey);
    bool isStarted() const { return started_; }
    // The app key is a credential: it is kept for the service, never logged,
    // and the recorded Start call holds it only for tests to compare.
    const std::string& appKey() const { return appKey_; }

    void beginLogPageView(const std::string& pageName);
    void endLogPageView(const std::string& pageName);
    // Pages begun and not yet ended, with how many times each is open.
    const std::map<std::string, int>& openPages() const { return openPages_; }

    void event(const std::string& eventId);
    void event(const std::string& eventId, const std::string& label);
    void event(const std::string& eventId, const std::map<std::string, std::string>& attributes);

    void setFeedbackVoiceEnabled(bool enabled);
    bool isFeedbackVoiceEnabled() const { return feedbackVoice_; }

    // The service's feedback client: its own app key (a credential, kept like
    // the app key) and how its feedback screen opens.
    enum class FeedbackOpening { Present, Push };
    void setFeedbackAppKey(const std::string& appKey) { feedbackAppKey_ = appKey; }
    const std::string& feedbackAppKey() const { return feedbackAppKey_; }
    void setFeedbackOpening(FeedbackOpening opening) { feedbackOpening_ = opening; }
    FeedbackOpening feedbackOpening() const { return feedbackOpening_; }
    // Opens the feedback screen (titled "用户反馈") from the controller: pushed
    // onto its navigation controller, or presented. Null when the client has
    // no key or there is nowhere to open it.
    Ref<UIViewController> openFeedbackFrom(const Ref<UIViewController>& controller);

    const std::vector<Call>& calls() const { return calls_; }
    // The ids of the recorded events, in order.
    std::vector<std::string> eventIds() const;
    void clearCalls() { calls_.clear(); }

private:
    bool started_ = false;
    bool feedbackVoice_ = false;
    std::string feedbackAppKey_;
    FeedbackOpening feedbackOpening_ = FeedbackOpening::Present;
    std::string appKey_;
    std::map<std::string, int> openPages_;
    std::vector<Call> calls_;
};
