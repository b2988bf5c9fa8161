/*
 * Lays a tagged image view of one colour into the search bar's first subview, replacing the one
 * from an earlier call.
 */
#include "6_util/UISearchBar+Common.h"

#include <algorithm>

#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIView+OVView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UISearchBar.h"

namespace UISearchBar_Common {

void insertBGColor(const Ref<UISearchBar>& searchBar, const Ref<UIColor>& color) {
    if (!searchBar || searchBar->subviews().empty()) return;
    const Ref<UIView> first = searchBar->subviews().front();
    // Removed before the null check, so a null colour only clears.
    UIView_OVView::removeViewWithTag(*first, kSearchBarColourTag);
    if (!color) return;
    const Ref<UIImage> picture = UIImage_OVTinted::createImageWithColor(color);
    auto layer = New<UIImageView>(picture);
    layer->setTag(kSearchBarColourTag);
    // An empty subview list allows index 0 only, hence the minimum.
    first->insertSubview(layer, std::min<std::size_t>(1, first->subviews().size()));
}

}  // namespace UISearchBar_Common
