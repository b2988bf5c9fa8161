#pragma once
// A title of the menu display container: a centred label on a clear
// background that takes taps. Its glyphs can be filled from the left: the
// part `progress` of its width shows the text in `fillColor` (a source-in
// blend over the drawn text, as the renderer draws it), the rest in the
// text colour.
#include "uikit/UILabel.h"

class OVMenuLabel : public UILabel {
public:
    explicit OVMenuLabel(const CGRect& frame = CGRect());

    double progress() const { return progress_; }
    void setProgress(double progress);
    const Ref<UIColor>& fillColor() const { return fillColor_; }
    void setFillColor(const Ref<UIColor>& color);

    // The colour the glyphs show at a fraction (0 to 1) of the label's
    // width from its left edge: the fill colour inside the filled part, the
    // text colour after it.
    Ref<UIColor> glyphColorAtFraction(double fraction) const;

protected:
    void didInit() override;

private:
    double progress_ = 0;
    Ref<UIColor> fillColor_;
};
