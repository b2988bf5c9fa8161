#pragma once
// The badge and name-colour rule of the views that show a player or a team:
// walk the medal ids in order; id 1 gives the blue badge, an id whose
// catalogue entry has a verification address gives the yellow one while no
// badge is set, the first id with a name colour colours the name, and the
// walk stops once both are set.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"

class UIColor;
class UIImageView;
class UILabel;

class OVClanMedalMark {
public:
    static constexpr const char* kBlueBadge = "user_medal_vb.png";
    static constexpr const char* kYellowBadge = "user_medal_vy.png";

    struct Mark {
        std::string badge;         // empty: no badge
        Ref<UIColor> nameColour;   // null: the view's own default
    };
    static Mark markOf(const std::vector<std::int64_t>& medalIds);
    // Hides the badge and gives the name `defaultColour` first.
    static void apply(const std::vector<std::int64_t>& medalIds, const Ref<UIImageView>& badge,
                      const Ref<UILabel>& name, const char* defaultColour);
};
