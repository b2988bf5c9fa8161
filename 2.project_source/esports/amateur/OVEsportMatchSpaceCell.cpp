/*
 * A blank row without a selection style; cell and content view are both made clear, since either
 * could hide the table behind.
 */
#include "esports/amateur/OVEsportMatchSpaceCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UIColor.h"

OV_REGISTER_CLASS(OVEsportMatchSpaceCell);

void OVEsportMatchSpaceCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
}
