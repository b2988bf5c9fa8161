#include "99_im/msgcenter/OVChatNoReadBadge.h"

#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVChatNoReadBadge::addSubViewWithAutoLayout() {
    countBack()->setHidden(true);
    const auto& label = countLabel();
    addSubview(label);
    auto self = selfRef<UIView>();
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.center().equalTo(self);
        make.width().greaterThanOrEqualTo(13);
        make.height().equalTo(13);
        make.left().greaterThanOrEqualTo(self->layoutLeft());
        make.right().lessThanOrEqualTo(self->layoutRight());
    });
    makeConstraints(self, [&](ConstraintMaker& make) {
        make.width().greaterThanOrEqualTo(label);
        make.height().greaterThanOrEqualTo(label);
    });
    label->setClipsToBounds(true);
    label->layer()->setCornerRadius(6.5);
    label->setBackgroundColor(UIColor::colorWithRed(249 / 255.0, 84 / 255.0, 54 / 255.0, 1));
    setClipsToBounds(true);
}
