/*
 * Replaces the base cell's stacked placement with one where picture and name overlap.
 */
#include "gamedata/browser/pve/OVRaidCollectionOverlayCell.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVRaidCollectionOverlayCell::setupLayout() {
    OVRaidCollectionViewCell::setupLayout();
    const auto& content = contentView();
    // Remaking drops the constraints the base call just made, which would otherwise still end the
    // picture at the name's top.
    remakeConstraints(imgView(), [&](ConstraintMaker& make) { make.edges().equalTo(content); });
    remakeConstraints(label(), [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(20);
    });
    // Over the picture, not under it.
    content->bringSubviewToFront(label());
}
