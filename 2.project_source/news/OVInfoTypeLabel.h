#pragma once
// The label class of a feed row's item-type tag; the row styles it.
#include "uikit/UILabel.h"

class OVInfoTypeLabel : public UILabel {
public:
    using UILabel::UILabel;
};
