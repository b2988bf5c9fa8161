/*
 * Declares a table page that also serves as one segment of a pager: the pager reads segmentTitle
 * and streachScrollView, while the table callbacks supply the rows. The stored type and league
 * decide what is shown. The header view and the player's own model are kept beside the rows,
 * because they are loaded by a separate call.
 */
#pragma once
// One page of the guess rankings: one kind for one league (none: all), the
// player's own value and place in the table header, then the ranked
// players. Setting the league after the view has loaded loads the page.
#include <optional>
#include <string>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportAllTypeRanksModel;
class OVEsportGuessRateListHeaderView;

class OVEsportGuessTotalListNewVC : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    void viewDidLoad() override;

    int type() const { return type_; }
    // Only stores the kind and starts no load, so set it before the league when that is what
    // triggers loading. The segment title follows the new kind at once, as it is worked out from
    // type_ on each call.
    void setType(int type) { type_ = type; }
    const std::optional<std::string>& gameId() const { return gameId_; }
    void setGameId(const std::optional<std::string>& gameId);

    // Static, so a caller can get the title of a kind without having a page of that kind.
    static std::string rankTitle(int type);
    std::string getIncomeWithRankModel(const Ref<OVEsportAllTypeRanksModel>& model, int type) const;
    void loadRankData();
    void loadMyRankData();
    void setRankInformation();

    const Ref<OVEsportGuessRateListHeaderView>& headerView() const { return headerView_; }
    const Ref<OVEsportAllTypeRanksModel>& myRankModel() const { return myRankModel_; }

    std::string segmentTitle() override { return rankTitle(type_); }
    Ref<UIScrollView> streachScrollView() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;

private:
    int type_ = 0;
    std::optional<std::string> gameId_;
    // This and the model below start out null, and their getters return them as they are, so
    // callers must expect null early on.
    Ref<OVEsportGuessRateListHeaderView> headerView_;
    Ref<OVEsportAllTypeRanksModel> myRankModel_;
};
