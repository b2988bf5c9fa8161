#pragma once
// The final of a league drawn by a local page of the framework bundle
// ("zjs_new.html"): this screen loads the final's match (the first match of
// an esports stage, or of round 1 of a league-server league) and hands it to
// the page as JSON text; the page raises five link schemes, which come back
// here and open the guess, watch or team screens. The schemes are never
// followed, also before a final has arrived.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "esports/schedule/OVMatchScheduleStagePage.h"
#include "web/UIWebView.h"

class OVEsportMatchModel;
class OVEsportScheduModel;
class OVPostMainNoDataView;
class OVRplMatchGroupInGameRoundModel;
class OVRplMatchListModel;
class UIImageView;
class UIScrollView;

class OVMatchScheduleFinalVC : public OVBaseViewController,
                               public UIWebViewDelegate,
                               public OVMatchScheduleStagePage {
public:
    static constexpr const char* kPageResource = "zjs_new";
    static constexpr const char* kEmptyTip = "点击加载数据~";

    OVMatchScheduleFinalVC() = default;
    explicit OVMatchScheduleFinalVC(Ref<OVEsportScheduModel> stage) : scheduleModel_(std::move(stage)) {}
    ~OVMatchScheduleFinalVC() override;

    const Ref<OVRplMatchListModel>& model() const { return model_; }
    void setModel(const Ref<OVRplMatchListModel>& league) { model_ = league; }
    const Ref<OVEsportScheduModel>& scheduleModel() const { return scheduleModel_; }
    bool showHeader() const { return showHeader_; }
    void setShowHeader(bool on) override { showHeader_ = on; }
    void setJumpToMoreScheduleBlock(std::function<void()> block) override { jumpToMoreScheduleBlock_ = std::move(block); }

    // The loaded matches (league-server or esports ones); the first is the final.
    const std::vector<Ref<NSObject>>& dataArray() const { return dataArray_; }
    bool hasLoadModules() const { return hasLoadModules_; }
    bool isRequestError() const { return isRequestError_; }

    Ref<UIScrollView> scrollView();
    Ref<UIWebView> webView();
    Ref<UIImageView> tipImg();
    Ref<OVPostMainNoDataView> postMainNoneDataView();

    void loadMatchList();
    void loadScheduleMatchList();
    void beginLoadFinalHtml();
    void tapMoreScheduleAction();

    // The compact JSON a final is handed over as ("" when it cannot be
    // written), and the script call that hands it: the text travels as one
    // JSON-encoded script string, never pasted between quotes.
    static std::string jsonTextOfMatch(const OVEsportMatchModel& match);
    static std::string jsonTextOfMatch(const OVRplMatchGroupInGameRoundModel& match);
    static std::string scriptCall(const std::string& function, const std::string& jsonText);
    static bool isFinalScheme(const std::string& scheme);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

    std::string segmentTitle() override;
    Ref<UIScrollView> streachScrollView() override { return scrollView(); }

private:
    void handleScheme(const std::string& scheme);
    void openTeam(const std::string& scheme);
    void openWatch();

    Ref<OVRplMatchListModel> model_;
    Ref<OVEsportScheduModel> scheduleModel_;
    bool showHeader_ = false;
    std::function<void()> jumpToMoreScheduleBlock_;
    std::vector<Ref<NSObject>> dataArray_;
    bool hasLoadModules_ = false;
    bool isRequestError_ = false;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
    Ref<UIWebView> webView_;
    Ref<UIImageView> tipImg_;
    Ref<OVPostMainNoDataView> postMainNoneDataView_;
};
