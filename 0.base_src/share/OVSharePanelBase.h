#pragma once
// The common frame of the two share panels: the bottom sheet with a row of
// share targets (icons and captions, targets whose app is missing hidden, the
// visible ones closing up from the left), a hair line and a cancel row. It
// keeps what is being shared and the share kind, sets the share client's
// channel tag from the kind, pushes the thread editor for the community
// target, and shows the outcome of a share.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "share/OVShareTargets.h"
#include "widgets/OVBottomSheetView.h"

class NSError;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIViewController;

class OVSharePanelBase : public OVBottomSheetView {
public:
    static constexpr CGFloat kIconSide = 50;
    static constexpr CGFloat kCancelHeight = 40;
    static constexpr const char* kShareFailedText = "分享失败";
    static constexpr const char* kShareSucceededText = "分享成功";
    static constexpr long kCommunityBoardId = 2;

    using Visibility = std::array<bool, OVShareTargets::kTargetCount>;

    OVSharePanelBase(CGFloat panelHeight, Visibility visibility);

    // Stores the five values; an empty content becomes the title; the kind goes back to 0.
    void setShareTitle(const std::string& title, const std::string& content, const std::string& url,
                       const Ref<UIImage>& image, const Ref<UIViewController>& presentedController);

    const std::string& shareTitle() const { return shareTitle_; }
    const std::string& shareContent() const { return shareContent_; }
    const std::string& shareUrl() const { return shareUrl_; }
    const Ref<UIImage>& shareImage() const { return shareImage_; }
    Ref<UIViewController> presentedController() const { return presentedController_.lock(); }
    int shareIdentifierType() const { return shareIdentifierType_; }
    void setShareIdentifierType(int kind) { shareIdentifierType_ = kind; }

    // The share client's channel tag from the current kind.
    void setSocaDataWithIdentifierType();

    const std::vector<Ref<UIImageView>>& shareImgs() const { return shareImgs_; }
    const std::vector<Ref<UILabel>>& shareLabels() const { return shareLabels_; }
    const Ref<UIView>& line() const { return line_; }
    const Ref<UIButton>& cancelBtn() const { return cancelBtn_; }
    const Visibility& visibility() const { return visibility_; }

    // A tap on a target's icon (what the icon's recogniser calls).
    void targetTapped(OVShareTargets::Target target);
    void dismissShareTap() { dismiss(); }
    void dismissShare() { dismiss(); }

    void layoutSubviews() override;

protected:
    void didInit() override;
    // A platform target (not the community one), after the panel closed.
    virtual void shareToTarget(OVShareTargets::Target target) = 0;
    // The picture the thread editor of the community target starts with; none here.
    virtual Ref<UIImage> threadEditorPicture() const { return nullptr; }
    // The community target: the thread editor on board 2, with the picture when given.
    void openThreadEditor(const Ref<UIImage>& attachedPicture);
    // "分享失败" or "分享成功" in the key window.
    static void showShareOutcome(const Ref<NSError>& error);
    // The left gap of the rows: (screen width − 6 × 50) / 6.
    static CGFloat rowGap();
    // The last visible icon of the first row (for rows below it).
    Ref<UIImageView> lastVisibleIcon() const;

private:
    void buildTargets();

    Visibility visibility_;
    std::string shareTitle_;
    std::string shareContent_;
    std::string shareUrl_;
    Ref<UIImage> shareImage_;
    Weak<UIViewController> presentedController_;
    int shareIdentifierType_ = 0;
    std::vector<Ref<UIImageView>> shareImgs_;
    std::vector<Ref<UILabel>> shareLabels_;
    Ref<UIView> line_;
    Ref<UIButton> cancelBtn_;
};
