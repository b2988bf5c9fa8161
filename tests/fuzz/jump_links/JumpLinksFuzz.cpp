// The jump router on any link text: parameter reading, the maker-page test
// and the walk through the link forms (league links are left out: they would
// send a query).
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/StringUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVMakerWebHosts.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    OVAppInnerJumpHelper::paramValueOfUrl(text, "id");
    OVAppInnerJumpHelper::paramValueOfUrl("app://com.wq.orvyn/x?id=1", text);
    OVMakerWebHosts::isMakerPage(std::string_view(text));
    if (str::contains(str::lowercase(text), "professionalmatch")) return 0;
    static const auto nav = New<UINavigationController>(New<UIViewController>());
    OVAppInnerJumpHelper::jumpUrlString(text, nav);
    OVAppInnerJumpHelper::jumpUrlString("app://com.wq.orvyn/bets", nav, text);
    nav->popToRootViewControllerAnimated(false);
    return 0;
}
