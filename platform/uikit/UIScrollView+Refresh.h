#pragma once
// The pull-to-refresh slots of a scroll view: one header above the content
// and one load-more footer after it. Installing replaces what was there;
// null empties the slot.
#include "core/NSObject.h"

class UIScrollView;
class RefreshHeader;
class RefreshAutoStateFooter;

namespace UIScrollView_Refresh {

Ref<RefreshHeader> header(const UIScrollView& scrollView);
void setHeader(UIScrollView& scrollView, const Ref<RefreshHeader>& header);
Ref<RefreshAutoStateFooter> footer(const UIScrollView& scrollView);
void setFooter(UIScrollView& scrollView, const Ref<RefreshAutoStateFooter>& footer);

}  // namespace UIScrollView_Refresh
