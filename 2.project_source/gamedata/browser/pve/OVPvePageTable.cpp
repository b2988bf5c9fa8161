/*
 * Adds a table to a page's view, gives it the shared look and connects it to its data source and
 * delegate. Both arrive as weak references, so the caller must keep them alive.
 */
#include "gamedata/browser/pve/OVPvePageTable.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

void OVPvePageTable::install(UIViewController& page, const Ref<UITableView>& table, const std::string& tableBackground,
                             Weak<UITableViewDataSource> dataSource, Weak<UITableViewDelegate> delegate) {
    auto root = page.view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    root->addSubview(table);
    // The table has to be in the root view already, since constraints need both views in one
    // hierarchy.
    makeConstraints(table, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    table->setBackgroundColor(UIColor_HexString::colorWithHexString(tableBackground));
    table->setBackgroundView(nullptr);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setShowsHorizontalScrollIndicator(false);
    table->setShowsVerticalScrollIndicator(false);
    table->setDataSource(std::move(dataSource));
    table->setDelegate(std::move(delegate));
}
