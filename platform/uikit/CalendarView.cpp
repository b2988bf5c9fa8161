/*
 * Builds a fixed grid of labels and day cells once and refills it for whichever month is shown. A
 * page change from the arrows, a swipe or a caller goes through setCurrentPage, which reduces the
 * date to the 1st, calls rebuild and then tells the delegate. rebuild writes texts, colours and
 * pictures, while layoutSubviews only sets frames. Both rely on cell i standing for
 * visibleDates()[i].
 */
#include "uikit/CalendarView.h"

#include <cstdio>

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISwipeGestureRecognizer.h"

namespace {

// Index 0 is Sunday, matching visibleDates, which starts each row on weekday 1; reordering the
// titles alone would mislabel the columns.
const char* const kCalendarWeekdayTitles[] = {"日", "一", "二", "三", "四", "五", "六"};

// Zero-padded, so 7 March 2026 gives "calendar-day-2026-03-07". A day of a neighbouring month gets
// its own month in the text, not that of the page.
std::string calendarDayIdentifier(const NSDateComponents& day) {
    char text[40];
    std::snprintf(text, sizeof text, "calendar-day-%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

Ref<UIColor> calendarColorOr(const Ref<UIColor>& color, const Ref<UIColor>& fallback) { return color ? color : fallback; }

}  // namespace

CalendarView::CalendarView(const CGRect& frame) : UIView(frame) {}

// Creation order matters: rebuild at the end writes to the header, the weekday labels and the
// cells, and reads currentPage_. No data source can be reached yet through this view, so a caller
// that sets one, or edits the appearance, needs reloadData to see the effect.
void CalendarView::didInit() {
    UIView::didInit();
    currentPage_ = firstDayOfMonth(NSDate::now());
    headerLabel_ = New<UILabel>();
    headerLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(headerLabel_);

    // The buttons and recognizers belong to this view and keep their handlers, so a strong
    // reference in a handler would form a cycle and the view would not be freed.
    const Weak<CalendarView> weak = weakSelf<CalendarView>();
    const auto makeArrow = [&](const std::string& title, const std::string& label, bool next) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle(title, UIControlStateNormal);
        button->setAccessibilityLabel(label);
        button->addTarget(
            Weak<NSObject>(),
            [weak, next](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) next ? self->showNextMonth() : self->showPreviousMonth();
            },
            UIControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    previousButton_ = makeArrow("‹", "上个月", false);
    nextButton_ = makeArrow("›", "下个月", true);

    for (const char* title : kCalendarWeekdayTitles) {
        auto label = New<UILabel>();
        label->setText(title);
        label->setTextAlignment(NSTextAlignment::Center);
        addSubview(label);
        weekdayLabels_.push_back(label);
    }
    for (int i = 0; i < kWeeks * 7; ++i) {
        DayCell cell{New<UIView>(), New<UILabel>(), New<UIImageView>()};
        cell.label->setTextAlignment(NSTextAlignment::Center);
        // The picture goes in before the label, so the day number is drawn on top of it.
        cell.view->addSubview(cell.image);
        cell.view->addSubview(cell.label);
        addSubview(cell.view);
        cells_.push_back(std::move(cell));
    }
    for (const auto direction : {UISwipeGestureRecognizerDirectionLeft, UISwipeGestureRecognizerDirectionRight}) {
        auto swipe = New<UISwipeGestureRecognizer>([weak, direction](UIGestureRecognizer&) {
            auto self = weak.lock();
            if (!self) return;
            // Swiping left pulls the following month in, as if turning a page forward.
            direction == UISwipeGestureRecognizerDirectionLeft ? self->showNextMonth() : self->showPreviousMonth();
        });
        swipe->setDirection(direction);
        addGestureRecognizer(swipe);
    }
    rebuild();
}

// Copies only year and month, so any time on 19 May becomes the start of 1 May. If the calendar
// cannot build that date, the start of the given day is used instead.
NSDate CalendarView::firstDayOfMonth(const NSDate& date) const {
    auto parts = calendar_.components(date);
    NSDateComponents first;
    first.year = parts.year;
    first.month = parts.month;
    first.day = 1;
    return calendar_.dateFromComponents(first).value_or(calendar_.startOfDayForDate(date));
}

void CalendarView::setCurrentPage(const NSDate& date) {
    const NSDate page = firstDayOfMonth(date);
    // Another date in the month already shown ends here, with no rebuild and no delegate call.
    if (page.timeIntervalSince1970() == currentPage_.timeIntervalSince1970()) return;
    currentPage_ = page;
    rebuild();
    // Called last, so a delegate that reads currentPage or visibleDates gets the new month.
    if (auto delegate = delegate_.lock()) delegate->calendarCurrentPageDidChange(*this);
}

// Month steps start from a 1st, a day that exists in every month, so a step cannot run into a day
// the target month lacks, as one from the 31st could.
void CalendarView::showPreviousMonth() { setCurrentPage(calendar_.dateByAddingMonths(currentPage_, -1)); }

void CalendarView::showNextMonth() { setCurrentPage(calendar_.dateByAddingMonths(currentPage_, 1)); }

std::vector<NSDate> CalendarView::visibleDates() const {
    const auto first = calendar_.components(currentPage_);
    // weekday counts from 1 for Sunday. If the 1st is a Wednesday (4), the grid starts 3 days
    // earlier; if it is a Sunday, it starts on the 1st itself.
    const NSDate start = calendar_.dateByAddingDays(currentPage_, -(first.weekday - 1));
    std::vector<NSDate> dates;
    for (int i = 0; i < kWeeks * 7; ++i) dates.push_back(calendar_.dateByAddingDays(start, i));
    return dates;
}

void CalendarView::reloadData() { rebuild(); }

Ref<UIImage> CalendarView::imageShownForDate(const NSDate& date) const {
    const auto dates = visibleDates();
    // The position in visibleDates picks the cell. The picture is read from the image view, so
    // this returns what the last rebuild put there without asking the data source.
    for (std::size_t i = 0; i < dates.size() && i < cells_.size(); ++i) {
        if (calendar_.isDateInSameDay(dates[i], date)) return cells_[i].image->image();
    }
    return nullptr;
}

// Refills the existing views in place. Each property is written again for every cell, because a
// cell may have held a day with another colour or picture before.
void CalendarView::rebuild() {
    const auto page = calendar_.components(currentPage_);
    headerLabel_->setText(std::to_string(page.year) + "年" + std::to_string(page.month) + "月");
    headerLabel_->setFont(UIFont::systemFontOfSize(appearance_.headerTitleTextSize));
    headerLabel_->setTextColor(calendarColorOr(appearance_.headerTitleColor, UIColor::blackColor()));
    for (const auto& label : weekdayLabels_) {
        label->setFont(UIFont::systemFontOfSize(appearance_.titleTextSize));
        label->setTextColor(calendarColorOr(appearance_.weekdayTextColor, UIColor::blackColor()));
    }
    const auto source = dataSource_.lock();
    const auto dates = visibleDates();
    for (std::size_t i = 0; i < dates.size() && i < cells_.size(); ++i) {
        const auto day = calendar_.components(dates[i]);
        auto& cell = cells_[i];
        cell.label->setText(std::to_string(day.day));
        cell.label->setFont(UIFont::systemFontOfSize(appearance_.titleTextSize));
        Ref<UIColor> color = calendarColorOr(appearance_.titleDefaultColor, UIColor::blackColor());
        // The first match wins: a day outside the page's month keeps the placeholder colour even
        // if it is today, and today's colour beats the weekend one.
        if (day.month != page.month) {
            color = calendarColorOr(appearance_.titlePlaceholderColor, UIColor::lightGrayColor());
        } else if (calendar_.isDateInToday(dates[i])) {
            color = calendarColorOr(appearance_.titleTodayColor, UIColor::redColor());
        } else if (day.weekday == 1 || day.weekday == 7) {
            // Without a weekend colour, Saturdays and Sundays keep the default chosen above.
            color = calendarColorOr(appearance_.titleWeekendColor, color);
        }
        cell.label->setTextColor(color);
        cell.view->setAccessibilityIdentifier(calendarDayIdentifier(day));
        // With no data source the image is set to null, which clears the picture left from the
        // month shown before.
        cell.image->setImage(source ? source->calendarImageForDate(*this, dates[i]) : nullptr);
    }
    setNeedsLayout();
}

void CalendarView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat width = bounds().width();
    headerLabel_->setFrame(CGRect{44, 0, width - 88, kHeaderHeight});
    previousButton_->setFrame(CGRect{0, 0, 44, kHeaderHeight});
    nextButton_->setFrame(CGRect{width - 44, 0, 44, kHeaderHeight});
    const CGFloat column = width / 7;
    for (std::size_t i = 0; i < weekdayLabels_.size(); ++i) {
        weekdayLabels_[i]->setFrame(CGRect{column * static_cast<CGFloat>(i), kHeaderHeight, column, kWeekdayHeight});
    }
    const CGFloat top = kHeaderHeight + kWeekdayHeight;
    // A view shorter than the header and weekday row gives rows of height 0 rather than negative
    // ones.
    const CGFloat row = std::max<CGFloat>(0, (bounds().height() - top) / kWeeks);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // Cells run row by row: cell 16 is in column 2 (16 % 7) of row 2 (16 / 7), both counted
        // from 0.
        const auto x = column * static_cast<CGFloat>(i % 7);
        const auto y = top + row * static_cast<CGFloat>(i / 7);
        cells_[i].view->setFrame(CGRect{x, y, column, row});
        cells_[i].label->setFrame(CGRect{0, 0, column, row});
        // The largest centred square with 2 points to spare on the tighter sides. A 50 by 40 cell
        // gives a side of 36 at (7, 2). In cells under 4 points the side is negative, hence the
        // clamp on the size.
        const CGFloat side = std::min(column, row) - 4;
        cells_[i].image->setFrame(CGRect{(column - side) / 2, (row - side) / 2, std::max<CGFloat>(0, side),
                                         std::max<CGFloat>(0, side)});
    }
}
