#pragma once
// The alert of a reply's server tips (TLV 0x149): the tips' title and
// content with one "OK" button; tips of type 1 name an address that the
// button opens. Only web addresses are opened: the address comes from the
// server.
#include "core/NSObject.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "uikit/UIAlertViewDelegate.h"

class UIAlertView;

class XloginTipsAlert : public NSObject, public UIAlertViewDelegate {
public:
    explicit XloginTipsAlert(const XloginTlv_0x149& tips);

    // Shows the alert on the main queue.
    static void show(const XloginTlv_0x149& tips);
    // The alert, not yet shown; it keeps its delegate while shown.
    static Ref<UIAlertView> makeAlert(const XloginTlv_0x149& tips);

    void alertViewClickedButtonAtIndex(UIAlertView& alertView, std::size_t buttonIndex) override;

private:
    std::uint16_t tipsType_;
    std::string otherInfo_;
};
