#pragma once
// A font: a name, a point size and a weight. Metrics come from the text
// model (uikit/TextMetrics.h), not from installed font files, so sizes are
// the same on every machine.
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

// Weights on the platform's scale (-1 ultra light .. 1 black).
namespace UIFontWeight {
inline constexpr CGFloat UltraLight = -0.8;
inline constexpr CGFloat Thin = -0.6;
inline constexpr CGFloat Light = -0.4;
inline constexpr CGFloat Regular = 0.0;
inline constexpr CGFloat Medium = 0.23;
inline constexpr CGFloat Semibold = 0.3;
inline constexpr CGFloat Bold = 0.4;
inline constexpr CGFloat Heavy = 0.56;
inline constexpr CGFloat Black = 0.62;
}  // namespace UIFontWeight

class UIFont : public NSObject {
public:
    UIFont(std::string name, CGFloat pointSize, CGFloat weight);

    static Ref<UIFont> systemFontOfSize(CGFloat size);
    static Ref<UIFont> boldSystemFontOfSize(CGFloat size);
    static Ref<UIFont> systemFontOfSize(CGFloat size, CGFloat weight);
    // Any name is accepted and kept; the weight is read from the style after
    // the last '-' ("PingFangSC-Semibold" is semibold, "Helvetica-Bold" bold).
    // A size <= 0 falls back to 12 like the platform.
    static Ref<UIFont> fontWithName(const std::string& name, CGFloat size);

    // Short aliases.
    static Ref<UIFont> systemFont(CGFloat size) { return systemFontOfSize(size); }
    static Ref<UIFont> boldSystemFont(CGFloat size) { return boldSystemFontOfSize(size); }

    Ref<UIFont> fontWithSize(CGFloat size) const;

    const std::string& fontName() const { return name_; }
    // The name before the style ("PingFangSC" for "PingFangSC-Medium"); the
    // system font's family is ".SF UI Text".
    std::string familyName() const;
    CGFloat pointSize() const { return size_; }
    CGFloat weight() const { return weight_; }
    // Semibold and heavier draw with the bold advance.
    bool isBold() const { return weight_ >= UIFontWeight::Semibold; }
    bool isSystemFont() const { return system_; }

    // Line height of the text model (see docs/text-metrics.md).
    CGFloat lineHeight() const;
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat capHeight() const;

    bool isEqual(const UIFont& other) const {
        return name_ == other.name_ && size_ == other.size_ && weight_ == other.weight_;
    }

private:
    std::string name_;
    CGFloat size_;
    CGFloat weight_;
    bool system_ = false;
};
