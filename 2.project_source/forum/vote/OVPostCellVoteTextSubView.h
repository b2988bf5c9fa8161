#pragma once
// The text-poll block of a thread cell. Lists show at most three options
// (by votes once results show) and take no touches; the thread detail shows
// every option, lets the user tick them while the poll is open and hands
// the ticked ids to `tapForVote`. The block sends nothing itself.
#include <functional>

#include "base/OVView.h"
#include "forum/vote/OVPostVoteBlockSupport.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVPostListPostModel;
class OVPostVoteFooterView;
class OVPostVoteOptionModel;
class UITableView;

class OVPostCellVoteTextSubView : public OVView, public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit OVPostCellVoteTextSubView(const CGRect& frame = CGRect());

    // `hasChoiced`: the poll is open (rows are choice rows). `width` is unused.
    static double heightWithCount(std::size_t count, double width, bool isDetail, bool hasChoiced);

    void displayContentWithModel(const Ref<OVPostListPostModel>& post, bool isDetail);

    bool isDetail() const { return isDetail_; }
    void setIsDetail(bool isDetail) { isDetail_ = isDetail; }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    std::function<void(const OVPostVoteChosenIds& optionIds)> tapForVote;

    const Ref<UIView>& lineOne() const { return lineOne_; }
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<OVPostVoteFooterView>& footerView() const { return footerView_; }
    const Ref<OVPostListPostModel>& model() const { return model_; }
    const OVPostVoteChosenIds& optionsSet() const { return optionsSet_; }

    void layoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    // The options the rows show: all in server order in detail, the three
    // with most votes in lists.
    std::vector<Ref<OVPostVoteOptionModel>> shownOptions() const;
    bool showsChoiceRows() const;
    void rowTapped(std::size_t row);

    bool isDetail_ = false;
    double width_ = 0;
    Ref<UIView> lineOne_;
    Ref<UITableView> tableView_;
    Ref<OVPostVoteFooterView> footerView_;
    Ref<OVPostListPostModel> model_;
    OVPostVoteChosenIds optionsSet_;
};
