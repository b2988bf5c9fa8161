/*
 * Copies and compares paragraph styles field by field. Both methods list the fields by hand, so a
 * new field must be added to each, or copies lose it and differing styles count as equal.
 */
#include "uikit/NSParagraphStyle.h"

Ref<NSParagraphStyle> NSParagraphStyle::copyStyle() const {
    // A mutable object is built because the setters exist only there; the caller receives it
    // through the read-only type.
    auto copy = New<NSMutableParagraphStyle>();
    copy->setLineSpacing(lineSpacing_);
    copy->setParagraphSpacing(paragraphSpacing_);
    copy->setParagraphSpacingBefore(paragraphSpacingBefore_);
    copy->setAlignment(alignment_);
    copy->setLineBreakMode(lineBreakMode_);
    copy->setFirstLineHeadIndent(firstLineHeadIndent_);
    copy->setHeadIndent(headIndent_);
    copy->setMinimumLineHeight(minimumLineHeight_);
    copy->setMaximumLineHeight(maximumLineHeight_);
    return copy;
}

bool NSParagraphStyle::isEqual(const NSParagraphStyle& o) const {
    return lineSpacing_ == o.lineSpacing_ && paragraphSpacing_ == o.paragraphSpacing_ &&
           paragraphSpacingBefore_ == o.paragraphSpacingBefore_ && alignment_ == o.alignment_ &&
           lineBreakMode_ == o.lineBreakMode_ && firstLineHeadIndent_ == o.firstLineHeadIndent_ &&
           headIndent_ == o.headIndent_ && minimumLineHeight_ == o.minimumLineHeight_ &&
           maximumLineHeight_ == o.maximumLineHeight_;
}
