/*
 * Records what a text field asks its delegate and which notifications are posted, as short strings
 * in an event log. Both classes write through the log handle they are given, so with one log for
 * both, a test can check the order of delegate calls and notifications together.
 */
#pragma once
// Shared pieces of the text input tests: a delegate that logs what it is
// asked and answers as told, and a recorder of notifications by name.
#include <map>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "uikit/UITextField.h"

class LoggingFieldDelegate : public NSObject, public UITextFieldDelegate {
public:
    explicit LoggingFieldDelegate(EventLog log) : log_(std::move(log)) {}
    // Every question is answered yes until a test clears its flag. The flags are read at each
    // call, so they can change midway.
    bool allowBegin = true, allowEnd = true, allowChange = true, allowClear = true, allowReturn = true;

    bool textFieldShouldBeginEditing(UITextField&) override { return record("shouldBegin", allowBegin); }
    void textFieldDidBeginEditing(UITextField&) override { log_->push_back("didBegin"); }
    bool textFieldShouldEndEditing(UITextField&) override { return record("shouldEnd", allowEnd); }
    void textFieldDidEndEditing(UITextField&) override { log_->push_back("didEnd"); }
    // Typing "a" at position 3 with nothing selected is logged as shouldChange(3,0,"a").
    bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange range, const std::string& text) override {
        log_->push_back("shouldChange(" + std::to_string(range.location) + "," + std::to_string(range.length) +
                        ",\"" + text + "\")");
        return allowChange;
    }
    bool textFieldShouldClear(UITextField&) override { return record("shouldClear", allowClear); }
    bool textFieldShouldReturn(UITextField&) override { return record("shouldReturn", allowReturn); }

private:
    // Logs before answering, so a refused question appears in the log too.
    bool record(const std::string& what, bool answer) {
        log_->push_back(what);
        return answer;
    }
    EventLog log_;
};

// Logs each observed notification's name (short: the "UI" prefix and
// "Notification" suffix dropped) with its user info.
class NotificationRecorder {
public:
    NotificationRecorder(EventLog log, const std::vector<std::string>& names) : log_(std::move(log)) {
        for (const auto& name : names) {
            // The callback keeps a pointer to this recorder, so the recorder must stay at its
            // address while registered; the destructor ends the registration.
            NSNotificationCenter::defaultCenter().addObserver(this, name, [this](const NSNotification& n) {
                std::string shortName = n.name();
                // UITextFieldTextDidChangeNotification becomes TextFieldTextDidChange. A name
                // without the prefix or suffix keeps that end as it is.
                if (shortName.rfind("UI", 0) == 0) shortName = shortName.substr(2);
                auto pos = shortName.rfind("Notification");
                if (pos != std::string::npos) shortName = shortName.substr(0, pos);
                log_->push_back(shortName);
                // An empty Value stands in when there is no user info, so userInfos has one entry
                // per notification, in order of arrival.
                userInfos.push_back(n.hasUserInfo() ? n.userInfo() : Value());
            });
        }
    }
    ~NotificationRecorder() { NSNotificationCenter::defaultCenter().removeObserver(this); }
    std::vector<Value> userInfos;

private:
    EventLog log_;
};
