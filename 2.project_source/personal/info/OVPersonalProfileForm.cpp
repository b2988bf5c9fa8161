/*
 * Stateless helpers that stand between the server's profile answer, the shared cache and the
 * profile rows. loadProfile checks an answer, lets storeProfile copy it into the cache and only
 * then tells the page, which reads the values back from there. The birthday helpers use one date
 * format in both directions, so a picked date can be parsed again later.
 */
#include "personal/info/OVPersonalProfileForm.h"

#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiClient.h"
#include "community/OVPersonalInfosCache.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "personal/name/OVPersonalReply.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIViewController.h"
#include "widgets/OVDatePickerView.h"

std::string OVPersonalProfileForm::genderText(std::int64_t code) {
    if (code == 0) return "保密";
    return code == 1 ? "男" : "女";
}

bool OVPersonalProfileForm::storeProfile(const Value& reply) {
    const Value* data = objectForKey(reply, "data");
    if (!data || !data->is_object()) return false;
    auto cache = OVPersonalInfosCache::instance();
    // Tells a missing key from an empty value: a missing one passes nullopt to the setter, so the
    // field is still set and does not keep the previous profile's text by omission.
    auto text = [&](const char* key) -> std::optional<std::string> {
        const Value* value = objectForKey(*data, key);
        if (!value) return std::nullopt;
        return stringValue(value);
    };
    cache->setBirthday(text("birthday"));
    cache->setUserName(text("username"));
    cache->setPhotoUrl(text("photourl"));
    cache->setGender(integerForKey(*data, "gender"));
    cache->setSignText(text("sightml"));
    cache->setAreaid(integerForKey(*data, "areaid"));
    cache->setAreaname(text("areaname"));
    return true;
}

// Parses the text, formats the date again and accepts it only if both texts are equal. "1990-1-5"
// may parse, but comes back as "1990-01-05" and is turned down.
std::optional<NSDate> OVPersonalProfileForm::birthdayDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    NSDateFormatter formatter(kDateFormat);
    auto date = formatter.dateFromString(text);
    if (!date) return std::nullopt;
    // A lenient read ("1990-1-5") is no "yyyy-MM-dd" text.
    if (formatter.stringFromDate(*date) != text) return std::nullopt;
    return date;
}

void OVPersonalProfileForm::pickBirthday(const std::string& birthday, std::function<void(const std::string&)> picked) {
    auto picker = New<OVDatePickerView>();
    // Without a valid birthday the picker keeps its own starting date.
    if (auto date = birthdayDate(birthday)) picker->setDate(*date);
    // Changes while scrolling and a cancel are ignored on purpose; only the confirmed date reaches
    // `picked`.
    picker->showWithValueChangeBlock([](const NSDate&) {},
                                     [picked = std::move(picked)](const NSDate& date) {
                                         if (picked) picked(NSDateFormatter(kDateFormat).stringFromDate(date));
                                     },
                                     [] {});
}

void OVPersonalProfileForm::loadAvatar(const Ref<UIImageView>& view, const std::string& url) {
    const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    const std::string lower = str::lowercase(url);
    const bool web = str::hasPrefix(lower, "http://") || str::hasPrefix(lower, "https://");
    UIImageView_WebCache::setImageWithURL(view, web ? url : std::string(), placeholder);
}

Ref<UITextField> OVPersonalProfileForm::buildSignRow(UITableViewCell& cell, double labelLeft,
                                                    Weak<UITextFieldDelegate> delegate,
                                                    std::function<void(UITextField&)> changed) {
    const auto& content = cell.contentView();
    auto field = New<UITextField>();
    field->setDelegate(std::move(delegate));
    // The field stores `changed` for its whole life, so a callback that held the page strongly
    // would keep both alive. The cast below holds because the handler is registered on this text
    // field only.
    field->addTarget(
        Weak<NSObject>(), [changed = std::move(changed)](UIControl& control, UIEvent*) {
            if (changed) changed(static_cast<UITextField&>(control));
        },
        UIControlEventEditingChanged);
    auto label = New<UILabel>();
    label->setText("个性签名");
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(UIColor::blackColor());
    content->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(labelLeft);
        make.top().equalTo(content).offset(10);
    });
    field->setFont(UIFont::systemFontOfSize(13));
    field->setTextColor(UIColor::blackColor());
    field->setAccessibilityLabel("个性签名");
    field->setAccessibilityIdentifier("personalSign");
    content->addSubview(field);
    // The label must already be in the content view, as the field hangs from its bottom edge. The
    // fixed parts take 10 + 10 + 40 = 60 points, which leaves 20 for the label in an 80-point row.
    makeConstraints(field, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.top().equalTo(label->layoutBottom()).offset(10);
        make.height().equalTo(40);
    });
    return field;
}

void OVPersonalProfileForm::loadProfile(const Ref<UIViewController>& page, std::function<void()> loaded) {
    ProgressHUD_OVAdd::showMessag("加载信息", page->view());
    Weak<UIViewController> weak = page;
    // Shared by a transport error and by an answer that is rejected or has no usable data. The
    // progress HUD is hidden first, because hiding all HUDs afterwards would remove the error
    // message too.
    auto failed = [weak] {
        auto shown = weak.lock();
        if (!shown) return;
        ProgressHUD::hideAllHUDsForView(shown->view(), true);
        ProgressHUD_OVAdd::showError("加载失败", shown->view());
    };
    OVPostApiClient::getPersonalInfoWithBlockSuccess(
        [weak, loaded, failed](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto shown = weak.lock();
            // With the page gone the answer is dropped whole: the cache is not updated and
            // `loaded` does not run.
            if (!shown) return;
            const Value raw = OVPersonalReply::rawOf(reply);
            // The status is tested first, so a rejected answer never reaches the cache.
            if (!OVPersonalReply::succeeded(raw) || !storeProfile(raw)) {
                failed();
                return;
            }
            ProgressHUD::hideAllHUDsForView(shown->view(), true);
            if (loaded) loaded();
        },
        [failed](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { failed(); });
}
