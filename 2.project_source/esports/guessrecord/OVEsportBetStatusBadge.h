#pragma once
// The state badge of a guess record card: a 38 × 31 picture with a white
// label on it, and the fold indicator of the card.
#include <cstdint>

#include "core/NSObject.h"

class UIButton;
class UIImageView;
class UILabel;
class UIView;

class OVEsportBetStatusBadge {
public:
    // Adds the badge to the card: 10 inside its left edge, 2 above its top.
    static void build(const Ref<UIView>& card, Ref<UIImageView>& badge, Ref<UILabel>& label);
    // A state outside the known ones leaves both as they were.
    static void show(const Ref<UIImageView>& badge, const Ref<UILabel>& label, std::int64_t status);
    // "match_guess_pull_up" for a folded card, "match_guess_pull_down" else.
    static void showFold(const Ref<UIButton>& indicator, bool folded);
};
