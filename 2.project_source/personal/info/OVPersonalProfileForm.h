#pragma once
// What the two profile pages share: the gender texts, the profile answer
// copied into the cache, the birthday picker preset from "yyyy-MM-dd", the
// signature row and the avatar loaded over http(s) only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "foundation/NSDate.h"

class UIImageView;
class UIViewController;
class UITableViewCell;
class UITextField;
class UITextFieldDelegate;

class OVPersonalProfileForm {
public:
    static constexpr const char* kDateFormat = "yyyy-MM-dd";

    // 0 "保密", 1 "男", any other code "女".
    static std::string genderText(std::int64_t code);
    // Copies "birthday", "username", "photourl", "gender", "sightml",
    // "areaid" and "areaname" of the answer's "data" into the profile cache,
    // in that order; false (nothing copied) when "data" is no object.
    static bool storeProfile(const Value& reply);
    // The date of a "yyyy-MM-dd" text; none for an empty or other text.
    static std::optional<NSDate> birthdayDate(const std::string& text);
    // Sends "1-4" under the HUD "加载信息" on the page's view; a good answer
    // goes into the cache and `loaded` runs, anything else shows "加载失败".
    static void loadProfile(const Ref<UIViewController>& page, std::function<void()> loaded);
    // Opens the date picker (latest date now), preset to the birthday when
    // it parses; `picked` gets the confirmed date as "yyyy-MM-dd".
    static void pickBirthday(const std::string& birthday, std::function<void(const std::string&)> picked);
    // The avatar, with the placeholder "personal_default_profile"; a URL that
    // is not http(s) shows the placeholder only.
    static void loadAvatar(const Ref<UIImageView>& view, const std::string& url);
    // Adds the label "个性签名" and a new field to a signature cell: the
    // field asks `delegate` and reports each editing change to `changed`.
    static Ref<UITextField> buildSignRow(UITableViewCell& cell, double labelLeft, Weak<UITextFieldDelegate> delegate,
                                         std::function<void(UITextField&)> changed);
};
