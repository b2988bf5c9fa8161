/*
 * Lays out a grid of server buttons on a panel and keeps track of the selected one. The grid is
 * built once, in didInit, from the server table as it is then. A button tap goes through click,
 * which changes the selection and then closes the overlay by the same path as a tap elsewhere. A
 * button's tag carries its server id, so selection works by id and not by position in the grid.
 */
#include "widgets/OVSectionFilterView.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "widgets/OVServerAreaOrder.h"

OVSectionFilterView::OVSectionFilterView() = default;

void OVSectionFilterView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    setHidden(true);
    createSubViews();
    // The recognizer belongs to this view, so its block holds the view weakly; a strong reference
    // would keep the two alive in a cycle.
    Weak<OVSectionFilterView> weak = weakSelf<OVSectionFilterView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto filter = weak.lock()) filter->otherPlaceTap();
    }));
}

void OVSectionFilterView::createSubViews() {
    std::vector<std::string> ids = OVServerAreaOrder::sortedIds(OVDbStaticParamService::getServers());
    // Id 0 stands for users without a server and goes in front of the sorted areas; it is also the
    // initial value of selectedIndex_.
    ids.insert(ids.begin(), "0");
    const int screenWidth = static_cast<int>(UIScreen::mainScreen()->bounds().width());
    // A button takes 75 points, its width of 65 and a gap of 10, after a left margin of 10. A
    // 375-point screen gives 365 / 75 = 4 per row; max keeps at least one, so the divisions below
    // never divide by zero.
    const std::size_t perRow = static_cast<std::size_t>(std::max(1, (screenWidth - 10) / 75));
    // Rounds up: 9 ids at 4 per row give (9 + 3) / 4 = 3 rows.
    const std::size_t rows = (ids.size() + perRow - 1) / perRow;

    auto self = selfRef<UIView>();
    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::whiteColor());
    addSubview(contentView_);
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(self);
        // Each row needs a gap of 10 and a height of 30. Three rows end at 120 in a panel of 140,
        // which leaves 20 points below the last one.
        make.height().equalTo(static_cast<double>(rows) * 40 + 20);
    });

    Weak<OVSectionFilterView> weak = weakSelf<OVSectionFilterView>();
    auto panel = contentView_;
    Ref<UIButton> previous;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const NSInteger serverId = OVServerAreaOrder::areaNumber(ids[i]).value_or(0);
        auto button = New<UIButton>();
        button->setTag(serverId + kTagBase);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed("hero_filter_button_normal.png"), UIControlStateNormal);
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed("hero_filter_button_selected_noX.png"),
                                   UIControlStateSelected);
        button->setTitleColor(UIColor_HexString::colorWithHexString("0x999999"), UIControlStateNormal);
        button->setTitleColor(UIColor_HexString::colorWithHexString("0xef7305"), UIControlStateSelected);
        const auto title = serverId == 0 ? std::optional<std::string>("随纪用户")
                                         : OVDbStaticParamService::serverNameWithServerId(ids[i]);
        button->setTitle(title.value_or(ids[i]), UIControlStateNormal);
        button->addTarget(weak, [weak](UIControl& sender, UIEvent*) {
            auto filter = weak.lock();
            if (filter) filter->click(std::static_pointer_cast<UIButton>(sender.selfRef<UIView>()));
        }, UIControlEventTouchUpInside);
        panel->addSubview(button);
        // With 4 per row, button 3 is in row 0 and button 4 in row 1, so button 4 starts at the
        // left edge, below button 3.
        const bool sameRow = previous && (i / perRow) == ((i - 1) / perRow);
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{kButtonWidth, kButtonHeight});
            if (sameRow) {
                make.left().equalTo(previous->layoutRight()).offset(10);
                make.top().equalTo(previous->layoutTop());
            } else {
                make.left().equalTo(panel->layoutLeft()).offset(10);
                if (previous) {
                    make.top().equalTo(previous->layoutBottom()).offset(10);
                } else {
                    make.top().equalTo(panel->layoutTop()).offset(10);
                }
            }
        });
        buttons_.push_back(button);
        previous = button;
    }
    // Marks the button directly, because setSelectedIndex would return early for the id that is
    // already stored.
    if (auto selected = buttonForServer(selectedIndex_)) selected->setSelected(true);
}

Ref<UIButton> OVSectionFilterView::buttonForServer(NSInteger serverId) const {
    for (const auto& button : buttons_) {
        if (button->tag() == serverId + kTagBase) return button;
    }
    return nullptr;
}

void OVSectionFilterView::click(const Ref<UIButton>& button) {
    if (!button) return;
    // The new server is reported before the overlay closes. Tapping the selected button reports
    // nothing but still closes.
    setSelectedIndex(button->tag() - kTagBase);
    otherPlaceTap();
}

void OVSectionFilterView::setSelectedIndex(NSInteger serverId) {
    if (serverId == selectedIndex_) return;
    if (auto old = buttonForServer(selectedIndex_)) old->setSelected(false);
    if (auto now = buttonForServer(serverId)) now->setSelected(true);
    // Stored before the callback runs, so a callback that reads selectedIndex() sees the new id.
    selectedIndex_ = serverId;
    if (filterChanged_) filterChanged_(serverId);
}

void OVSectionFilterView::otherPlaceTap() {
    if (otherPlaceClick_) otherPlaceClick_();
    showOrHide();
}

void OVSectionFilterView::showOrHide() {
    if (isHidden()) {
        if (auto parent = superview()) parent->bringSubviewToFront(selfRef<UIView>());
        setHidden(false);
    } else {
        setHidden(true);
    }
}
