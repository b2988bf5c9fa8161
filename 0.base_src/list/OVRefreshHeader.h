#pragma once
// The app's pull-to-refresh header: the control's state header, 47 points
// high, with the app's arrow and spinning image left of the state text
// ("下拉刷新", "松开刷新", "正在刷新" in 0x0099ff, 10 pt) and the last-updated
// text along its bottom. The arrow turns while pulling; while refreshing the
// spinning image replaces it and fades out over 0.4 s when refreshing ends.
#include "uikit/RefreshStateHeader.h"

class UIImageView;

class OVRefreshHeader : public RefreshStateHeader {
public:
    static constexpr CGFloat kHeaderHeight = 47;
    static constexpr const char* kRotationAnimationKey = "rotationAnimation";
    static constexpr double kArrowTurnDuration = 0.25;
    static constexpr double kLoadingFadeDuration = 0.4;

    static Ref<OVRefreshHeader> headerWithRefreshingBlock(RefreshingBlock block) {
        return RefreshHeader::headerWithRefreshingBlock<OVRefreshHeader>(std::move(block));
    }

    // Made on first use and added to the header.
    Ref<UIImageView> arrowView();
    Ref<UIImageView> loadingView();
    // Shows the loading image and spins it (only while it is hidden).
    void startLoadingAnimation();
    // Hides it and stops it (only while it is shown).
    void stopLoaingAnimation();

    void setState(RefreshState state) override;

protected:
    void prepare() override;
    void placeSubviews() override;

private:
    Ref<UIImageView> makeImageView(const char* name);

    Weak<UIImageView> arrowView_;
    Weak<UIImageView> loadingView_;
};
