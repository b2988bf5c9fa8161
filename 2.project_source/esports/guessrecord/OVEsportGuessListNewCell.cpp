/*
 * Lays out a ranking row from the parts of its base class, adding a round place badge on the
 * avatar's lower right corner. Layout must run before a medal is set, because setting one also
 * switches the badge made here.
 */
#include "esports/guessrecord/OVEsportGuessListNewCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGuessListNewCell);

OVEsportGuessListNewCell::OVEsportGuessListNewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVEsportRankedPlayerCell(style, std::move(reuseIdentifier)) {}

void OVEsportGuessListNewCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    addBackView(0);

    // The avatar comes first: the badge's constraints below refer to it.
    addAvatar();
    makeConstraints(iconView(), [&](ConstraintMaker& make) {
        make.left().equalTo(backView()).offset(15);
        make.centerY().equalTo(backView());
        make.size().equalTo(CGSize{38, 38});
    });

    auto badge = backColor(textAlign(titleColor(fontSize(New<UILabel>(), 12), "0x333333"), NSTextAlignment::Center),
                           "0xffffff");
    badge->layer()->setCornerRadius(8);
    badge->setClipsToBounds(true);
    addRank(badge);
    makeConstraints(rank(), [&](ConstraintMaker& make) {
        // With its centre 8 points in from both edges, a 16-point badge ends flush with the
        // avatar's corner. The radius of 8 makes it a circle; a longer number widens it equally to
        // both sides.
        make.centerX().equalTo(iconView()->layoutRight()).offset(-8);
        make.centerY().equalTo(iconView()->layoutBottom()).offset(-8);
        make.height().equalTo(16);
        make.width().greaterThanOrEqualTo(16);
    });
    addMedal(CGSize{16, 17});

    addValue(70);
    addName();
    addBottomLine();
}

void OVEsportGuessListNewCell::setRankImageViewWithImage(const Ref<UIImage>& image) {
    OVEsportRankedPlayerCell::setRankImageViewWithImage(image);
    // Set on every call, not just for medals, so a reused cell that showed a medal gets its badge
    // back.
    rank()->setHidden(static_cast<bool>(image));
}
