#pragma once
// What a table asks and tells its delegate (besides the scroll-view
// callbacks). Sizes the delegate does not give (std::nullopt) come from the
// table's own properties.
#include <optional>
#include <string>

#include "uikit/NSIndexPath.h"
#include "uikit/UIScrollViewDelegate.h"
#include "uikit/UITableViewCell.h"

class UITableView;

class UITableViewDelegate : public UIScrollViewDelegate {
public:
    // --- Sizes --------------------------------------------------------------
    virtual std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                    const NSIndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                     NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                     NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewEstimatedHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                             const NSIndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewEstimatedHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                              NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewEstimatedHeightForFooterInSection(UITableView& /*tableView*/,
                                                                              NSInteger /*section*/) {
        return std::nullopt;
    }

    // --- Section views ------------------------------------------------------
    virtual Ref<UIView> tableViewViewForHeaderInSection(UITableView& /*tableView*/, NSInteger /*section*/) {
        return nullptr;
    }
    virtual Ref<UIView> tableViewViewForFooterInSection(UITableView& /*tableView*/, NSInteger /*section*/) {
        return nullptr;
    }

    // --- Display ------------------------------------------------------------
    virtual void tableViewWillDisplayCell(UITableView& /*tableView*/, UITableViewCell& /*cell*/,
                                          const NSIndexPath& /*indexPath*/) {}
    virtual void tableViewDidEndDisplayingCell(UITableView& /*tableView*/, UITableViewCell& /*cell*/,
                                               const NSIndexPath& /*indexPath*/) {}
    virtual void tableViewWillDisplayHeaderView(UITableView& /*tableView*/, UIView& /*view*/, NSInteger /*section*/) {}
    virtual void tableViewWillDisplayFooterView(UITableView& /*tableView*/, UIView& /*view*/, NSInteger /*section*/) {}

    // --- Selection ----------------------------------------------------------
    virtual bool tableViewShouldHighlightRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
        return true;
    }
    // The row to select instead, or std::nullopt to select nothing.
    virtual std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView& /*tableView*/,
                                                                         const NSIndexPath& indexPath) {
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {}
    virtual std::optional<NSIndexPath> tableViewWillDeselectRowAtIndexPath(UITableView& /*tableView*/,
                                                                           const NSIndexPath& indexPath) {
        return indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {}

    // --- Editing ------------------------------------------------------------
    virtual UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& /*tableView*/,
                                                                               const NSIndexPath& /*indexPath*/) {
        return UITableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    // Where a row dragged to `proposed` may go.
    virtual NSIndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPath(UITableView& /*tableView*/,
                                                                          const NSIndexPath& /*from*/,
                                                                          const NSIndexPath& proposed) {
        return proposed;
    }
};
