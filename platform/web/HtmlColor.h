#pragma once
// A colour value of HTML markup: "#rgb", "#rrggbb", "rgb(r, g, b)",
// "rgba(r, g, b, a)" or one of the basic colour names; null for anything
// else. Also the background colour a block element asks for, through its
// bgcolor attribute or its style's background-color (or background).
#include <string_view>

#include "core/NSObject.h"

class UIColor;
struct HtmlNode;

class HtmlColor {
public:
    static Ref<UIColor> parse(std::string_view value);
    static Ref<UIColor> backgroundOf(const HtmlNode& node);
};
