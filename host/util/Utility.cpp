/*
 * Builds labels, buttons and alerts, checks and converts texts, and cuts images to a path. The
 * class keeps no state of its own: results come from the arguments and from what the platform
 * reports at the time, such as screen size, current date and interfaces. The button factories
 * share the helpers in the unnamed namespace, which settle how missing targets and images are
 * treated. Factories return views that are configured but not yet in a view tree, while the alert
 * functions show theirs before returning.
 */
#include "util/Utility.h"

#include <ifaddrs.h>
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cmath>

#include "6_util/OVImageCanvas.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "foundation/NSCalendar.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSRegularExpression.h"
#include "foundation/StringUtil.h"
#include "network/Reachability.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {
// Shared by the labels that set a font here; the label of customButtonWithLabelPadding sets none
// and keeps its default.
constexpr const char* kLabelFontName = "Heiti TC";

// The pattern has to cover the whole text, so a valid address inside a longer sentence fails even
// where the pattern has no ^ and $. When no expression comes back for the pattern, the answer is
// false.
bool matches(std::string_view pattern, std::string_view text) {
    auto regex = NSRegularExpression::regularExpressionWithPattern(pattern);
    return regex && regex->matchesWhole(text);
}

// Read afresh on each call. A label sized from it keeps the size computed at its creation, even if
// the screen bounds change later.
CGFloat screenWidth() { return UIScreen::mainScreen()->bounds().width(); }

// With an expired target or an empty action the button is still built and shown, but a tap sends
// nothing.
void addAction(const Ref<UIButton>& button, const Utility::Target& target) {
    if (!target.target.expired() && target.action) {
        button->addTarget(target.target, target.action, UIControlEventTouchUpInside);
    }
}

// Normal image for the normal state, the lighted one (else the normal one) for
// highlighted and selected; stretched from the top-left corner or set as
// background images.
void setImages(const Ref<UIButton>& button, const std::string& normalName, const std::string& lightedName,
               bool background) {
    // An empty name gives a null image without a lookup, and a name that finds no image gives null
    // as well, so callers may pass "" for a button without a picture.
    auto prepare = [](const std::string& name) -> Ref<UIImage> {
        auto image = name.empty() ? nullptr : UIImage::imageNamed(name);
        return image ? image->stretchableImageWithLeftCapWidth(0, 0) : nullptr;
    };
    auto normal = background ? UIImage::imageNamed(normalName) : prepare(normalName);
    // The fallback depends on the name, not on the result of loading: a lighted name that is given
    // but finds no image does not bring back the normal one.
    auto lighted = lightedName.empty() ? normal : (background ? UIImage::imageNamed(lightedName) : prepare(lightedName));
    // Highlighted and selected are set separately because a button holds its images per state.
    for (auto [image, state] : {std::pair{normal, UIControlStateNormal}, std::pair{lighted, UIControlStateHighlighted},
                                std::pair{lighted, UIControlStateSelected}}) {
        if (background) {
            button->setBackgroundImage(image, state);
        } else {
            button->setImage(image, state);
        }
    }
}

Ref<UIButton> imageButton(const Utility::Target& target, const std::string& normalImage,
                          const std::string& lightedImage, const CGRect& frame, const std::string& title,
                          std::int64_t tag, bool background) {
    // The type is fixed at creation, so the title has to be looked at before anything else is
    // configured.
    auto button = UIButton::buttonWithType(title.empty() ? UIButtonType::Custom : UIButtonType::System);
    button->setFrame(frame);
    button->setTag(tag);
    button->setTitle(title, UIControlStateNormal);
    addAction(button, target);
    setImages(button, normalImage, lightedImage, background);
    return button;
}

// Pads one-digit values from 0 to 9: 7 gives "07", 12 stays "12".
std::string twoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

// --- Texts ---------------------------------------------------------------------

CGSize Utility::getStringSize(std::string_view text, const Ref<UIFont>& font, CGSize maxSize) {
    const CGRect rect = TextMetrics::boundingRectWithSize(
        text, font, maxSize,
        NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading | NSStringDrawingTruncatesLastVisibleLine);
    // Rounded up because a view cut to a fractional size could lose the edge of the text: 20.3 by
    // 16.1 becomes 21 by 17.
    return {std::ceil(rect.width()), std::ceil(rect.height())};
}

int Utility::CountUnicodeByteNumber(std::string_view text) {
    int count = 0;
    // Counts UTF-16 units, not bytes or characters: "a中" gives 1 + 2 = 3, and an emoji stored as a
    // surrogate pair gives 4.
    for (char16_t unit : str::utf8ToUtf16(text)) count += unit > 128 ? 2 : 1;
    return count;
}

std::string Utility::trim(std::string_view text) { return str::trim(text); }

bool Utility::ValidateEmail(std::string_view text) {
    return matches("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", text);
}

// Digits only: a country prefix, spaces or dashes make the text fail.
bool Utility::ValidateCNMobile(std::string_view text) { return matches("^[1][0-9][0-9]{9}$", text); }

bool Utility::ValidateUserName(std::string_view text) { return matches("^.{6,15}$", text); }

bool Utility::isOpsitiveNumber(std::string_view text) {
    // "10", "1.50" and "0.05" pass; "0", "0.0" and "007" fail. The digits after the point are
    // optional in the second alternative, so "1." passes too.
    return matches("^[1-9]\\d*$|^[1-9]\\d*\\.\\d*|0\\.\\d*[1-9]\\d*$", text);
}

// --- Alerts ----------------------------------------------------------------------

Ref<UIAlertView> Utility::customAlertWithMsg(const std::string& message, Weak<UIAlertViewDelegate> delegate,
                                             float delay) {
    auto alert = New<UIAlertView>("", message, std::move(delegate), "", std::vector<std::string>{});
    alert->show();
    // The block holds a strong reference, so the alert lives until the delay is over even if the
    // caller drops the result. Nothing cancels the block: it also runs when the alert was
    // dismissed earlier.
    DispatchQueue::main()->after(delay, [alert] { alert->dismissWithClickedButtonIndex(0, true); });
    return alert;
}

Ref<UIAlertView> Utility::customAlertWithMsgNoTitle(const std::string& message, Weak<UIAlertViewDelegate> delegate) {
    auto alert = New<UIAlertView>("", message, std::move(delegate), "好的", std::vector<std::string>{});
    alert->show();
    return alert;
}

// --- Buttons and labels ----------------------------------------------------------

Ref<UIButton> Utility::customButtonWithLabel(const Target& target, const std::string& normalImage,
                                             const std::string& lightedImage, const CGRect& buttonFrame,
                                             const CGRect& labelFrame, const std::string& title, float fontSize,
                                             const Ref<UIColor>& textColor, std::int64_t tag, std::int64_t labelTag) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(buttonFrame);
    button->setTag(tag);
    button->setImage(normalImage.empty() ? nullptr : UIImage::imageNamed(normalImage), UIControlStateNormal);
    // There is no fallback to the normal image here, unlike in setImages: an empty lighted name
    // sets null for both states.
    auto lighted = lightedImage.empty() ? nullptr : UIImage::imageNamed(lightedImage);
    button->setImage(lighted, UIControlStateHighlighted);
    button->setImage(lighted, UIControlStateSelected);
    addAction(button, target);
    // The title is shown by this extra label, not by the button's own one, which lets labelFrame
    // place it freely. The frame is in the button's coordinates.
    auto label = New<UILabel>(labelFrame);
    label->setText(title);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::fontWithName(kLabelFontName, fontSize));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(textColor);
    // Only the button is returned, so this tag is the caller's handle for finding the label among
    // its subviews.
    label->setTag(labelTag);
    button->addSubview(label);
    button->titleLabel()->setFont(UIFont::fontWithName(kLabelFontName, fontSize));
    button->setBackgroundColor(UIColor::clearColor());
    return button;
}

Ref<UIButton> Utility::customButton(const Target& target, const std::string& normalImage,
                                    const std::string& lightedImage, const CGRect& frame, const std::string& title,
                                    std::int64_t tag) {
    return imageButton(target, normalImage, lightedImage, frame, title, tag, false);
}

Ref<UIButton> Utility::customButtonNormalBackgroundImage(const Target& target, const std::string& normalImage,
                                                         const std::string& lightedImage, const CGRect& frame,
                                                         const std::string& title, std::int64_t tag) {
    return imageButton(target, normalImage, lightedImage, frame, title, tag, true);
}

Ref<UIButton> Utility::customButtonWithLabelPadding(const Target& target, const std::string& normalImage,
                                                    const std::string& lightedImage, const CGRect& frame,
                                                    const std::string& title, float paddingLeft, std::int64_t tag) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTag(tag);
    // The label is a subview, so its position is relative to the button; the origin of `frame`
    // must not be added.
    auto label = New<UILabel>(CGRect{paddingLeft, 0, frame.width(), frame.height()});
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Left);
    label->setText(title);
    button->addSubview(label);
    addAction(button, target);
    setImages(button, normalImage, lightedImage, false);
    return button;
}

Ref<UILabel> Utility::customLabel(const CGRect& frame, const std::string& title, double fontSize,
                                  const Ref<UIColor>& textColor, const Ref<UIColor>& backgroundColor) {
    auto label = New<UILabel>(frame);
    label->setTextColor(textColor);
    label->setBackgroundColor(backgroundColor);
    label->setText(title);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    // Zero lifts the line limit; the height of the frame still bounds what can be seen.
    label->setNumberOfLines(0);
    label->setFont(UIFont::fontWithName(kLabelFontName, fontSize));
    return label;
}

Ref<UILabel> Utility::getTitleView(const std::string& title) {
    const CGFloat w = screenWidth();
    // Position, width and font scale with the screen width, with equal margins left and right. At
    // width 375 the label starts at 70, is 235 wide and uses size 20; at 750 these become 140, 470
    // and 40.
    auto label = New<UILabel>(CGRect{w * 70 / 375, 0, w - w * 140 / 375, 44});
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::fontWithName(kLabelFontName, w * 20 / 375));
    label->setText(title);
    return label;
}

Ref<UILabel> Utility::getOnlyLeftTitleView(const std::string& title) {
    // Takes over the whole styling and changes only the width, so a change in getTitleView shows
    // up here as well.
    auto label = getTitleView(title);
    CGRect frame = label->frame();
    frame.size.width = 320 - 2 * (screenWidth() * 42 / 375 + 15);
    label->setFrame(frame);
    return label;
}

float Utility::getContentWidth() { return static_cast<float>(screenWidth()); }

float Utility::getContentHeight() {
    // A screen 667 points high leaves 667 - 20 - 44 = 603.
    return static_cast<float>(UIScreen::mainScreen()->bounds().height() - 20 - 44);
}

// --- Dates ---------------------------------------------------------------------

std::string Utility::strFromDate(const NSDate& date) {
    return NSDateFormatter("yyyyMMDDHHmmssSSS").stringFromDate(date);
}

std::optional<std::string> Utility::formatDateToString(const std::string& text, const std::string& fromFormat,
                                                       const std::string& toFormat) {
    // Has to come before parsing, so that an empty text is returned as it is and not reported as a
    // failed parse.
    if (text.empty()) return text;
    // Goes through a date, so each format is applied on its own: "2024-03-05" read with
    // "yyyy-MM-dd" and written with "MM/dd" gives "03/05".
    const auto date = NSStringDateToNSDate(text, fromFormat);
    if (!date) return std::nullopt;
    return NSDateFormatter(toFormat).stringFromDate(*date);
}

std::optional<NSDate> Utility::NSStringDateToNSDate(const std::string& text, const std::string& format) {
    return NSDateFormatter(format).dateFromString(text);
}

std::string Utility::convertDateString(const std::string& text) {
    // The minutes sit at offsets 10 and 11, so at least 12 bytes are needed; shorter texts come
    // back unchanged.
    if (text.size() <= 11) return text;
    auto number = [&](std::size_t from, std::size_t length) { return str::integerValue(text.substr(from, length)); };
    // Reading the parts as numbers drops leading zeros, which is why month and day appear as "3/5"
    // while hour and minute are padded again. Anything after the minutes is ignored.
    const long year = number(0, 4), month = number(4, 2), day = number(6, 2);
    const std::string hour = twoDigits(number(8, 2)), minute = twoDigits(number(10, 2));
    const auto today = NSCalendar::currentCalendar().components(NSDate::now());
    const std::string monthDay = std::to_string(month) + "/" + std::to_string(day) + "||" + hour + ":" + minute;
    // Past this line year and month equal today's, so the day numbers alone decide. With today 5
    // March 2024, "202403040807" gives "昨天||08:07" and "202402280807" gives "2/28||08:07".
    if (year != today.year || month != today.month) return monthDay;
    if (day == today.day) return hour + ":" + minute;
    if (day == today.day - 1) return "昨天||" + hour + ":" + minute;
    if (day == today.day + 1) return "明天||" + hour + ":" + minute;
    return monthDay;
}

std::string Utility::getCurrentDateStringOfBeijing(const NSDate& date, const std::string& format) {
    return NSDateFormatter(format).stringFromDate(date);
}

// --- Network -------------------------------------------------------------------

Value Utility::fetchSSIDInfo() { return Value(); }

std::string Utility::getAddress() {
    ifaddrs* list = nullptr;
    // On failure there is no list to free, so returning straight away leaks nothing.
    if (getifaddrs(&list) != 0) return "error";
    std::string address = "error";
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, so the null test must come first. The family
        // test makes the cast to sockaddr_in below valid.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        if (std::string_view(entry->ifa_name) != "en0") continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        // The loop does not stop at a match: with several IPv4 addresses on the interface, the
        // last one converted is returned.
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) address = text;
    }
    // Entries and their names belong to the list, so it is freed only after the loop; the result
    // is already a copy.
    freeifaddrs(list);
    return address;
}

bool Utility::isNetworkEnabled() { return Reachability::shared()->isReachable(); }

// --- Images ----------------------------------------------------------------------

Ref<UIImage> Utility::maskImage(const Ref<UIImage>& image, const UIBezierPath& path) {
    // A null image gives null, so the result of a failed image lookup can be passed straight in.
    if (!image) return nullptr;
    const CGSize size = image->size();
    return OVImageCanvas::draw(size, UIScreen::mainScreen()->scale(), false, [&](OVImageCanvas& canvas) {
        // The canvas has the image's size in points, so the path must use the same coordinates,
        // with the origin at the image's corner. The image is drawn before the mask is applied.
        canvas.drawImage(*image, {0, 0, size.width, size.height});
        canvas.maskToPath(path);
    });
}

Ref<UIImage> Utility::maskImage(const Ref<UIImage>& image, float widthToHeightRate) {
    if (!image) return nullptr;
    const CGFloat w = image->size().width, h = image->size().height;
    auto path = UIBezierPath::bezierPath();
    path->moveToPoint({0, 0});
    path->addLineToPoint({w, 0});
    // For an image 100 wide and 40 high with rate 0.5, the bottom right corner moves to 100 - 40 ×
    // 0.5 = 80. Rate 0 keeps the full rectangle.
    path->addLineToPoint({w - h * widthToHeightRate, h});
    path->addLineToPoint({0, h});
    path->closePath();
    // Passing the path by reference selects the other overload, which does the drawing.
    return maskImage(image, *path);
}
