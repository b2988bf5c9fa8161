#pragma once
// A tappable title with a small arrow at its right: the face of a drop-down
// choice. It only reports taps; the host opens the menu under it.
#include <functional>
#include <string>

#include "base/OVView.h"

class NSAttributedString;
class UIImage;
class UIImageView;
class UILabel;

class OVNormalMenuPickerView : public OVView {
public:
    using TapBlock = std::function<void()>;

    explicit OVNormalMenuPickerView(const CGRect& frame = CGRect());

    void setTapBlock(TapBlock block) { tapBlock_ = std::move(block); }
    void setTitle(const std::string& title);
    void setAttributeTitle(const Ref<NSAttributedString>& title);
    void setArrowImage(const Ref<UIImage>& image);

    Ref<UILabel> serverLabel() const { return serverLabel_; }
    Ref<UIImageView> arrowImg() const { return arrowImg_; }

protected:
    void didInit() override;

private:
    TapBlock tapBlock_;
    Ref<UILabel> serverLabel_;
    Ref<UIImageView> arrowImg_;
};
