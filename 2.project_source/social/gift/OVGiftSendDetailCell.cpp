/*
 * Lays out one gift record on a white panel and fills it from an order model. didInit builds the
 * labels and the picture once; dispDataWithData then rewrites their contents for whichever order
 * the row shows. The heading has two wordings, chosen by whether a user name is passed in, and the
 * name within it is set in blue.
 */
#include "social/gift/OVGiftSendDetailCell.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetGiftOtherSendOrderDetailModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVPostHelper.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVGiftSendDetailCell::OVGiftSendDetailCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}
OVGiftSendDetailCell::~OVGiftSendDetailCell() = default;

void OVGiftSendDetailCell::didInit() {
    UITableViewCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The cell itself is clear and the white panel stops 5 points short of its bottom, so the
    // screen's background shows through as a gap between rows.
    auto content = contentView();
    auto panel = New<UIView>();
    panel->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(panel);
    makeConstraints(panel, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(content);
        make.bottom().equalTo(-5);
    });
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(18));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(14));
    timeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    giftImageView_ = New<UIImageView>();
    giftLabel_ = New<UILabel>();
    giftLabel_->setFont(UIFont::systemFontOfSize(16));
    giftLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    charmLabel_ = New<UILabel>();
    charmLabel_->setFont(UIFont::systemFontOfSize(16));
    charmLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    for (const auto& view :
         std::initializer_list<Ref<UIView>>{nameLabel_, timeLabel_, giftImageView_, giftLabel_, charmLabel_}) {
        panel->addSubview(view);
    }
    // From the top the rows run: name 10 to 30, time 35 to 50, picture 60 to 120. With a 10 point
    // margin below and the 5 point gap, that fills the row height of 135 which the records screen
    // returns; change these numbers together.
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().left().equalTo(10);
        make.right().equalTo(-10);
        make.height().equalTo(20);
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->layoutBottom()).offset(5);
        make.left().equalTo(10);
        make.right().equalTo(-10);
        make.height().equalTo(15);
    });
    makeConstraints(giftImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(timeLabel_->layoutBottom()).offset(10);
        make.left().equalTo(10);
        make.size().equalTo(CGSize{60, 60});
    });
    // The gift and charm labels are 30 high, one hung from the picture's top and one from its
    // bottom, so together they match its 60 points.
    makeConstraints(giftLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(giftImageView_);
        make.left().equalTo(giftImageView_->layoutRight()).offset(10);
        make.right().equalTo(-10);
        make.height().equalTo(30);
    });
    makeConstraints(charmLabel_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(giftImageView_);
        make.left().right().equalTo(giftLabel_);
        make.height().equalTo(30);
    });
}

// A null order returns before any view is touched, so the row keeps its earlier contents.
void OVGiftSendDetailCell::dispDataWithData(const Ref<OVTweetGiftOtherSendOrderDetailModel>& order,
                                            const std::string& userName, bool /*isClan*/) {
    if (!order) return;
    auto name = New<NSMutableAttributedString>();
    NSTextAttributes blue;
    blue.foregroundColor = UIColor_HexString::colorWithHexString("0x0d94e9");
    NSTextAttributes plain;
    plain.foregroundColor = UIColor_HexString::colorWithHexString("0x333333");
    // With a name the sender comes first, in blue, followed by the plain wording. Without one the
    // plain wording leads and the receiver's name from the order ends the line in blue.
    if (!userName.empty()) {
        name->append(userName, blue);
        name->append(" " + NSBundle_Orvyn::ovLocalizedString("Home_giftToYou"), plain);
    } else {
        name->append(NSBundle_Orvyn::ovLocalizedString("sendTo") + " ", plain);
        name->append(order->recv_name, blue);
    }
    nameLabel_->setAttributedText(name);
    timeLabel_->setText(OVPostHelper::postTimeStringWithTime(static_cast<double>(order->snd_time)));
    UIImageView_WebCache::setImageWithURL(giftImageView_, order->icon, UIImage_Orvyn::ovImageNamed("default_info_img"));
    giftLabel_->setText(::format("%@ +%ld", order->gift_name, order->gift_num));
    // The order's charm is multiplied by the number of gifts, so a charm of 10 with 3 gifts shows
    // +30.
    charmLabel_->setText(
        ::format("%@ +%ld", NSBundle_Orvyn::ovLocalizedString("charmValue"), order->charm * order->gift_num));
}
