/*
 * Creates a new hero search bar on each call and styles the text field inside it; the caller has
 * to keep the returned bar.
 */
#include "gamedata/browser/shared/OVGameSearchBar.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"

Ref<UISearchBar> OVGameSearchBar::heroSearchBar(const std::string& placeholder, Weak<UISearchBarDelegate> delegate) {
    auto bar = New<UISearchBar>();
    bar->setPlaceholder(placeholder);
    // The delegate is passed weakly, so a page can own the bar and be its delegate without an
    // ownership cycle.
    bar->setDelegate(std::move(delegate));
    const auto& field = bar->searchField();
    field->setAccessibilityIdentifier("heroSearch");
    field->setBackgroundColor(UIColor_HexString::colorWithHexString("edeef0"));
    field->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe5e5e5"));
    field->layer()->setBorderWidth(1);
    field->layer()->setCornerRadius(3);
    field->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    return bar;
}
