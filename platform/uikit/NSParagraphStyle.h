/*
 * Holds the paragraph settings as protected fields in a read-only base class, with setters in a
 * derived class that write those same fields. Code that takes a Ref to the base can therefore be
 * given a style that someone else still changes; copyStyle gives it a separate object. Equality is
 * by value through isEqual, not by pointer.
 */
#pragma once
// Paragraph attributes of attributed text. NSParagraphStyle is read-only;
// NSMutableParagraphStyle adds the setters.
#include "core/NSObject.h"
#include "uikit/Geometry.h"

enum class NSTextAlignment { Left, Center, Right, Justified, Natural };

enum class NSLineBreakMode {
    ByWordWrapping,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle,
};

class NSParagraphStyle : public NSObject {
public:
    // Each call makes a new object, so two default styles are equal by isEqual but are not the
    // same pointer.
    static Ref<NSParagraphStyle> defaultParagraphStyle() { return New<NSParagraphStyle>(); }

    CGFloat lineSpacing() const { return lineSpacing_; }
    CGFloat paragraphSpacing() const { return paragraphSpacing_; }
    CGFloat paragraphSpacingBefore() const { return paragraphSpacingBefore_; }
    NSTextAlignment alignment() const { return alignment_; }
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    CGFloat firstLineHeadIndent() const { return firstLineHeadIndent_; }
    CGFloat headIndent() const { return headIndent_; }
    CGFloat minimumLineHeight() const { return minimumLineHeight_; }
    CGFloat maximumLineHeight() const { return maximumLineHeight_; }

    Ref<NSParagraphStyle> copyStyle() const;
    bool isEqual(const NSParagraphStyle& other) const;

protected:
    // The initial values here are what defaultParagraphStyle returns.
    CGFloat lineSpacing_ = 0;
    CGFloat paragraphSpacing_ = 0;
    CGFloat paragraphSpacingBefore_ = 0;
    NSTextAlignment alignment_ = NSTextAlignment::Natural;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByWordWrapping;
    CGFloat firstLineHeadIndent_ = 0;
    CGFloat headIndent_ = 0;
    CGFloat minimumLineHeight_ = 0;
    CGFloat maximumLineHeight_ = 0;
};

// Adds no fields of its own, so isEqual can compare a mutable style with a read-only one directly.
// The numeric setters raise negative input to 0: setHeadIndent(-5) stores 0. Zero is the first
// argument of std::max, so a NaN, which compares false, also ends up as 0.
class NSMutableParagraphStyle : public NSParagraphStyle {
public:
    void setLineSpacing(CGFloat v) { lineSpacing_ = std::max<CGFloat>(0, v); }
    void setParagraphSpacing(CGFloat v) { paragraphSpacing_ = std::max<CGFloat>(0, v); }
    void setParagraphSpacingBefore(CGFloat v) { paragraphSpacingBefore_ = std::max<CGFloat>(0, v); }
    void setAlignment(NSTextAlignment a) { alignment_ = a; }
    void setLineBreakMode(NSLineBreakMode m) { lineBreakMode_ = m; }
    void setFirstLineHeadIndent(CGFloat v) { firstLineHeadIndent_ = std::max<CGFloat>(0, v); }
    void setHeadIndent(CGFloat v) { headIndent_ = std::max<CGFloat>(0, v); }
    void setMinimumLineHeight(CGFloat v) { minimumLineHeight_ = std::max<CGFloat>(0, v); }
    void setMaximumLineHeight(CGFloat v) { maximumLineHeight_ = std::max<CGFloat>(0, v); }
};
