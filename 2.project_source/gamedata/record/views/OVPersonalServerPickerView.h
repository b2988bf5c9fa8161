#pragma once
// The area picker row of the records page: the shown area's name, centred,
// with a small arrow after it. The owner sets the text and attaches the tap.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVPersonalServerPickerView : public OVView {
public:
    using OVView::OVView;

    const Ref<UILabel>& serverLabel() const { return serverLabel_; }
    const Ref<UIImageView>& arrowImg() const { return arrowImg_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> serverLabel_;
    Ref<UIImageView> arrowImg_;
};
