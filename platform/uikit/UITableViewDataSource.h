#pragma once
// What a table asks its data source: sections, rows, cells, section titles,
// index titles, editing and moving.
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UITableViewCell.h"

class UITableView;

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual NSInteger numberOfSectionsInTableView(UITableView& /*tableView*/) { return 1; }
    virtual NSInteger tableViewNumberOfRowsInSection(UITableView& /*tableView*/, NSInteger /*section*/) { return 0; }
    // Null makes the table show an empty plain cell (and log the fault).
    virtual Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& /*tableView*/,
                                                                const NSIndexPath& /*indexPath*/) {
        return nullptr;
    }
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& /*tableView*/,
                                                                        NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<std::string> tableViewTitleForFooterInSection(UITableView& /*tableView*/,
                                                                        NSInteger /*section*/) {
        return std::nullopt;
    }
    // Titles of the index at the right edge; empty for none.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView& /*tableView*/) { return {}; }
    virtual NSInteger tableViewSectionForSectionIndexTitle(UITableView& /*tableView*/, const std::string& /*title*/,
                                                           NSInteger index) {
        return index;
    }
    virtual bool tableViewCanEditRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
        return true;
    }
    virtual void tableViewCommitEditingStyle(UITableView& /*tableView*/, UITableViewCellEditingStyle /*style*/,
                                             const NSIndexPath& /*indexPath*/) {}
    virtual bool tableViewCanMoveRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
        return false;
    }
    virtual void tableViewMoveRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*from*/,
                                             const NSIndexPath& /*to*/) {}
};
