/*
 * Lays out one bar of a list and turns its model into texts. Views are created on first use,
 * placed by setupLayout and filled by setNetBar, which takes the fee and distance texts from
 * static helpers that need no cell. The distance also depends on the shared location tool, so it
 * reflects the device's state at the moment the bar is set. Reused cells get every view rewritten
 * when a new bar arrives.
 */
#include "esports/discovery/OVNetBarCell.h"

#include "6_util/OVLocateTool.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/location/CLLocation.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "foundation/StringFormat.h"
#include "foundation/ValueAccess.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {
// The text labels of the cell share this setup and differ only in font size and colour.
Ref<UILabel> netBarCellLabel(double size, const char* colour) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(colour));
    return label;
}
}  // namespace

void OVNetBarCell::didInit() {
    OVBaseCell::didInit();
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

const Ref<UIImageView>& OVNetBarCell::barImageView() {
    if (!barImageView_) barImageView_ = New<UIImageView>();
    return barImageView_;
}

const Ref<UILabel>& OVNetBarCell::barNameLabel() {
    if (!barNameLabel_) barNameLabel_ = netBarCellLabel(16, "000000");
    return barNameLabel_;
}

const Ref<UILabel>& OVNetBarCell::barPriceLabel() {
    if (!barPriceLabel_) barPriceLabel_ = netBarCellLabel(15, "da3c3c");
    return barPriceLabel_;
}

const Ref<UIImageView>& OVNetBarCell::barLocationView() {
    if (!barLocationView_) barLocationView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("icon_not_locationed"));
    return barLocationView_;
}

const Ref<UILabel>& OVNetBarCell::barLocateLabel() {
    if (!barLocateLabel_) barLocateLabel_ = netBarCellLabel(12, "666666");
    return barLocateLabel_;
}

const Ref<UILabel>& OVNetBarCell::distanceLabel() {
    if (!distanceLabel_) distanceLabel_ = netBarCellLabel(12, "666666");
    return distanceLabel_;
}

const Ref<UIImageView>& OVNetBarCell::matchTipView() {
    if (!matchTipView_) matchTipView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("esport_netBar_have_match"));
    return matchTipView_;
}

void OVNetBarCell::setupLayout() {
    const auto& content = contentView();
    // Listing the getters here creates all the views, so the constraints below can use the fields
    // directly. A view added to the cell must join this list before it is constrained.
    for (const Ref<UIView>& sub :
         std::initializer_list<Ref<UIView>>{barImageView(), barNameLabel(), barPriceLabel(), barLocationView(),
                                            barLocateLabel(), distanceLabel(), matchTipView()}) {
        content->addSubview(sub);
    }
    // The picture ends at 12.5 + 60 = 72.5, which leaves the same 12.5 points below it in the 85
    // point row.
    makeConstraints(barImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(12.5);
        make.leading().equalTo(content).offset(13.5);
        make.size().equalTo(CGSize{80, 60});
    });
    makeConstraints(barNameLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(barImageView_->layoutTrailing()).offset(10);
        make.top().equalTo(barImageView_);
    });
    makeConstraints(barPriceLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(barNameLabel_->layoutBottom()).offset(5);
        make.leading().equalTo(barNameLabel_);
    });
    // The icon and the address label refer to each other, but on different axes: the icon takes
    // its vertical centre from the label, and the label takes its leading edge from the icon. The
    // icon has no size constraint, so its picture sets the size.
    makeConstraints(barLocationView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(barLocateLabel_);
        make.leading().equalTo(barNameLabel_);
    });
    makeConstraints(barLocateLabel_, [&](ConstraintMaker& make) {
        // An image view's baseline is its bottom.
        make.lastBaseline().equalTo(barImageView_->layoutBottom());
        make.leading().equalTo(barLocationView_->layoutTrailing());
        // Caps a long address so that the distance after it still has room: on a screen 375 points
        // wide the address gets at most 185.
        make.width().lessThanOrEqualTo(UIScreen::mainScreen()->bounds().width() - 190);
    });
    // Starts where the address ends, so a short address pulls the distance towards it.
    makeConstraints(distanceLabel_, [&](ConstraintMaker& make) {
        make.lastBaseline().equalTo(barLocateLabel_);
        make.leading().equalTo(barLocateLabel_->layoutTrailing());
    });
    makeConstraints(matchTipView_, [&](ConstraintMaker& make) {
        make.trailing().equalTo(content);
        make.top().equalTo(barImageView_);
        make.size().equalTo(CGSize{58, 17.5});
    });
}

std::string OVNetBarCell::distanceTextWithMetres(double metres) {
    // The comparison is strict: exactly 100000 metres still gives "/距离100.0km", while 100001 gives
    // "/ 100km以外". 1500 metres gives "/距离1.5km", and 40 metres rounds to "/距离0.0km".
    if (metres > kNearDistanceLimit) return "/ 100km以外";
    return format("/距离%.1fkm", metres / 1000);
}

std::string OVNetBarCell::feeTextOfBar(const OVEsportNetBarModel& bar) {
    // Only the highest fee decides whether there is a text; the lowest is not looked at. Fees of 3
    // and 5 give "3 - 5元/小时".
    if (bar.maxFee == 0) return "";
    return format("%zd - %zd元/小时", bar.minFee, bar.maxFee);
}

std::string OVNetBarCell::distanceTextOfBar(const OVEsportNetBarModel& bar) {
    auto tool = OVLocateTool::instance();
    // Both checks come before the location is used below, where a missing fix would be a null
    // dereference.
    if (!tool->isCanLocation() || !tool->location()) return "";
    const auto [latitude, longitude] = positionOfBar(bar);
    // A bar without a usable position is measured from 0, 0, so it reads "/ 100km以外" unless the
    // device is within 100 km of that point.
    return distanceTextWithMetres(tool->location()->distanceFromLocation(CLLocation(latitude, longitude)));
}

std::pair<double, double> OVNetBarCell::positionOfBar(const OVEsportNetBarModel& bar) {
    // A position needs both numbers; anything less places the bar at 0, 0.
    const Value& location = bar.location;
    // The order matters: the type and size are tested before the elements are read. A lone [31.2]
    // or a pair of strings such as ["31.2", "121.4"] gives 0, 0, as numbers in text form are not
    // converted.
    if (!location.is_array() || location.size() < 2 || !location[0].is_number() || !location[1].is_number()) {
        return {0, 0};
    }
    return {location[0].get<double>(), location[1].get<double>()};
}

void OVNetBarCell::setNetBar(const Ref<OVEsportNetBarModel>& bar) {
    netBar_ = bar;
    // A null bar is stored, but the views keep their previous contents.
    if (!bar) return;
    barPriceLabel()->setText(feeTextOfBar(*bar));
    barNameLabel()->setText(bar->name);
    const std::string thumb = stringForKey(bar->logo, "thumb_url");
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    if (thumb.empty()) {
        // A reused cell may still be loading the former bar's logo. Without the cancel, that
        // picture could arrive later and replace the placeholder.
        UIImageView_WebCache::cancelCurrentImageLoad(barImageView());
        barImageView()->setImage(placeholder);
    } else {
        UIImageView_WebCache::setImageWithURL(barImageView(), thumb, placeholder);
    }
    barLocateLabel()->setText(bar->address);
    // Computed once per call; the text does not follow the device until a bar is set again.
    distanceLabel()->setText(distanceTextOfBar(*bar));
    // Set in both directions, so a badge shown for the former bar disappears when this one has no
    // matches.
    matchTipView()->setHidden(bar->unprofessionalGame.empty());
    setAccessibilityLabel(bar->name);
}
