/*
 * Builds feedback screens and passes them, or an error, to a completion on the main queue. The
 * screen closes by handing itself to the close block it was given.
 */
#include "device/feedback/FeedbackKit.h"

#include "core/DispatchQueue.h"
#include "core/Value.h"

FeedbackKit::FeedbackKit(std::string appKey)
    : appKey_(std::move(appKey)), extInfo_(std::make_unique<Value>(Value::object())) {}

// Defined here because unique_ptr needs the complete Value type to destroy it, and this file
// includes it.
FeedbackKit::~FeedbackKit() = default;

const Value& FeedbackKit::extInfo() const { return *extInfo_; }

// Anything but an object becomes an empty object, so extInfo() always returns an object.
void FeedbackKit::setExtInfo(const Value& info) { *extInfo_ = info.is_object() ? info : Value::object(); }

void FeedbackKit::makeFeedbackViewController(Completion completion) {
    if (!completion) return;
    Ref<FeedbackViewController> screen;
    Value error;
    if (appKey_.empty()) {
        error = Value{{"msg", "missing app key"}};
    } else {
        screen = New<FeedbackViewController>();
        // Counted when built, before the completion has run.
        ++builtScreens_;
    }
    // The real kit answers after asking its service: never synchronously.
    DispatchQueue::main()->async([completion = std::move(completion), screen, error] { completion(screen, error); });
}

void FeedbackViewController::close() {
    if (closeBlock_) closeBlock_(selfRef<FeedbackViewController>());
}

void FeedbackViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setTitle("意见反馈");
}
