#pragma once
// One board tile of the community tab: icon, description and a "new" badge.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVModuleView : public OVView {
public:
    using OVView::OVView;
    Ref<UIImageView> icon() const { return icon_; }
    Ref<UILabel> desc() const { return desc_; }
    Ref<UIImageView> isNew() const { return isNew_; }
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> icon_;
    Ref<UILabel> desc_;
    Ref<UIImageView> isNew_;
};
