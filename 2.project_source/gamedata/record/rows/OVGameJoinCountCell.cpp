/*
 * Places the inherited info label 10 points into the bar, at full bar height, and adds no views.
 */
#include "gamedata/record/rows/OVGameJoinCountCell.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

void OVGameJoinCountCell::setupProgressLayout() {
    const Ref<UIView> bar = proContentView();
    makeConstraints(infoLabel(), [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(bar);
        make.left().equalTo(bar).offset(10);
    });
}
