/*
 * Stacks four captions on the left and four progress bars on the right. The two columns are built
 * by separate loops and line up because both use the same heights and gaps, not because a bar is
 * tied to its own caption. Progress isn't set here; the owner sets it through the meter accessors.
 */
#include "gamedata/browser/detail/OVHeroSkill.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "widgets/OVLineProgressView.h"

namespace {
Ref<OVLineProgressView> heroAbilityMeter(const char* indicator) {
    auto meter = New<OVLineProgressView>();
    meter->setBackgroudImage(UIImage_Orvyn::ovImageNamed("line_progress_backgroud"));
    meter->setIndicateImage(UIImage_Orvyn::ovImageNamed(indicator));
    return meter;
}
}  // namespace

void OVHeroSkill::didInit() {
    UIView::didInit();
    auto self = selfRef<UIView>();
    // Holds the caption above the one being placed; null marks the first, which hangs from the
    // view's top instead. The tops come out at 10, 30, 50 and 70, so the view needs a height of at
    // least 80, which nothing here enforces.
    Ref<UILabel> lastCaption;
    for (const char* caption : {"物理", "法术", "生存", "难度"}) {
        auto label = New<UILabel>();
        label->setText(caption);
        label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
        label->setFont(UIFont::systemFontOfSize(12));
        addSubview(label);
        makeConstraints(label, [&](ConstraintMaker& make) {
            make.width().equalTo(30);
            make.height().equalTo(10);
            make.left().equalTo(self->layoutLeft());
            if (lastCaption) make.top().equalTo(lastCaption->layoutBottom()).offset(10);
            else make.top().equalTo(self->layoutTop()).offset(10);
        });
        lastCaption = label;
    }
    physicalMeter_ = heroAbilityMeter("line_progress_physics");
    magicMeter_ = heroAbilityMeter("line_progress_magic");
    existenceMeter_ = heroAbilityMeter("line_progress_live");
    difficultMeter_ = heroAbilityMeter("line_progress_difficult");
    Ref<UIView> lastBar;
    for (const Ref<OVLineProgressView>& bar : {physicalMeter_, magicMeter_, existenceMeter_, difficultMeter_}) {
        addSubview(bar);
        makeConstraints(bar, [&](ConstraintMaker& make) {
            // After the first loop lastCaption is the fourth caption. It serves for its right edge
            // and height alone, which the four captions share.
            make.left().equalTo(lastCaption->layoutRight());
            make.right().equalTo(self->layoutRight());
            make.height().equalTo(lastCaption->layoutHeight());
            // Repeats the captions' gap of 10. Changing it in one loop only would shift the bars
            // away from their captions, further with each row.
            if (lastBar) make.top().equalTo(lastBar->layoutBottom()).offset(10);
            else make.top().equalTo(self->layoutTop()).offset(10);
        });
        lastBar = bar;
    }
}
