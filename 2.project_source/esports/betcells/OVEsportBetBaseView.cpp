#include "esports/betcells/OVEsportBetBaseView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVEsportBetBaseView::didInit() {
    UIImageView::didInit();
    setClipsToBounds(true);
    setUserInteractionEnabled(true);
    auto makeTileLabel = [](const char* hex) {
        auto label = New<UILabel>();
        label->setFont(UIFont::systemFontOfSize(12));
        label->setAdjustsFontSizeToFitWidth(true);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(UIColor_HexString::colorWithHexString(hex));
        return label;
    };
    nameLabel_ = makeTileLabel("0x333333");
    scoreLabe_ = makeTileLabel("0xd82a0f");
    separator_ = New<UIView>();
    separator_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x666666"));
    addSubview(nameLabel_);
    addSubview(scoreLabe_);
    addSubview(separator_);
    auto self = selfRef<OVEsportBetBaseView>();
    auto score = scoreLabe_;
    auto line = separator_;
    makeConstraints(score, [&](ConstraintMaker& make) {
        make.right().equalTo(self->layoutRight()).offset(-3);
        make.width().equalTo(30);
        make.top().bottom().equalTo(self);
    });
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.right().equalTo(score->layoutLeft()).offset(-3);
        make.width().equalTo(0.5);
        make.top().equalTo(self->layoutTop()).offset(5);
        make.bottom().equalTo(self->layoutBottom()).offset(-5);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(3);
        make.right().equalTo(line->layoutLeft()).offset(-3);
        make.top().bottom().equalTo(self);
    });
}
