#pragma once
// The daily sign-in page inside the popup: the month calendar with the
// signed days ticked, the "今日签到" button, the month query ("12-2") and
// the sign-in ("12-1"). Each month is asked for once; the current month
// again after every successful sign-in.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/OVBaseViewController.h"
#include "core/ValueFwd.h"
#include "uikit/CalendarView.h"

class UIButton;

class OVPersonalSignViewController : public OVBaseViewController,
                                     public CalendarViewDataSource,
                                     public CalendarViewDelegate {
public:
    static constexpr const char* kCheckmarkImage = "personal_alreadly_checkmark";

    ~OVPersonalSignViewController() override;

    // Called after a successful sign-in, or when today is signed already.
    std::function<void()> signSuccessBlock;

    void viewDidLoad() override;
    const Ref<CalendarView>& calendar();
    const Ref<UIButton>& signbtn();
    // Month "yyyy-MM" → signed-day mask (bit d-1 for day d).
    const std::map<std::string, std::uint64_t>& signInfoDic() const { return signInfoDic_; }

    void querySignInfo(const NSDate& date);
    void clickSignBtn();

    // Whether the mask of the date's month ticks that day.
    bool isSignedDate(const NSDate& date) const;
    // Reads a "12-2" answer; false when it carries no month.
    bool takeSignInfo(const Value& answer);

    Ref<UIImage> calendarImageForDate(CalendarView& calendar, const NSDate& date) override;
    void calendarCurrentPageDidChange(CalendarView& calendar) override;

private:
    void handleSignAnswer(const Value* answer);

    Ref<CalendarView> calendar_;
    Ref<UIButton> signbtn_;
    std::map<std::string, std::uint64_t> signInfoDic_;
};
