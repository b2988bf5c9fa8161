/*
 * Shows seven titles as icon, name and count in a two-column grid. setupLayout creates the views,
 * didInit fills in the fixed icons and names, and setData writes the counts from either of two
 * model types. One index links the three view arrays, the title table and the counts, so their
 * orders have to agree.
 */
#include "gamedata/record/cells/OVGameEvlCell.h"

#include <cstdint>
#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

struct EvlCellTitle {
    const char* icon;
    const char* title;
};

// The position here decides the place in the grid and which count is shown, so a reordering must
// be repeated in both lists in setData. A list shorter than kTitles would still compile and leave
// null strings at the end.
constexpr EvlCellTitle kEvlCellTitles[OVGameEvlCell::kTitles] = {
    {"personal_mvp_icon", "MVP"}, {"personal_pd_icon", "破敌"}, {"personal_py_icon", "破营"},
    {"personal_fh_icon", "富豪"}, {"personal_xs_icon", "牺牲"}, {"personal_pj_icon", "偏将"},
    {"personal_yl_icon", "英灵"},
};

Ref<UILabel> evlCellLabel() {
    auto label = New<UILabel>();
    label->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    label->setFont(UIFont::systemFontOfSize(12));
    return label;
}

}  // namespace

void OVGameEvlCell::setupLayout() {
    auto content = contentView();
    for (auto& image : images_) {
        image = New<UIImageView>();
        content->addSubview(image);
    }
    for (auto& title : titleArrays_) {
        title = evlCellLabel();
        content->addSubview(title);
    }
    for (auto& info : infoArrays_) {
        info = evlCellLabel();
        content->addSubview(info);
    }
    // Even indexes go left and odd ones right, and from the third on each icon hangs below the one
    // two places earlier. Index 5 sits on the right under icon 3; index 6 stands alone on the left
    // under icon 4.
    for (std::size_t i = 0; i < kTitles; ++i) {
        const bool left = i % 2 == 0;
        makeConstraints(images_[i], [&](ConstraintMaker& make) {
            if (left) make.left().equalTo(content).offset(20);
            else make.left().equalTo(content->layoutCenterX()).offset(20);
            if (i < 2) make.top().equalTo(content).offset(10);
            else make.top().equalTo(images_[i - 2]->layoutBottom()).offset(10);
        });
        makeConstraints(titleArrays_[i], [&](ConstraintMaker& make) {
            make.left().equalTo(images_[i]->layoutRight()).offset(8);
            make.width().equalTo(50);
            make.centerY().equalTo(images_[i]);
        });
        makeConstraints(infoArrays_[i], [&](ConstraintMaker& make) {
            make.left().equalTo(titleArrays_[i]->layoutRight()).offset(10);
            make.centerY().equalTo(titleArrays_[i]);
        });
    }
}

void OVGameEvlCell::didInit() {
    OVBaseCell::didInit();
    for (std::size_t i = 0; i < kTitles; ++i) {
        images_[i]->setImage(UIImage_Orvyn::ovImageNamed(kEvlCellTitles[i].icon));
        titleArrays_[i]->setText(kEvlCellTitles[i].title);
    }
    setBackgroundColor(UIColor::clearColor());
}

void OVGameEvlCell::setData(const Ref<NSObject>& data) {
    // Collected first so that both models share the loop that writes the labels. Each list below
    // follows the order of kEvlCellTitles.
    std::array<std::int64_t, kTitles> counts{};
    if (const auto profile = std::dynamic_pointer_cast<OVGainsProfileModel>(data)) {
        counts = {profile->mvp, profile->pd, profile->py, profile->fh, profile->xs, profile->pj, profile->yl};
    } else if (const auto scores = std::dynamic_pointer_cast<OVProfileAndHistoryScoresModel>(data)) {
        counts = {scores->MVP, scores->PD, scores->PY, scores->FH, scores->XS, scores->PJ, scores->YL};
    } else {
        // Leaves before any label is touched, so earlier counts stay on screen.
        return;
    }
    for (std::size_t i = 0; i < kTitles; ++i) infoArrays_[i]->setText(std::to_string(counts[i]));
}
