/*
 * Builds a white search bar with a Chinese cancel title and a grey, rounded text field, and
 * returns it for the caller to place and give a delegate.
 */
#include "esports/discovery/OVEsportSchoolSearchBar.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"

namespace OVEsportSchoolSearchBar {

Ref<UISearchBar> make(const CGRect& frame, const std::string& placeholder) {
    auto bar = New<UISearchBar>(frame);
    bar->setPlaceholder(placeholder);
    bar->setTintColor(UIColor_HexString::colorWithHexString("0x666666"));
    bar->setBackgroundColor(UIColor::whiteColor());
    // The app speaks Chinese: the search's cancel button too.
    bar->cancelButton()->setTitle("取消", UIControlStateNormal);
    // The field is styled just when the bar yields one. Border and fill share one grey, so no
    // outline stands out, and clipping keeps the content inside the corners.
    if (auto field = bar->searchField()) {
        const auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
        field->setBackgroundColor(grey);
        field->layer()->setCornerRadius(5);
        field->layer()->setBorderWidth(1);
        field->layer()->setBorderColor(grey);
        field->setClipsToBounds(true);
    }
    return bar;
}

}  // namespace OVEsportSchoolSearchBar
