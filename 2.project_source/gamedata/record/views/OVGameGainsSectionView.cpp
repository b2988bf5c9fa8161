/*
 * Lays out a strip with a title on the left and four icon and text pairs on the right, and paints
 * the slanted tab behind the title. didInit creates the views and constraints, setTitle replaces
 * the five texts, and drawRect paints the tab. The icons are created without images, so the owner
 * supplies those through the accessors.
 */
#include "gamedata/record/views/OVGameGainsSectionView.h"

#include "render/RenderContext.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVGameGainsSectionView::didInit() {
    OVView::didInit();
    titleLabel_ = New<UILabel>();
    killLabel_ = New<UILabel>();
    killImgView_ = New<UIImageView>();
    deadLabel_ = New<UILabel>();
    deadImgView_ = New<UIImageView>();
    assistLabel_ = New<UILabel>();
    assistImgView_ = New<UIImageView>();
    moneyLabel_ = New<UILabel>();
    moneyImgView_ = New<UIImageView>();
    const auto self = selfRef<UIView>();
    for (const auto& view : {std::static_pointer_cast<UIView>(titleLabel_), std::static_pointer_cast<UIView>(killLabel_),
                             std::static_pointer_cast<UIView>(killImgView_), std::static_pointer_cast<UIView>(deadLabel_),
                             std::static_pointer_cast<UIView>(deadImgView_), std::static_pointer_cast<UIView>(assistLabel_),
                             std::static_pointer_cast<UIView>(assistImgView_), std::static_pointer_cast<UIView>(moneyLabel_),
                             std::static_pointer_cast<UIView>(moneyImgView_)}) {
        addSubview(view);
    }
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(10);
        make.top().bottom().equalTo(self);
    });
    // The money text is the fixed end of the chain below; the other seven elements are placed from
    // it, so a longer amount pushes them to the left.
    makeConstraints(moneyLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(self).offset(-10);
        make.centerY().equalTo(self);
    });
    // Right to left: each element ends before the previous one (10 before a
    // label's icon pair, 5 between an icon and its label).
    const Ref<UIView> chain[] = {moneyLabel_, moneyImgView_, assistLabel_, assistImgView_,
                                 deadLabel_,  deadImgView_,  killLabel_,   killImgView_};
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        // Odd positions are icons and even ones labels. At i = 1 the money icon ends 5 before its
        // text; at i = 2 the assist text ends 10 before the money icon.
        const double gap = (i % 2 == 1) ? 5 : 10;
        makeConstraints(chain[i], [&](ConstraintMaker& make) {
            make.right().equalTo(chain[i - 1]->layoutLeft()).offset(-gap);
            make.centerY().equalTo(self);
            // Keeps a place for an element that has no text or image yet, so its neighbours do not
            // close up.
            make.width().greaterThanOrEqualTo(10);
        });
    }
}

void OVGameGainsSectionView::setTitle(const std::string& title, const std::string& kill, const std::string& dead,
                                      const std::string& assist, const std::string& money) {
    titleLabel_->setText(title);
    killLabel_->setText(kill);
    deadLabel_->setText(dead);
    assistLabel_->setText(assist);
    moneyLabel_->setText(money);
}

// Runs the base drawing first, so the tab lies on top of it. Without a current context there is
// nothing to paint on.
void OVGameGainsSectionView::drawRect(const CGRect& rect) {
    OVView::drawRect(rect);
    auto* context = RenderContext::current();
    if (!context) return;
    const CGFloat h = rect.height();
    auto tab = UIBezierPath::bezierPath();
    // A shape with a slanted right edge, 75 wide at the top and 85 at the bottom. For a height of
    // 30 the slant runs from (75, 0) to (85, 30).
    tab->moveToPoint({0, 0});
    tab->addLineToPoint({75, 0});
    tab->addLineToPoint({85, h});
    tab->addLineToPoint({0, h});
    tab->closePath();
    context->fillPath(*tab, UIColor::orangeColor());
}
