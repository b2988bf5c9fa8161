/*
 * Turns server tips into an alert whose delegate holds its own copies of the type and address, so
 * a later button press needs nothing from the reply; show builds the alert at once and leaves only
 * the showing to the main queue.
 */
#include "signin/XloginTipsAlert.h"

#include "core/DispatchQueue.h"
#include "error/XloginWording.h"
#include "foundation/NSURL.h"
#include "log/XyloginLogLine.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"

XloginTipsAlert::XloginTipsAlert(const XloginTlv_0x149& tips)
    : tipsType_(tips.wTipsType), otherInfo_(tips.sOtherInfo.value_or("")) {}

Ref<UIAlertView> XloginTipsAlert::makeAlert(const XloginTlv_0x149& tips) {
    auto delegate = New<XloginTipsAlert>(tips);
    auto alert = New<UIAlertView>(tips.sTipsTitle.value_or(""), tips.sTipsContent.value_or(""), delegate,
                                  XloginWording::singleton().wording("kWordingOK"), std::vector<std::string>{});
    // The alert has to hold the delegate, since the local reference ends with this method and the
    // press comes later.
    alert->keepWhileShown(delegate);
    return alert;
}

void XloginTipsAlert::show(const XloginTlv_0x149& tips) {
    auto alert = makeAlert(tips);
    DispatchQueue::main()->async([alert] { alert->show(); });
}

void XloginTipsAlert::alertViewClickedButtonAtIndex(UIAlertView&, std::size_t) {
    if (tipsType_ != 1 || otherInfo_.empty()) return;
    auto url = NSURL::URLWithString(otherInfo_);
    // An address that does not parse ends here too, and the log line gets its length, not its
    // text.
    if (!url || (url->scheme() != "http" && url->scheme() != "https")) {
        XYLOGIN_LOG(Info, "tips address not opened (%zu bytes)", otherInfo_.size());
        return;
    }
    UIApplication::sharedApplication()->openURL(*url);
}
