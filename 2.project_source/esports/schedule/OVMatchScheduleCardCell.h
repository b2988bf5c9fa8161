#pragma once
// The base of the schedule rows: no selection highlight, a clear background
// around a white card with rounded corners that fills the row less 10 points
// at the top and 5 at each side.
#include "base/OVBaseCell.h"

class UIImageView;

class OVMatchScheduleCardCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    const Ref<UIImageView>& bgImageView() const { return bgImageView_; }
    // The card's frame in the content view.
    CGRect cardFrame() const;
    // Places a picture view at its picture's size with its top-left corner at `origin`.
    static void placeAtImageSize(const Ref<UIImageView>& view, CGPoint origin);

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<UIImageView> bgImageView_;
};
