#pragma once
// The app's load-more footer: the control's automatic footer with its state
// text in 0x0099ff, 12 pt, and the app's spinning image 100 points left of
// the centre line. The image spins while a page loads and stands still in
// the idle and no-more-data states; it is never hidden.
#include <cstdint>

#include "uikit/RefreshAutoStateFooter.h"

class OVActivityIndicator;

class OVMoreFooter : public RefreshAutoStateFooter {
public:
    static constexpr CGSize kLoadingViewSize{25, 21};
    static constexpr CGFloat kLoadingViewLeftOfCentre = 100;

    static Ref<OVMoreFooter> footerWithRefreshingBlock(RefreshingBlock block) {
        return RefreshAutoStateFooter::footerWithRefreshingBlock<OVMoreFooter>(std::move(block));
    }

    std::int64_t activityIndicatorViewStyle() const { return activityIndicatorViewStyle_; }
    // Discards the loading view (made again on next use) and lays out again.
    void setActivityIndicatorViewStyle(std::int64_t style);
    // Made on first use.
    Ref<OVActivityIndicator> loadingView();

    void setState(RefreshState state) override;

protected:
    void prepare() override;
    void placeSubviews() override;

private:
    std::int64_t activityIndicatorViewStyle_ = 0;
    Ref<OVActivityIndicator> loadingView_;
};
