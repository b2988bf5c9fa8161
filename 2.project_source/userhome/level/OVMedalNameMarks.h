#pragma once
// The V badge beside an avatar and the colour of a name, both decided by a
// user's medals: medal 1 gives the blue badge (always winning), a catalogue
// medal with a V picture the yellow one while no badge is set, and the first
// medal with a name colour colours the name. The walk stops once both are
// settled.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"

class UIImageView;
class UILabel;

namespace OVMedalNameMarks {

void show(const Ref<UIImageView>& badge, const Ref<UILabel>& name, const std::vector<std::int64_t>& medalIds);

}  // namespace OVMedalNameMarks
