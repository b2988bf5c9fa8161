#pragma once
// A month calendar: a header with the month ("2026年12月") between a
// previous and a next button, the weekday row (Sunday first) and six weeks of
// day cells, days of the neighbouring months in the placeholder colour. Each
// shown date may carry a picture from the data source. The shown month
// changes by the buttons, by a horizontal swipe or by setCurrentPage; every
// change goes to the delegate.
#include <string>
#include <vector>

#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "uikit/UIView.h"

class CalendarView;
class UIButton;
class UIColor;
class UIImage;
class UIImageView;
class UILabel;

class CalendarViewDataSource {
public:
    virtual ~CalendarViewDataSource() = default;
    virtual Ref<UIImage> calendarImageForDate(CalendarView& /*calendar*/, const NSDate& /*date*/) { return nullptr; }
    virtual std::string calendarSubtitleForDate(CalendarView& /*calendar*/, const NSDate& /*date*/) { return {}; }
};

class CalendarViewDelegate {
public:
    virtual ~CalendarViewDelegate() = default;
    virtual void calendarCurrentPageDidChange(CalendarView& /*calendar*/) {}
    virtual void calendarDidSelectDate(CalendarView& /*calendar*/, const NSDate& /*date*/) {}
};

struct CalendarAppearance {
    CGFloat headerTitleTextSize = 18;
    CGFloat titleTextSize = 13;
    Ref<UIColor> headerTitleColor;
    Ref<UIColor> weekdayTextColor;
    Ref<UIColor> titleDefaultColor;
    Ref<UIColor> titleWeekendColor;
    Ref<UIColor> titlePlaceholderColor;
    Ref<UIColor> titleTodayColor;
};

class CalendarView : public UIView {
public:
    static constexpr CGFloat kHeaderHeight = 40;
    static constexpr CGFloat kWeekdayHeight = 24;
    static constexpr int kWeeks = 6;

    explicit CalendarView(const CGRect& frame = CGRect());

    Ref<CalendarViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(Weak<CalendarViewDataSource> source) { dataSource_ = std::move(source); }
    Ref<CalendarViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<CalendarViewDelegate> delegate) { delegate_ = std::move(delegate); }
    CalendarAppearance& appearance() { return appearance_; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }

    // The first day of the shown month (00:00 in the calendar's zone).
    NSDate currentPage() const { return currentPage_; }
    // Shows the month of `date`; a different month tells the delegate.
    void setCurrentPage(const NSDate& date);
    void showPreviousMonth();
    void showNextMonth();
    // The shown dates, six weeks from the Sunday on or before the 1st.
    std::vector<NSDate> visibleDates() const;
    // Asks the data source again for every shown date.
    void reloadData();
    const NSCalendar& calendar() const { return calendar_; }
    // The picture shown on a date (null when none or not shown).
    Ref<UIImage> imageShownForDate(const NSDate& date) const;

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    struct DayCell {
        Ref<UIView> view;
        Ref<UILabel> label;
        Ref<UIImageView> image;
    };
    NSDate firstDayOfMonth(const NSDate& date) const;
    void rebuild();

    Weak<CalendarViewDataSource> dataSource_;
    Weak<CalendarViewDelegate> delegate_;
    CalendarAppearance appearance_;
    bool allowsSelection_ = true;
    NSCalendar calendar_;
    NSDate currentPage_;
    Ref<UILabel> headerLabel_;
    Ref<UIButton> previousButton_;
    Ref<UIButton> nextButton_;
    std::vector<Ref<UILabel>> weekdayLabels_;
    std::vector<DayCell> cells_;
};
