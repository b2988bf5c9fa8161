#pragma once
// The base of the stage pages drawn as tables (group stage, eight-team and
// semi-final): one stage of the esports server or one league of the league
// server as their source, pull-to-refresh, an optional header row with the
// more-schedule picture, the empty state "暂时还没有比赛,敬请期待", and the
// actions of a professional match row (latest bet, live or video page, team
// home).
#include <cstdint>
#include <functional>
#include <string>

#include "esports/schedule/OVMatchScheduleStagePage.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportScheduModel;
class OVMatchScheduleHeaderCell;
class OVMatchScheduleMatchCell;
class OVPostMainNoDataView;
class OVRplMatchListModel;

class OVMatchScheduleListPage : public OVBaseMoreViewController, public OVMatchScheduleStagePage {
public:
    static constexpr const char* kEmptyTip = "暂时还没有比赛,敬请期待";

    OVMatchScheduleListPage() = default;
    explicit OVMatchScheduleListPage(Ref<OVEsportScheduModel> stage) : scheduleModel_(std::move(stage)) {}

    const Ref<OVEsportScheduModel>& scheduleModel() const { return scheduleModel_; }
    // The league-server source; when set it decides the source.
    const Ref<OVRplMatchListModel>& model() const { return model_; }
    void setModel(const Ref<OVRplMatchListModel>& league) { model_ = league; }
    bool showHeader() const { return showHeader_; }
    void setShowHeader(bool on) override { showHeader_ = on; }
    const std::function<void()>& jumpToMoreScheduleBlock() const { return jumpToMoreScheduleBlock_; }
    void setJumpToMoreScheduleBlock(std::function<void()> block) override { jumpToMoreScheduleBlock_ = std::move(block); }

    virtual void loadMatchList() = 0;
    virtual void loadScheduleMatchList() = 0;
    // The empty state (without rows and without the header) and a redraw.
    void reloadControllerView();
    Ref<OVPostMainNoDataView> postMainNoneDataView();

    Ref<UIScrollView> streachScrollView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

protected:
    virtual bool hasRows() const = 0;
    // The end of an esports-server load, answered or failed: the refresh
    // ends, then the empty state and a redraw.
    void finishScheduleLoad();
    // A new header row (never dequeued) whose picture runs the page's block.
    Ref<OVMatchScheduleHeaderCell> makeHeaderCell();
    // Latest bet, live and video pages and team homes for professional rows.
    void setEsportBlocks(OVMatchScheduleMatchCell& cell);
    // The stage's name, or `fallback` without a stage or a name.
    std::string stageNameOr(const std::string& fallback) const;

private:
    void firstLoad();

    Ref<OVEsportScheduModel> scheduleModel_;
    Ref<OVRplMatchListModel> model_;
    bool showHeader_ = false;
    std::function<void()> jumpToMoreScheduleBlock_;
    Ref<OVPostMainNoDataView> postMainNoneDataView_;
};
