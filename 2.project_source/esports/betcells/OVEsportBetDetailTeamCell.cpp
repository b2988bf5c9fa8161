#include "esports/betcells/OVEsportBetDetailTeamCell.h"

#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportBetDetailTeamCell);

void OVEsportBetDetailTeamCell::setupLayout() {
    OVEsportBetDetailTeamHeaderCell::setupLayout();
    if (label2()->superview()) label2()->removeFromSuperview();
    const auto back = backView();
    const auto rate = label3();
    remakeConstraints(label1(), [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(back);
        make.left().equalTo(back->layoutLeft()).offset(10);
        make.right().equalTo(rate->layoutLeft()).offset(-5);
    });
}
