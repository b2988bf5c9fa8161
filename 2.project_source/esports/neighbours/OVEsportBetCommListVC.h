#pragma once
// The comments of one topic (0 a bet, 1 a league, 2 an amateur match), in
// its least form until comments are built: the first 20 by time, newest
// first, one row each. Blocks tell the owner what was loaded, sent or
// deleted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportGuessCommentModel;

class OVEsportBetCommListVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kPageSize = 20;

    int topicType = 0;
    std::string guessId;
    std::string betName;
    std::int64_t totalComment = 0;

    std::function<void()> didLoadCommentBlock;
    std::function<void()> didSendCommentBlock;
    std::function<void()> didDeleteCommentBlock;

    // The loaded comments, in the server's order.
    std::vector<Ref<OVEsportGuessCommentModel>> comments() const;
    void refreshData();

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
