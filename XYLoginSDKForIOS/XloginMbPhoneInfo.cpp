/*
 * Writes the record's main and backup phone facts to the log when the last reference goes, with
 * (null) for optional texts that are none.
 */
#include "XloginMbPhoneInfo.h"

#include "log/XyloginLogLine.h"

XloginMbPhoneInfo::~XloginMbPhoneInfo() {
    XYLOGIN_LOG(Warn, "XloginMbPhoneInfo dealloc,protect=%s,code=%s,phone=%s,msg=%s,cnt=%d,time=%d.",
               sProtectInfo.value_or("(null)").c_str(), sCountryCode.c_str(), sPhoneNo.c_str(),
               sMbGuideMsg.value_or("(null)").c_str(), wAvailMsgCnt, wTimeLimit);
    XYLOGIN_LOG(Warn, "BakPhone status=%d, code=%s, phone=%s", ucBackMobileState, sBakCountryCode.value_or("(null)").c_str(),
               sBakMobile.value_or("(null)").c_str());
}
