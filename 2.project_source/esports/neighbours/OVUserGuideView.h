#pragma once
// The one-time guide of a screen (type 0 the guessing home, 1 the bet
// detail), in its least form until discovery is built: a dimmed full-screen
// layer over the key window with a line of text (the guess home shows its
// own guide of pictures there); a tap anywhere removes it.
// Showing it records its version as shown in the user defaults.
#include <cstdint>

#include "base/OVView.h"

class UILabel;

class OVUserGuideView : public OVView {
public:
    static constexpr std::int64_t kGuessHome = 0;
    static constexpr std::int64_t kBetDetail = 1;
    // The version of each guide; a guide shows again when it grows.
    static constexpr std::int64_t kGuideVersion = 1;
    static constexpr const char* kShownVersionsKey = "OVUserGuideShownVersions";

    OVUserGuideView(std::int64_t type, Ref<UIView> focusView);

    // True while the guide of the type has not been shown in its version.
    static bool shouldShowGuideWithType(std::int64_t type);

    std::int64_t type() const { return type_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    void show();
    void dismiss();

protected:
    void didInit() override;

private:
    std::int64_t type_;
    Weak<UIView> focusView_;
    Ref<UILabel> tipLabel_;
};
