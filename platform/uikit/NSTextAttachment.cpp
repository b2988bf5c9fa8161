/*
 * Computes layout bounds; with neither bounds nor image, the empty bounds_ comes back.
 */
#include "uikit/NSTextAttachment.h"

#include "uikit/UIImage.h"

CGRect NSTextAttachment::layoutBounds() const {
    if (!bounds_.isEmpty() || !image_) return bounds_;
    return CGRect(CGPoint{}, image_->size());
}
