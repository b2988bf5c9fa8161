/*
 * Assembles a ranking row from the pieces its base class provides. The order matters where one
 * piece is pinned to another: the place to the panel, and the avatar to the place.
 */
#include "esports/betinfo/OVEsportGuessListCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGuessListCell);

OVEsportGuessListCell::OVEsportGuessListCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVEsportRankedPlayerCell(style, std::move(reuseIdentifier)) {}

void OVEsportGuessListCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    // The inset is virtual, so a subclass can narrow the row by overriding it, and the pieces
    // pinned to the panel follow.
    addBackView(backViewInset());

    auto place = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x333333"), NSTextAlignment::Center);
    // Long texts shrink to the 40-point width: "未上榜" at size 14 needs about 42.
    place->setAdjustsFontSizeToFitWidth(true);
    addRank(place);
    makeConstraints(rank(), [&](ConstraintMaker& make) {
        make.left().equalTo(backView()).offset(15);
        make.centerY().equalTo(backView());
        make.width().equalTo(40);
    });
    addMedal(CGSize{33, 35});

    addAvatar();
    makeConstraints(iconView(), [&](ConstraintMaker& make) {
        make.left().equalTo(rank()->layoutRight()).offset(15);
        make.centerY().equalTo(backView());
        make.size().equalTo(CGSize{38, 38});
    });

    addValue(80);
    addName();
    addBottomLine();
}
