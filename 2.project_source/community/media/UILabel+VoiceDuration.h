#pragma once
// A voice clip's length in a label ("12\""), read from the storage
// service's media information ("<clip>?avinfo"): the first stream's
// "duration" text, in whole seconds. Answers are kept by OVVoiceExinfoCache
// (memory and disk), so a clip is asked for once per installation. The
// label shows the answer for the URL it was given last; only http(s) URLs
// are asked.
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class UILabel;

namespace UILabel_VoiceDuration {

// An empty URL clears the label.
void ov_setDurationWithVoiceURL(const Ref<UILabel>& label, const std::string& infoURL);
// The label's text from an answer: "%d\"" of the duration text, else empty.
void setTextWithResponeObject(const Ref<UILabel>& label, const Value& info);
// "%d\"" of the first stream's duration text; nullopt when the reply has none.
std::optional<std::string> durationTextFromInfo(const Value& info);
// The URL last given to the label ("" for none).
std::string ov_videoURL(const UILabel* label);
void ov_cancelCurrentOperation(const UILabel* label);
void resetCacheForTesting();

}  // namespace UILabel_VoiceDuration
