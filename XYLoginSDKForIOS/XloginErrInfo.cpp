/*
 * Renders an error record as one line of text, writing (null) for a missing message, an empty
 * addition or empty details.
 */
#include "XloginErrInfo.h"

std::string XloginErrInfo::description() const {
    std::string details;
    if (detailInfo.empty()) {
        details = "(null)";
    } else {
        details = "{";
        for (const auto& [key, value] : detailInfo) {
            // Beyond the opening brace an entry exists, giving {a=1, b=2}.
            if (details.size() > 1) details += ", ";
            details += key + " = " + value;
        }
        details += "}";
    }
    return "wErrorCode=" + std::to_string(wErrorCode) + " sErrorMsg=" + sErrorMsg.value_or("(null)") +
           " sErrorAdd=" + (sErrorAdd.empty() ? std::string("(null)") : sErrorAdd) + " detailInfo=" + details;
}
