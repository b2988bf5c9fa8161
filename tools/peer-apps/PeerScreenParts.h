#pragma once
// The pieces the fake apps' screens are made of: a label in the system font,
// a plain system button and the card of a shared page.
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIButton;
class UILabel;
class UIView;

class PeerScreenParts {
public:
    static Ref<UILabel> label(const std::string& text, const CGRect& frame, CGFloat size, bool bold);
    static Ref<UIButton> button(const std::string& title, const CGRect& frame);
    // Title, description and the preview (left out when it is no picture).
    static Ref<UIView> card(const std::string& title, const std::string& description, const Bytes& preview,
                            const CGRect& frame);
};
