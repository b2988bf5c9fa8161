#pragma once
// A button of an alert controller: a title, a style and a handler run when
// it is pressed.
#include <functional>
#include <string>

#include "core/NSObject.h"

enum class UIAlertActionStyle { Default, Cancel, Destructive };

class UIAlertAction : public NSObject {
public:
    using Handler = std::function<void(UIAlertAction& action)>;

    UIAlertAction(std::string title, UIAlertActionStyle style, Handler handler)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}
    static Ref<UIAlertAction> actionWithTitle(const std::string& title, UIAlertActionStyle style, Handler handler) {
        return New<UIAlertAction>(title, style, std::move(handler));
    }

    const std::string& title() const { return title_; }
    UIAlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Runs the handler (the alert controller calls it once dismissed).
    void perform() {
        if (handler_) handler_(*this);
    }

private:
    std::string title_;
    UIAlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
};
