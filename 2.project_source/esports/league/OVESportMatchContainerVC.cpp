#include "esports/league/OVESportMatchContainerVC.h"

#include "esports/model/OVEsportGameModel.h"
#include "foundation/StringUtil.h"
#include "uikit/UIOrientation.h"

bool OVESportMatchContainerVC::playoffsBegun(const OVEsportGameModel& model, double now) {
    const double start = static_cast<double>(str::integerValue(model.playoffsStartTime));
    return static_cast<std::int64_t>((now - start) / 60.0) > 0;
}

std::vector<OVESportMatchContainerVC::Page> OVESportMatchContainerVC::pagesForLeague(const OVEsportGameModel& model,
                                                                                     double now) {
    if (model.professionalLeague != 0) return {Page::Schedule, Page::Information, Page::Guessing};
    if (playoffsBegun(model, now)) {
        return {Page::Schedule, Page::Information, Page::Guessing, Page::SeasonRanking, Page::YearRanking};
    }
    return {Page::SeasonRanking, Page::Guessing, Page::Information, Page::YearRanking};
}

OVESportMatchContainerVC::OVESportMatchContainerVC(Ref<OVEsportGameModel> model)
    : OVESportMatchContainerVC(model, {}) {}

OVESportMatchContainerVC::OVESportMatchContainerVC(Ref<OVEsportGameModel> model, std::vector<Page> pages)
    : OVSegmentPageViewController({}, true), model_(std::move(model)), pages_(std::move(pages)) {}

OVESportMatchContainerVC::~OVESportMatchContainerVC() = default;

void OVESportMatchContainerVC::didInit() { OVSegmentPageViewController::didInit(); }

UIInterfaceOrientationMask OVESportMatchContainerVC::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait;
}

const Ref<UIImageView>& OVESportMatchContainerVC::headerImg() { return headerImg_; }
const Ref<OVEsportGuessCommentToolbar>& OVESportMatchContainerVC::commentToolbar() { return commentToolbar_; }
const Ref<OVEsportBetCommListVC>& OVESportMatchContainerVC::commentListVc() { return commentListVc_; }
const Ref<OVEsportGuessCommentView>& OVESportMatchContainerVC::commentView() { return commentView_; }

void OVESportMatchContainerVC::viewDidLoad() { OVSegmentPageViewController::viewDidLoad(); }
void OVESportMatchContainerVC::viewWillAppearOnce(bool animated) { OVSegmentPageViewController::viewWillAppearOnce(animated); }
void OVESportMatchContainerVC::keyboardWillChangeFrame(const NSNotification&) {}
void OVESportMatchContainerVC::againstPic() {}
void OVESportMatchContainerVC::tapRuleAction() {}
void OVESportMatchContainerVC::jumpToEsportGuess() {}
void OVESportMatchContainerVC::segmentTapped(std::int64_t) {}
void OVESportMatchContainerVC::refillTicker() {}
