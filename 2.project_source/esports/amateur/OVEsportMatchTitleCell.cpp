/*
 * Lays out a section heading from a label, an arrow picture and a bottom rule, and sets no title
 * itself. The owner fills the label through titleLabel() once setupLayout has created it.
 */
#include "esports/amateur/OVEsportMatchTitleCell.h"

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchTitleCell);

namespace S = OVEsportAmateurStyle;

void OVEsportMatchTitleCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    titleLabel_ = S::label("0x000000", 16);
    arrowImageView_ = New<UIImageView>(S::detailArrow());
    divider_ = S::line("0xe2e2e2");
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(arrowImageView_);
    contentView()->addSubview(divider_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(contentView());
        // Ends a long title 30 from the edge. The arrow sits 10 from the edge, which leaves 20
        // points for its picture and the gap before it.
        make.right().lessThanOrEqualTo(-30);
    });
    makeConstraints(arrowImageView_, [&](ConstraintMaker& make) {
        make.right().equalTo(-10);
        make.centerY().equalTo(contentView());
    });
    makeConstraints(divider_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(contentView());
        make.height().equalTo(0.5);
    });
}
