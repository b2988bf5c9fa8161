/*
 * Creates fonts from a name, size and weight, and derives family names and metrics from them.
 * Named fonts get their weight from the name, while system fonts are given one and get a name to
 * suit it.
 */
#include "uikit/UIFont.h"

#include <cctype>

#include "foundation/StringUtil.h"
#include "uikit/TextMetrics.h"

namespace {
constexpr const char* kSystemName = ".SFUIText";

// Only the part after the last dash counts, in any letter case: "PingFangSC-Semibold" gives 0.3,
// but "Semibold" without a dash gives Regular. An unknown style is Regular too.
CGFloat weightFromStyle(const std::string& name) {
    auto dash = name.rfind('-');
    if (dash == std::string::npos) return UIFontWeight::Regular;
    std::string style = str::lowercase(name.substr(dash + 1));
    struct Entry {
        const char* style;
        CGFloat weight;
    };
    // Longest names first so that "semibold" is not read as "bold".
    static const Entry table[] = {{"ultralight", UIFontWeight::UltraLight}, {"extralight", UIFontWeight::UltraLight},
                                  {"semibold", UIFontWeight::Semibold},    {"demibold", UIFontWeight::Semibold},
                                  {"thin", UIFontWeight::Thin},            {"light", UIFontWeight::Light},
                                  {"medium", UIFontWeight::Medium},        {"bold", UIFontWeight::Bold},
                                  {"heavy", UIFontWeight::Heavy},          {"black", UIFontWeight::Black}};
    for (const auto& e : table) {
        if (style.find(e.style) != std::string::npos) return e.weight;
    }
    return UIFontWeight::Regular;
}
}  // namespace

UIFont::UIFont(std::string name, CGFloat pointSize, CGFloat weight)
    : name_(std::move(name)), size_(pointSize > 0 ? pointSize : 12), weight_(weight) {}

Ref<UIFont> UIFont::systemFontOfSize(CGFloat size) { return systemFontOfSize(size, UIFontWeight::Regular); }

Ref<UIFont> UIFont::boldSystemFontOfSize(CGFloat size) { return systemFontOfSize(size, UIFontWeight::Bold); }

Ref<UIFont> UIFont::systemFontOfSize(CGFloat size, CGFloat weight) {
    // Weights from 0.3 up share the "-Bold" name, so the exact weight is known only from weight_.
    auto font = New<UIFont>(weight >= UIFontWeight::Semibold ? std::string(kSystemName) + "-Bold" : kSystemName, size,
                            weight);
    font->system_ = true;
    return font;
}

Ref<UIFont> UIFont::fontWithName(const std::string& name, CGFloat size) {
    return New<UIFont>(name, size, weightFromStyle(name));
}

Ref<UIFont> UIFont::fontWithSize(CGFloat size) const {
    // Passes the stored weight on instead of reading it from the name, which would turn a semibold
    // system font into a bold one.
    auto font = New<UIFont>(name_, size, weight_);
    font->system_ = system_;
    return font;
}

std::string UIFont::familyName() const {
    // The flag decides, since cutting ".SFUIText-Bold" at the dash would give ".SFUIText".
    if (system_) return ".SF UI Text";
    auto dash = name_.rfind('-');
    return dash == std::string::npos ? name_ : name_.substr(0, dash);
}

CGFloat UIFont::lineHeight() const { return TextMetrics::lineHeight(size_); }
CGFloat UIFont::ascender() const { return TextMetrics::ascender(size_); }
// Ascender minus line height, so ascender() - descender() equals lineHeight().
CGFloat UIFont::descender() const { return TextMetrics::ascender(size_) - TextMetrics::lineHeight(size_); }
CGFloat UIFont::capHeight() const { return size_ * 0.7; }
