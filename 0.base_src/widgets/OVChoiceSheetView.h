#pragma once
// A bottom sheet of stacked choices separated by thin lines, with a separate
// "取消" button at the bottom of a clear panel (the veil shows through the
// gap). A choice reports its code through the confirm block, "取消" runs the
// cancel block, a tap on the veil only closes; each path closes the sheet and
// runs at most one block.
#include <functional>
#include <string>
#include <vector>

#include "widgets/OVBottomSheetView.h"

class UIButton;

class OVChoiceSheetView : public OVBottomSheetView {
public:
    using CancelBlock = std::function<void()>;
    using ConfirmBlock = std::function<void(std::int64_t code)>;

    struct Choice {
        std::string title;
        std::int64_t code;
    };
    static constexpr CGFloat kRowHeight = 44;
    static constexpr CGFloat kLineHeight = 0.5;
    static constexpr CGFloat kCancelGap = 15;

    explicit OVChoiceSheetView(std::vector<Choice> choices);

    void showWithCancelBlock(CancelBlock cancel, ConfirmBlock confirm);
    void setCancelBlock(CancelBlock block) { cancel_ = std::move(block); }
    void setConfirmBlock(ConfirmBlock block) { confirm_ = std::move(block); }

    // The choice buttons in order, and "取消".
    const std::vector<Ref<UIButton>>& choiceButtons() const { return buttons_; }
    Ref<UIButton> buttoncancel() const { return cancelButton_; }

    void choose(std::size_t index);
    void cancelAction();

protected:
    void didInit() override;

private:
    static CGFloat panelHeightFor(std::size_t count);

    std::vector<Choice> choices_;
    std::vector<Ref<UIButton>> buttons_;
    Ref<UIButton> cancelButton_;
    CancelBlock cancel_;
    ConfirmBlock confirm_;
};
