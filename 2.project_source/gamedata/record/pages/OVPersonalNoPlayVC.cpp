/*
 * Fills the whole page with an empty-state view and gives it the sentence that matches the mode
 * code.
 */
#include "gamedata/record/pages/OVPersonalNoPlayVC.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"
#include "widgets/OVPersonalNoneDataView.h"

std::string OVPersonalNoPlayVC::noPlayTextForMode(std::int64_t code) {
    switch (code) {
        case 1101: return "您还没玩过苍澜石阵哟~";
        case 1102: return "您还没玩过裂风谷地哟~";
        case 1106: return "您还没玩过名宿角斗哟~";
        case 1107: return "您还没玩过晚霞要塞哟~";
        case 1116: return "您还没玩过RPG副本哟~";
        default: return {};
    }
}

void OVPersonalNoPlayVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    noneDataView_ = New<OVPersonalNoneDataView>();
    view()->addSubview(noneDataView_);
    makeConstraints(noneDataView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    // The code is read only here, so setModeCode must come before the view loads. Left at its
    // starting 0, it falls to the default case and the tip stays empty.
    noneDataView_->tip1()->setText(noPlayTextForMode(modeCode_));
}
