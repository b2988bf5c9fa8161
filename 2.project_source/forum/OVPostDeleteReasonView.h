#pragma once
// The moderator's delete panel: a grey sheet at the bottom of a dimmed
// screen with five reasons and a delete button. A tap on the dimmed area
// hides it; the chosen reason stays chosen the next time it opens.
#include <functional>
#include <string>
#include <vector>

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"

class OVPostReportView;
class UIButton;
class UILabel;

class OVPostDeleteReasonView : public UIView, public UIGestureRecognizerDelegate {
public:
    static constexpr CGFloat kDeletePanelHeight = 200;

    using UIView::UIView;

    const std::vector<std::string>& reasons() const { return reasons_; }
    Ref<OVPostReportView> reportView() const { return reportView_; }
    Ref<UIView> backgroundPanel() const { return backgroundPanel_; }
    Ref<UIButton> deleteButton() const { return deleteButton_; }
    std::function<void(const std::string& reason)> deleteClickBlock;

    void hide();
    void deleteClick();

    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, CGPoint windowPoint) override;
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::vector<std::string> reasons_{"广告/SPAM", "恶意灌水", "违规内容", "文不对题", "重复发帖"};
    Ref<OVPostReportView> reportView_;
    Ref<UIView> backgroundPanel_;
    Ref<UILabel> titleLabel_;
    Ref<UIButton> deleteButton_;
};
