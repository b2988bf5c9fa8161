/*
 * Fills a table with a measured header and one row per skill. Loading first collects the skills,
 * then creates the height calculator, the table and the header, because each later step or
 * callback uses the earlier ones. The table's callbacks answer from the collected list, and the
 * header is measured again when the table's width changes.
 */
#include "gamedata/browser/detail/OVHeroDetailSkillViewController.h"

#include "8_db/hero/OVHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/detail/OVHeroDetailPropertyTabHeader.h"
#include "gamedata/browser/detail/OVHeroSkillCell.h"
#include "uikit/CompressedFittingSize.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"

void OVHeroDetailSkillViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::clearColor());
    // The rows are fixed here, so a hero set after loading does not change them. A hero without a
    // W skill gives Q, E and R as rows 0, 1 and 2.
    killDatas_.clear();
    if (heroModel_) {
        for (const auto& skill : {heroModel_->q_skill_model, heroModel_->w_skill_model, heroModel_->e_skill_model,
                                  heroModel_->r_skill_model}) {
            if (skill) killDatas_.push_back(skill);
        }
    }
    // Created before the table, because the row height callback uses it without a null check.
    heightCalculator_ = New<TemplateCellHeightCalculator>();
    createTableView();
    createTableHeader();
}

void OVHeroDetailSkillViewController::createTableView() {
    auto root = view();
    tableView_ = New<UITableView>(root->bounds(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor::clearColor());
    auto self = selfRef<OVHeroDetailSkillViewController>();
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    tableView_->setAlwaysBounceVertical(true);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->registerClass<OVHeroSkillCell>(OVHeroSkillCell::kReuseIdentifier);
    root->addSubview(tableView_);
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

void OVHeroDetailSkillViewController::createTableHeader() {
    tableHeader_ = New<OVHeroDetailPropertyTabHeader>(heroModel_);
    // The header starts with the table's width and no height; fitTableHeader then works out the
    // height.
    tableHeader_->setFrame(CGRect{0, 0, tableView_->bounds().width(), 0});
    tableView_->setTableHeaderView(tableHeader_);
    fitTableHeader();
}

// The width is set first because the height is measured for it. Needs both the table and the
// header to exist.
void OVHeroDetailSkillViewController::fitTableHeader() {
    CGRect frame = tableHeader_->frame();
    frame.size.width = tableView_->bounds().width();
    frame.size.height = compressedFittingHeight(*tableHeader_, frame.width());
    tableHeader_->setFrame(frame);
    // Assigned again so that the table takes over the new height and moves its rows; changing the
    // frame alone may not do that.
    tableView_->setTableHeaderView(tableHeader_);
}

// The width test also ends the cycle: fitting may cause another layout pass, but by then both
// widths are equal and nothing is measured.
void OVHeroDetailSkillViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    // Measured again once the table has its width: the level row needs room.
    if (tableHeader_ && tableHeader_->frame().width() != tableView_->bounds().width()) fitTableHeader();
}

NSInteger OVHeroDetailSkillViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(killDatas_.size());
}

Ref<UITableViewCell> OVHeroDetailSkillViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                    const NSIndexPath& indexPath) {
    // The cast relies on createTableView having registered this cell class under the same
    // identifier.
    auto cell = std::static_pointer_cast<OVHeroSkillCell>(
        tableView.dequeueReusableCellWithIdentifier(OVHeroSkillCell::kReuseIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A negative row turns into a huge unsigned number, so this one comparison covers both ends.
    if (row < killDatas_.size() && killDatas_[row]) {
        cell->setContentWithSkillModel(*killDatas_[row]);
        // The icon is requested here and not in the height callback, so measuring a row does not
        // ask for it.
        UIImageView_WebCache::setImageWithURL(cell->avatarImageView(), killDatas_[row]->getIconUrlString());
    }
    return cell;
}

std::optional<CGFloat> OVHeroDetailSkillViewController::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                        const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= killDatas_.size() || !killDatas_[row]) return 0;
    const auto skill = killDatas_[row];
    // The measured cell is filled by the same method as the shown one, so the height fits the text
    // on screen. A change to how rows are filled has to be made in both callbacks.
    return heightCalculator_->heightForCellWithIdentifier(tableView, OVHeroSkillCell::kReuseIdentifier,
                                                          [&skill](UITableViewCell& cell) {
        static_cast<OVHeroSkillCell&>(cell).setContentWithSkillModel(*skill);
    });
}

void OVHeroDetailSkillViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                      const NSIndexPath& indexPath) {
    // Rows lead nowhere, so the highlight is just faded out again.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
