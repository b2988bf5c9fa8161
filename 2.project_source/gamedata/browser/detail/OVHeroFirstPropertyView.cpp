/*
 * Shows three attributes of a hero as coloured rings in a row, each with its number inside the
 * ring view's data label. didInit creates the rings empty and places them; showContenWithPower
 * then fills them and can be called again for another hero, but not before didInit has made the
 * rings.
 */
#include "gamedata/browser/detail/OVHeroFirstPropertyView.h"

#include <string>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/browser/detail/OVHeroAttrImageView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

namespace {
// Starts a ring at progress 0 and gives its caption and number the same colour as the ring.
Ref<OVHeroAttrImageView> heroAttributeRing(const char* picture, unsigned red, unsigned green, unsigned blue,
                                           const char* captionKey) {
    auto color = UIColor_HexString::colorWithRed(red, green, blue);
    auto ring = New<OVHeroAttrImageView>(UIImage_Orvyn::ovImageNamed(picture), color, 0.0,
                                         NSBundle_Orvyn::ovLocalizedString(captionKey));
    ring->label()->setTextColor(color);
    ring->dataLabel()->setTextColor(color);
    return ring;
}

// Scales the value so that 100 is a full ring: 85 gives about 0.85. Nothing is clamped here, so a
// value above 100 passes on a progress above 1, while the label shows the unscaled number.
void showHeroAttributeValue(OVHeroAttrImageView& ring, std::int64_t value) {
    ring.setProgress(static_cast<double>(static_cast<float>(value)) / 100);
    ring.dataLabel()->setText(std::to_string(value));
}
}  // namespace

void OVHeroFirstPropertyView::didInit() {
    OVView::didInit();
    auto self = selfRef<UIView>();
    strAttrImageView_ = heroAttributeRing("circle_progress_power_bg", 208, 81, 38, "hero_power");
    dexAttrImageView_ = heroAttributeRing("circle_progress_agile_bg", 247, 154, 0, "Hero_agile");
    intAttrImageView_ = heroAttributeRing("circle_progress_intellect_bg", 24, 131, 177, "Hero_intellect");
    addSubview(strAttrImageView_);
    addSubview(dexAttrImageView_);
    addSubview(intAttrImageView_);
    // The outer rings sit 20 in from the sides and the middle one is centred, with no constraint
    // between neighbours. At 70 wide apiece they stay apart only while the view is at least 250
    // wide: the left ring ends at 90, where the middle one then begins.
    makeConstraints(strAttrImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(20);
        make.top().bottom().equalTo(self);
        make.width().equalTo(70);
    });
    makeConstraints(dexAttrImageView_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(self->layoutCenterX());
        make.top().bottom().equalTo(self);
        make.width().equalTo(70);
    });
    makeConstraints(intAttrImageView_, [&](ConstraintMaker& make) {
        make.right().equalTo(self->layoutRight()).offset(-20);
        make.top().bottom().equalTo(self);
        make.width().equalTo(70);
    });
}

// The parameters run power, intelligence, agile, while the rings run power, agile, intelligence.
// All three have the same type, so a swapped argument compiles and simply fills the wrong ring.
void OVHeroFirstPropertyView::showContenWithPower(std::int64_t power, std::int64_t intelligence,
                                                  std::int64_t agile) {
    showHeroAttributeValue(*strAttrImageView_, power);
    showHeroAttributeValue(*dexAttrImageView_, agile);
    showHeroAttributeValue(*intAttrImageView_, intelligence);
}
