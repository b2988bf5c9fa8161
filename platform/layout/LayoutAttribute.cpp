/*
 * Classifies layout attributes by axis and kind, and supplies the text for attributes, relations
 * and numbers in constraint descriptions. The functions keep no state.
 * NSLayoutConstraint::invalidReason relies on the classification to decide which attributes may be
 * related, so a new attribute needs its axis and kind settled here.
 */
#include "layout/LayoutAttribute.h"

#include <cstdio>

namespace layout {

const char* attributeName(NSLayoutAttribute attribute) {
    switch (attribute) {
        case NSLayoutAttribute::Left: return "left";
        case NSLayoutAttribute::Right: return "right";
        case NSLayoutAttribute::Top: return "top";
        case NSLayoutAttribute::Bottom: return "bottom";
        case NSLayoutAttribute::Leading: return "leading";
        case NSLayoutAttribute::Trailing: return "trailing";
        case NSLayoutAttribute::Width: return "width";
        case NSLayoutAttribute::Height: return "height";
        case NSLayoutAttribute::CenterX: return "centerX";
        case NSLayoutAttribute::CenterY: return "centerY";
        case NSLayoutAttribute::FirstBaseline: return "firstBaseline";
        case NSLayoutAttribute::LastBaseline: return "lastBaseline";
        case NSLayoutAttribute::NotAnAttribute: break;
    }
    return "notAnAttribute";
}

const char* relationSymbol(NSLayoutRelation relation) {
    switch (relation) {
        case NSLayoutRelation::LessThanOrEqual: return "<=";
        case NSLayoutRelation::GreaterThanOrEqual: return ">=";
        case NSLayoutRelation::Equal: break;
    }
    return "==";
}

bool isDimension(NSLayoutAttribute attribute) {
    return attribute == NSLayoutAttribute::Width || attribute == NSLayoutAttribute::Height;
}

bool isLocation(NSLayoutAttribute attribute) {
    return attribute != NSLayoutAttribute::NotAnAttribute && !isDimension(attribute);
}

// The vertical attributes are listed and the default takes the rest, NotAnAttribute included. A
// new vertical attribute left off the list would count as horizontal.
LayoutAxis axisOf(NSLayoutAttribute attribute) {
    switch (attribute) {
        case NSLayoutAttribute::Top:
        case NSLayoutAttribute::Bottom:
        case NSLayoutAttribute::Height:
        case NSLayoutAttribute::CenterY:
        case NSLayoutAttribute::FirstBaseline:
        case NSLayoutAttribute::LastBaseline: return LayoutAxis::Vertical;
        default: return LayoutAxis::Horizontal;
    }
}

std::string formatNumber(double value) {
    char buffer[32];
    // Negative zero compares equal to 0.0, so it prints as "0" and not "-0". Negating a stored
    // constant of 0 produces one.
    std::snprintf(buffer, sizeof buffer, "%g", value == 0.0 ? 0.0 : value);
    return buffer;
}

}  // namespace layout
