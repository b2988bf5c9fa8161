#pragma once
// The large section title of the hero detail tabs: an icon, the title and a
// thin black rule running to 5 points before the right edge. Its height comes
// from whoever places it.
#include "base/OVView.h"

class UILabel;

class OVHeroDetailSectionTitleView : public OVView {
public:
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }

protected:
    void didInit() override;

private:
    void createSubView();
    Ref<UILabel> titleLabel_;
};
