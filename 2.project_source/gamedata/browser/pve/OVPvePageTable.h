#pragma once
// The one plain table of a PVE page: pinned to the page's view on the page
// background, with its own background, no separators and no scroll
// indicators; the page is its data source and delegate.
#include <string>

#include "core/NSObject.h"

class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class UIViewController;

class OVPvePageTable {
public:
    static void install(UIViewController& page, const Ref<UITableView>& table, const std::string& tableBackground,
                        Weak<UITableViewDataSource> dataSource, Weak<UITableViewDelegate> delegate);
};
