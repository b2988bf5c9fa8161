/*
 * Measures a table row by filling a kept template cell and asking Auto Layout for the height of
 * its content view.
 */
#include "uikit/TemplateCellHeightCalculator.h"

#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

CGFloat TemplateCellHeightCalculator::heightForCellWithIdentifier(UITableView& tableView,
                                                                  const std::string& identifier,
                                                                  const Configuration& configuration) {
    auto& cell = templates_[identifier];
    if (!cell) cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        // The lookup above inserted an empty entry; removing it leaves cell dangling, so nothing
        // may use it afterwards.
        templates_.erase(identifier);
        return 0;
    }
    const CGFloat width = tableView.bounds().width();
    cell->setFrame(CGRect{0, 0, width, cell->frame().height()});
    // Resets what the previous row left in the shared template before the next one is configured.
    cell->prepareForReuse();
    if (configuration) configuration(*cell);
    const auto& content = cell->contentView();
    content->setFrame(CGRect{0, 0, width, content->frame().height()});
    // Width is required and height is weak, so the constraints decide how tall the row gets.
    const CGSize fitting = content->systemLayoutSizeFittingSize(CGSize{width, 0}, UILayoutPriorityRequired,
                                                                UILayoutPriorityFittingSizeLevel);
    return fitting.height;
}
