#pragma once
// The one-time guide of a feature, laid over everything in a window of its
// own above the alert level, which takes every touch while it is shown.
// Type 0 (the guessing home) holds the guessing home's guide of pictures;
// type 1 (a bet's detail) dims the screen except a round window over the
// focus view, with an explanatory picture in the middle. Each type has a
// version: the guide is due while the version recorded under
// "UserGuideUserDefaultsKey" (type name -> version) is lower. Showing it
// records the version at once, so a guide on screen when the app ended is
// not shown again.
#include <cstdint>

#include "base/OVView.h"
#include "core/Value.h"

class UIWindow;

class OVUserGuideView : public OVView {
public:
    static constexpr std::int64_t kGuessHome = 0;
    static constexpr std::int64_t kBetDetail = 1;
    static constexpr const char* kUserGuideUserDefaultsKey = "UserGuideUserDefaultsKey";
    static constexpr const char* kTypeKey = "TypeKey";
    static constexpr const char* kTypeNameKey = "TypeNameKey";
    static constexpr const char* kVersionKey = "VersionKey";
    static constexpr const char* kMebangImage = "guess_detail_mebang@2x";

    // The focus view is the control to highlight (type 1); it may be null.
    OVUserGuideView(std::int64_t type, const Ref<UIView>& focusView);

    // The known types: {"TypeKey", "TypeNameKey", "VersionKey"} each.
    static Value userGuideTypeDataArray();
    static bool shouldShowGuideWithType(std::int64_t type) {
        return shouldShowGuideWithType(type, userGuideTypeDataArray());
    }
    // The same against another table (a raised version).
    static bool shouldShowGuideWithType(std::int64_t type, const Value& table);
    // Records the type's current version; a type outside the table records nothing.
    static void setHadShowGuideWithType(std::int64_t type) { setHadShowGuideWithType(type, userGuideTypeDataArray()); }
    static void setHadShowGuideWithType(std::int64_t type, const Value& table);

    std::int64_t type() const { return type_; }
    const Ref<UIView>& focusView() const { return focusView_; }
    // The window it shows in, while it shows.
    Ref<UIWindow> showWindow() const { return showWindow_.lock(); }
    // The content: the guessing guide (type 0) or the mask.
    const Ref<UIView>& contentView() const { return content_; }

    // Shows the guide when due and records it as shown.
    void show();
    // Removes the guide and its window.
    void hiddenClick();

protected:
    void didInit() override;

private:
    void pinContent(const Ref<UIView>& content);

    std::int64_t type_;
    Ref<UIView> focusView_;
    // Held by the list of shown guides, not by the guide: the window holds
    // the guide, so a guide that held it too would never be freed.
    Weak<UIWindow> showWindow_;
    Ref<UIView> content_;
};
