#pragma once
// The feedback kit: configured with its own app key and a dictionary of extra
// information entries that go with every message; it builds its feedback
// screen, or an error when it cannot.
//
// What it cannot do here: the screen is a plain screen titled "意见反馈"
// with nothing to type in, and nothing is sent anywhere. The key is a
// credential: kept for the service only, never logged.
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "uikit/UIViewController.h"

class FeedbackViewController;

class FeedbackKit : public NSObject {
public:
    // Either a screen or an error dictionary ({"msg": text}).
    using Completion = std::function<void(const Ref<FeedbackViewController>& screen, const Value& error)>;

    explicit FeedbackKit(std::string appKey);
    ~FeedbackKit() override;

    const std::string& appKey() const { return appKey_; }
    const Value& extInfo() const;
    void setExtInfo(const Value& info);

    // Answers on the main queue: a new screen, or the error {"msg": ...} when
    // the kit has no app key.
    void makeFeedbackViewController(Completion completion);
    // How many screens the kit built (tests).
    int builtScreens() const { return builtScreens_; }

private:
    std::string appKey_;
    std::unique_ptr<Value> extInfo_;
    int builtScreens_ = 0;
};

// The kit's screen; the app decides how it goes away through the close block.
class FeedbackViewController : public UIViewController {
public:
    using CloseBlock = std::function<void(const Ref<FeedbackViewController>& screen)>;

    void setCloseBlock(CloseBlock block) { closeBlock_ = std::move(block); }
    const CloseBlock& closeBlock() const { return closeBlock_; }
    // The screen's close button: runs the close block (nothing without one).
    void close();

    void viewDidLoad() override;

private:
    CloseBlock closeBlock_;
};
