#pragma once
// The page of one league: picture segments over the league's pages (schedule,
// information, guessing, rankings; which and in which order depends on the
// league being professional and its playoffs having begun) and a comment bar
// at the bottom for the league's comments (topic type 1, topic id game_id).
#include <cstdint>
#include <vector>

#include "container/OVSegmentPageViewController.h"

class NSNotification;
class OVEsportBetCommListVC;
class OVEsportGameModel;
class OVEsportGuessCommentToolbar;
class OVEsportGuessCommentView;
class UIImageView;

class OVESportMatchContainerVC : public OVSegmentPageViewController {
public:
    enum class Page { Schedule, Information, Guessing, SeasonRanking, YearRanking };

    explicit OVESportMatchContainerVC(Ref<OVEsportGameModel> model);
    ~OVESportMatchContainerVC() override;

    // True once a whole minute has passed since the playoff start (a missing
    // start reads 0, so it counts as begun); `now` in Unix seconds.
    static bool playoffsBegun(const OVEsportGameModel& model, double now);
    // The pages of a league, left to right.
    static std::vector<Page> pagesForLeague(const OVEsportGameModel& model, double now);

    const Ref<OVEsportGameModel>& model() const { return model_; }
    const std::vector<Page>& pages() const { return pages_; }

    const Ref<UIImageView>& headerImg();
    const Ref<OVEsportGuessCommentToolbar>& commentToolbar();
    const Ref<OVEsportBetCommListVC>& commentListVc();
    const Ref<OVEsportGuessCommentView>& commentView();
    const Ref<NSObject>& medalDic() const { return medalDic_; }
    void setMedalDic(const Ref<NSObject>& medals) { medalDic_ = medals; }

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

    void keyboardWillChangeFrame(const NSNotification& notification);
    // Presents the against-plan picture while this page is on top.
    void againstPic();
    void tapRuleAction();
    void jumpToEsportGuess();
    // What the segment bar runs after a tap on segment `index`.
    void segmentTapped(std::int64_t index);

protected:
    void didInit() override;

private:
    OVESportMatchContainerVC(Ref<OVEsportGameModel> model, int);
    OVESportMatchContainerVC(Ref<OVEsportGameModel> model, std::vector<Page> pages);
    void refillTicker();
    void pushFromHere(const Ref<UIViewController>& screen);

    Ref<OVEsportGameModel> model_;
    std::vector<Page> pages_;
    Ref<UIImageView> headerImg_;
    Ref<OVEsportGuessCommentToolbar> commentToolbar_;
    Ref<OVEsportBetCommListVC> commentListVc_;
    Ref<OVEsportGuessCommentView> commentView_;
    // User medals the comment list delivers; kept for the comment views.
    Ref<NSObject> medalDic_;
};
