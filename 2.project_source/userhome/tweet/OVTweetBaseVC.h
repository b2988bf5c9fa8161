#pragma once
// One user's micro-blog entries in the order the server sends them, ten a
// page ("0-4"), drawn by the entry cell with their heights cached on the
// entries. A tap opens the entry's detail page; a user without entries gets
// one empty row. Keeps praise and comment counts in step with the detail page.
// Subclasses add the refresh header, their own sections or their own request.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVPersonalNoneTweetView;
class OVTweetBaseCell;
class OVTweetUserDynamicModel;
class UIColor;

class OVTweetBaseVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kTweetPageLimit = 10;

    ~OVTweetBaseVC() override;

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    bool hasLoadTweet() const { return hasLoadTweet_; }
    double noneDataHeight() const { return noneDataHeight_; }
    const Ref<OVPersonalNoneTweetView>& noneDataView();
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    // The entries shown (the rows that are entries).
    std::vector<Ref<OVTweetUserDynamicModel>> tweets();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void refreshTweet() { loadTweet(true); }
    void loadMoreTweet() { loadTweet(false); }
    virtual void loadTweet(bool firstPage);
    // Which list a timeline request was asked for: a first page starts a new
    // one when it is asked for and again when it is applied, so pages asked
    // for before either no longer belong.
    struct TweetPageAsk {
        bool firstPage = true;
        std::uint64_t list = 0;
    };
    // Every timeline request takes one when it goes out.
    TweetPageAsk askTweetPage(bool firstPage);
    // The reply handling every timeline request shares. A reply ends only its
    // own control (header for a first page, footer for a later one) and
    // changes nothing when its list was replaced meanwhile.
    void applyTweetReply(const Ref<NSObject>& reply, const TweetPageAsk& ask);
    void applyTweetFailure(const TweetPageAsk& ask);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void viewImages(const std::vector<std::string>& urls, std::size_t index);
    void pushToWebControllerWithURL(const std::string& url);
    virtual void jumpToUserHomePage(std::int64_t uid);

    void setNoneDataTipIsOther(bool isOther);
    void setNoneDataBgColor(const Ref<UIColor>& color);
    void updateTopMarginForTip(double margin);
    void tweetPraeseOrCommentNumChange(const Ref<NSObject>& object);

protected:
    void didInit() override;
    // Home and club pages put no space above their first entry.
    virtual bool firstRowWithoutHeaderSpace() const { return false; }
    virtual CGFloat emptyRowHeight();
    double headerSpaceForRow(std::size_t row) const;

private:
    std::int64_t uid_ = 0;
    bool hasLoadTweet_ = false;
    std::uint64_t tweetList_ = 0;
    double noneDataHeight_ = 0;
    Ref<OVPersonalNoneTweetView> noneDataView_;
    std::vector<std::string> arraysBrowser_;
};
