#pragma once
// The app's rich-text label: links by default, or phone numbers alone by
// the app's mobile-number pattern; an optional tap block, and an optional
// copy menu on a long press (with delete while a delete block is set).
#include <functional>
#include <optional>

#include "uikit/AttributedLabel.h"
#include "uikit/UIMenuController.h"

class UIColor;

class OVAttributedLabel : public AttributedLabel, public UIMenuActionResponder {
public:
    using LabelBlock = std::function<void(OVAttributedLabel&)>;

    static constexpr const char* kPhonePattern = R"(1+[3578]+\d{9})";

    explicit OVAttributedLabel(const CGRect& frame = CGRect());
    ~OVAttributedLabel() override;

    // The phone-number bit alone gives phone numbers by the pattern; anything
    // else gives links alone.
    void setEnabledTextCheckingTypes(std::uint64_t types) override;
    void setDataDetectorTypes(std::uint64_t types) { setEnabledTextCheckingTypes(types); }

    bool isSelectedForMenu() const { return isSelectedForMenu_; }
    const Ref<UIColor>& copyingColor() const { return copyingColor_; }
    void addTapBlock(LabelBlock block);
    void addDeleteBlock(LabelBlock block) { deleteBlock_ = std::move(block); }
    void addLongPressForCopy();
    void addLongPressForCopyWithBGColor(const Ref<UIColor>& color);

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override;
    void performMenuAction(const std::string& action) override;

private:
    void showCopyMenu();
    void menuWillHide();

    bool isSelectedForMenu_ = false;
    LabelBlock tapBlock_;
    LabelBlock deleteBlock_;
    Ref<UIColor> copyingColor_;
};
