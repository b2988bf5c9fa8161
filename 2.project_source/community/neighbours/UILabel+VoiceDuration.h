#pragma once
// A voice clip's length in a label ("12\""), read from the storage
// service's media information ("<clip>?avinfo"): the first stream's
// "duration", in whole seconds. Answers are kept in memory by address; a
// newer address on the same label wins over a lookup still on its way.
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class UILabel;

namespace UILabel_VoiceDuration {

void ov_setDurationWithVoiceURL(const Ref<UILabel>& label, const std::string& infoURL);
// "%d\"" of the first stream's duration; nullopt when the reply has none.
std::optional<std::string> durationTextFromInfo(const Value& info);
void resetCacheForTesting();

}  // namespace UILabel_VoiceDuration
