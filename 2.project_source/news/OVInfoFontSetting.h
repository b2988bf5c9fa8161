#pragma once
// The reading font panel: a dimmed cover over the key window with a white
// strip sliding up from the bottom, holding the font-size icon, its label and
// the four font steps. Every step the reader picks is reported at once
// (night flag as given at opening, step index); a tap on the dimmed area
// closes the panel and drops the callback. One shared panel.
#include <cstdint>
#include <functional>

#include "base/OVView.h"

class UIImageView;
class UILabel;
class UISegmentedControl;
class UISwitch;

class OVInfoFontSetting : public OVView {
public:
    using FinishBlock = std::function<void(bool nightType, std::int64_t fontStep)>;
    static constexpr double kStripHeight = 80;
    static constexpr double kAnimationDuration = 0.4;
    static constexpr const char* kFontIconImage = "info_font_icon";

    static Ref<OVInfoFontSetting> sharedInstance();
    static void showWithInitWithNightType(bool nightType, std::int32_t fontType, FinishBlock finish);
    static void showWithFinishSettingBlock(FinishBlock finish);
    static void show();
    static void dismiss();

    explicit OVInfoFontSetting(const CGRect& frame = CGRect());

    const Ref<UIView>& background() const { return background_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UIImageView>& fontImg() const { return fontImg_; }
    const Ref<UILabel>& fontLabel() const { return fontLabel_; }
    const Ref<UISegmentedControl>& fontSegment() const { return fontSegment_; }
    Ref<UISwitch> typeSwich();
    bool nightType() const { return nightType_; }
    std::int32_t fontSizeType() const { return fontSizeType_; }
    const FinishBlock& finishBlock() const { return finishBlock_; }
    void setFinishBlock(FinishBlock block) { finishBlock_ = std::move(block); }
    bool isOpen() const { return open_; }

    void showPanel();
    void dismissPanel();
    void fontSegmentValueChange();
    void dismissSettingTap();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIView> background_;
    Ref<UIView> contentView_;
    Ref<UIImageView> fontImg_;
    Ref<UILabel> fontLabel_;
    Ref<UISegmentedControl> fontSegment_;
    Ref<UISwitch> typeSwich_;
    bool nightType_ = false;
    std::int32_t fontSizeType_ = 0;
    FinishBlock finishBlock_;
    bool open_ = false;
};
