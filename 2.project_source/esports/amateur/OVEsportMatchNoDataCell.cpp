/*
 * A table cell that shows a single centred line of text, which its owner sets through tipLabel.
 */
#include "esports/amateur/OVEsportMatchNoDataCell.h"

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchNoDataCell);

// Created on first use, so the text can be set before or after setupLayout.
const Ref<UILabel>& OVEsportMatchNoDataCell::tipLabel() {
    if (!tipLabel_) tipLabel_ = OVEsportAmateurStyle::label("0x333333", 14);
    return tipLabel_;
}

void OVEsportMatchNoDataCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->addSubview(tipLabel());
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) { make.center().equalTo(contentView()); });
}
