/*
 * Registers the picture-less row class, which adds no behaviour here.
 */
#include "news/OVInfoContentNoneImageCell.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVInfoContentNoneImageCell);
