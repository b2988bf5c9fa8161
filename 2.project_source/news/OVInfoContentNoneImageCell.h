#pragma once
// The feed row without a picture (content type 0): the base row alone.
#include "news/OVInfoContentCell.h"

class OVInfoContentNoneImageCell : public OVInfoContentCell {
public:
    using OVInfoContentCell::OVInfoContentCell;
};
