/*
 * Dresses a reused none-data cell as a card for a section with nothing to list: the cell goes
 * clear and only its inner panel stays white.
 */
#include "esports/betfirst/OVEsportBetEmptyRow.h"

#include "6_util/UIImage+Orvyn.h"
#include "widgets/OVNoneDataCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UITableView.h"

Ref<UITableViewCell> OVEsportBetEmptyRow::dequeue(UITableView& tableView, const std::string& tip) {
    auto cell = std::dynamic_pointer_cast<OVNoneDataCell>(tableView.dequeueReusableCellWithIdentifier("OVNoneDataCell"));
    cell->setBackgroundColor(UIColor::clearColor());
    cell->contentBackView()->setBackgroundColor(UIColor::whiteColor());
    // Dequeued cells come back with the constraints of an earlier use, so they are replaced here;
    // adding a second set would pile up.
    remakeConstraints(cell->contentBackView(), [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(cell->contentView());
        make.left().equalTo(cell->contentView()->layoutLeft()).offset(5);
        make.right().equalTo(cell->contentView()->layoutRight()).offset(-5);
    });
    cell->setTipImage(UIImage_Orvyn::ovImageNamed("personal_none_tweet"));
    cell->setTipText(tip);
    return cell;
}
