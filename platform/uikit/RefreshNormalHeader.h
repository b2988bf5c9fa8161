#pragma once
// The control's plain header: state texts with an arrow that turns while
// pulling and a spinner while refreshing, left of the texts.
#include "uikit/RefreshStateHeader.h"

class UIImageView;
class UIActivityIndicatorView;

class RefreshNormalHeader : public RefreshStateHeader {
public:
    static constexpr const char* kArrowImageName = "refresh_arrow";
    static constexpr double kArrowDuration = 0.25;

    const Ref<UIImageView>& arrowView() const { return arrowView_; }
    const Ref<UIActivityIndicatorView>& loadingView() const { return loadingView_; }

    void setState(RefreshState state) override;

protected:
    void prepare() override;
    void placeSubviews() override;

private:
    Ref<UIImageView> arrowView_;
    Ref<UIActivityIndicatorView> loadingView_;
};
