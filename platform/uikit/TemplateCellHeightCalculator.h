#pragma once
// Row heights of a table measured on template cells: one cell per reuse
// identifier is made once, configured for the row and laid out at the
// table's width; its content view's compressed fitting height is the row
// height. Nothing is cached between requests.
#include <functional>
#include <map>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UITableView;
class UITableViewCell;

class TemplateCellHeightCalculator : public NSObject {
public:
    using Configuration = std::function<void(UITableViewCell& cell)>;

    // 0 when the identifier is not registered with the table.
    CGFloat heightForCellWithIdentifier(UITableView& tableView, const std::string& identifier,
                                        const Configuration& configuration);

private:
    std::map<std::string, Ref<UITableViewCell>> templates_;
};
