#pragma once
// The host app's toolbox: text measuring and validation, alert, button and
// label factories, title views, date texts, network facts and image masks.
// Class operations only; views and alerts belong on the main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "foundation/NSDate.h"
#include "uikit/Geometry.h"
#include "uikit/UIControl.h"

class UIAlertView;
class UIAlertViewDelegate;
class UIBezierPath;
class UIButton;
class UIColor;
class UIFont;
class UIImage;
class UILabel;

class Utility {
public:
    // --- Texts ---
    // The bounding size of the word-wrapped text (rounded up to whole points).
    static CGSize getStringSize(std::string_view text, const Ref<UIFont>& font, CGSize maxSize);
    // 2 for each UTF-16 unit above 128, 1 for the others.
    static int CountUnicodeByteNumber(std::string_view text);
    static std::string trim(std::string_view text);
    static bool ValidateEmail(std::string_view text);
    // 11 digits beginning with 1.
    static bool ValidateCNMobile(std::string_view text);
    // 6 to 15 characters.
    static bool ValidateUserName(std::string_view text);
    // A positive number: an integer without leading zero, such an integer
    // with a decimal part, or a positive decimal below 1.
    static bool isOpsitiveNumber(std::string_view text);

    // --- Alerts ---
    // Shows an alert without title or buttons and dismisses it after `delay`
    // seconds (on the main queue) as if button 0 were pressed. The platform's
    // alert has no tag: the delegate tells alerts apart by the object.
    static Ref<UIAlertView> customAlertWithMsg(const std::string& message, Weak<UIAlertViewDelegate> delegate,
                                               float delay);
    // Shows an alert without title and the one button "好的".
    static Ref<UIAlertView> customAlertWithMsgNoTitle(const std::string& message,
                                                      Weak<UIAlertViewDelegate> delegate);

    // --- Buttons and labels ---
    // A target and an action (both needed for the action to be added).
    struct Target {
        Weak<NSObject> target;
        UIControl::Action action;
    };
    // A custom button with a centred label inside (font "Heiti TC"); the
    // lighted image serves the highlighted and selected states.
    static Ref<UIButton> customButtonWithLabel(const Target& target, const std::string& normalImage,
                                               const std::string& lightedImage, const CGRect& buttonFrame,
                                               const CGRect& labelFrame, const std::string& title, float fontSize,
                                               const Ref<UIColor>& textColor, std::int64_t tag,
                                               std::int64_t labelTag);
    // A custom button (a system one when a title is given) with images
    // stretched from their top-left corner; the lighted image falls back to
    // the normal one.
    static Ref<UIButton> customButton(const Target& target, const std::string& normalImage,
                                      const std::string& lightedImage, const CGRect& frame, const std::string& title,
                                      std::int64_t tag);
    // The same with the images as (unstretched) background images.
    static Ref<UIButton> customButtonNormalBackgroundImage(const Target& target, const std::string& normalImage,
                                                           const std::string& lightedImage, const CGRect& frame,
                                                           const std::string& title, std::int64_t tag);
    // A custom button with a white, left-aligned label inset by `paddingLeft`.
    static Ref<UIButton> customButtonWithLabelPadding(const Target& target, const std::string& normalImage,
                                                      const std::string& lightedImage, const CGRect& frame,
                                                      const std::string& title, float paddingLeft, std::int64_t tag);
    // A left-aligned label wrapping by character over any number of lines.
    static Ref<UILabel> customLabel(const CGRect& frame, const std::string& title, double fontSize,
                                    const Ref<UIColor>& textColor, const Ref<UIColor>& backgroundColor);
    // A white navigation title label sized from the screen width.
    static Ref<UILabel> getTitleView(const std::string& title);
    static Ref<UILabel> getOnlyLeftTitleView(const std::string& title);
    static float getContentWidth();
    // The screen height less the status and navigation bars.
    static float getContentHeight();

    // --- Dates ---
    // "yyyyMMDDHHmmssSSS" (DD: the day of the year).
    static std::string strFromDate(const NSDate& date);
    // Empty text unchanged; none when the text does not parse.
    static std::optional<std::string> formatDateToString(const std::string& text, const std::string& fromFormat,
                                                         const std::string& toFormat);
    static std::optional<NSDate> NSStringDateToNSDate(const std::string& text, const std::string& format);
    // "yyyyMMddHHmm…" → "08:07" today, "昨天||08:07", "明天||08:07", else "3/5||08:07".
    static std::string convertDateString(const std::string& text);
    // The date in the device's current time zone.
    static std::string getCurrentDateStringOfBeijing(const NSDate& date, const std::string& format);

    // --- Network ---
    // The stand-in device has no Wi-Fi information: always none.
    static Value fetchSSIDInfo();
    // The IPv4 address of the interface "en0"; "error" when there is none.
    static std::string getAddress();
    static bool isNetworkEnabled();

    // --- Images ---
    // The image drawn at the origin clipped by the path, at the screen's scale.
    static Ref<UIImage> maskImage(const Ref<UIImage>& image, const UIBezierPath& path);
    // Clipped so that the right edge slants inwards by height × rate at the bottom.
    static Ref<UIImage> maskImage(const Ref<UIImage>& image, float widthToHeightRate);
};
