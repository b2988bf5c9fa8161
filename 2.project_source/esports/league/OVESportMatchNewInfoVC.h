#pragma once
// The information page of a league page: the rules row, the league's videos
// (two side by side, "更多" from three) and its news (at most three rows,
// "更多" from four), each from the news-search channel the league carries.
// Videos load first, then news; the news load even when the videos fail.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVInformationModel;
class OVInformationRsp;

class OVESportMatchNewInfoVC : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr std::int64_t kPageSize = 12;
    static constexpr double kEmptyRowHeight = 120;
    static constexpr std::size_t kNewsRowsShown = 3;

    const std::string& videoInfoCode() const { return videoInfoCode_; }
    void setVideoInfoCode(const std::string& code) { videoInfoCode_ = code; }
    const std::string& contentInfoCode() const { return contentInfoCode_; }
    void setContentInfoCode(const std::string& code) { contentInfoCode_ = code; }
    const std::string& ruleUrl() const { return ruleUrl_; }
    void setRuleUrl(const std::string& url) { ruleUrl_ = url; }
    const std::vector<Ref<OVInformationModel>>& videosArray() const { return videosArray_; }
    const Ref<OVInformationRsp>& infomationRsp() const { return infomationRsp_; }
    bool isLoadInfo() const { return isLoadInfo_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadInfos();
    void tapForMoreVideos();
    void tapForMoreInfo();

    std::string segmentTitle() override;
    std::optional<std::string> segmentImage() override { return std::string("esport_match_info_icon_nor"); }
    std::optional<std::string> segmentSelectedImage() override { return std::string("esport_match_info_icon_sel"); }
    Ref<UIScrollView> streachScrollView() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    using ChannelReply = std::function<void(OVESportMatchNewInfoVC& self, const Ref<OVInformationRsp>& reply)>;
    // One channel's first page; `then` gets the reply, or null after a failure.
    void loadChannel(const std::string& code, ChannelReply then);
    void loadNews();
    void finishLoad();
    Ref<OVInformationModel> newsAt(std::size_t index) const;
    Ref<UITableViewCell> emptyCell(UITableView& tableView, const std::string& tipKey);
    void pushFromHere(const Ref<UIViewController>& screen);

    std::string videoInfoCode_;
    std::string contentInfoCode_;
    std::string ruleUrl_;
    std::vector<Ref<OVInformationModel>> videosArray_;
    Ref<OVInformationRsp> infomationRsp_;
    bool isLoadInfo_ = false;
};
