#include "esports/amateur/OVESportSchoolMatchDetailBottom.h"

#include <cstdio>

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVESportSchoolMatchDetailBottom);

namespace S = OVEsportAmateurStyle;

OVESportSchoolMatchDetailBottom::OVESportSchoolMatchDetailBottom() = default;

void OVESportSchoolMatchDetailBottom::didInit() {
    OVView::didInit();
    addSubViewWithAutoLayout();
}

void OVESportSchoolMatchDetailBottom::addSubViewWithAutoLayout() {
    shadow_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("home_action_shadow"));
    commentView_ = New<UIView>();
    commentView_->setBackgroundColor(UIColor::whiteColor());
    talkIcon_ = New<UIImageView>(S::tinted("home_action_talk", "0x333333"));
    commentLabel_ = S::label("0x333333", 12);
    commentLabel_->setText("0");
    enrollLabel_ = S::label("0xffffff", 14);
    enrollLabel_->setTextAlignment(NSTextAlignment::Center);
    enrollLabel_->setBackgroundColor(S::color("0xb1b1b1"));
    enrollLabel_->setText("未开始");
    enrollLabel_->setUserInteractionEnabled(false);
    addSubview(shadow_);
    addSubview(commentView_);
    commentView_->addSubview(talkIcon_);
    commentView_->addSubview(commentLabel_);
    addSubview(enrollLabel_);
    Weak<OVESportSchoolMatchDetailBottom> weak = weakSelf<OVESportSchoolMatchDetailBottom>();
    commentView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->commentTap();
    }));
    enrollLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->enrollTap();
    }));
    const Ref<UIView> bar = selfRef<UIView>();
    makeConstraints(shadow_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(bar);
        make.bottom().equalTo(bar->layoutTop());
    });
    makeConstraints(enrollLabel_, [&](ConstraintMaker& make) {
        make.right().top().bottom().equalTo(bar);
        make.width().equalTo(100);
    });
    makeConstraints(commentView_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(bar);
        make.right().equalTo(enrollLabel_->layoutLeft());
    });
    makeConstraints(talkIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(commentView_);
    });
    makeConstraints(commentLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(talkIcon_->layoutRight()).offset(5);
        make.centerY().equalTo(commentView_);
        make.right().lessThanOrEqualTo(0);
    });
}

std::string OVESportSchoolMatchDetailBottom::commentNumText(std::int64_t count) {
    if (count < 10000) return std::to_string(count);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f万", static_cast<double>(count) / 10000.0);
    return text;
}

void OVESportSchoolMatchDetailBottom::setCommentNum(std::int64_t count) { commentLabel_->setText(commentNumText(count)); }

void OVESportSchoolMatchDetailBottom::setAction(const std::string& text, const char* hex, bool tappable) {
    enrollLabel_->setText(text);
    enrollLabel_->setBackgroundColor(S::color(hex));
    enrollLabel_->setUserInteractionEnabled(tappable);
}

void OVESportSchoolMatchDetailBottom::setViewWithMatchDetail(const Ref<OVEsportMatchDetailModel>& match,
                                                            bool isHadEnroll) {
    setCommentNum(match ? match->totalComment : 0);
    setAction(enrollLabel_->text(), "0xb1b1b1", false);
    const std::int64_t state = match ? match->state : 0;
    if (state == 0) {
        setAction("未开始", "0xb1b1b1", false);
    } else if (state == 1) {
        if (isHadEnroll) {
            setAction("已报名", "0xb1b1b1", false);
        } else {
            setAction("报名参加", "0xf1840d", true);
        }
    } else if (match && !match->unprofessionalMatch.empty()) {
        setAction("查看赛程", "0xf1840d", true);
    } else {
        setAction("报名结束", "0xb1b1b1", false);
    }
}

void OVESportSchoolMatchDetailBottom::commentTap() {
    if (commentClick) commentClick();
}

void OVESportSchoolMatchDetailBottom::enrollTap() {
    if (enrollLabel_->isUserInteractionEnabled() && enrollClick) enrollClick();
}
