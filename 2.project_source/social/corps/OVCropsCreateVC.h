#pragma once
// "创建战队": a new team's logo (uploaded to object storage), name (from the
// name setting screen), realm, introduction and recruiting slogan; "提交"
// asks for a name and sends createTeam once at a time. After a created team
// the form runs createSuccess and closes; a refusal shows the server's
// message. Openers set createSuccess and push it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "social/corps/OVCorpsKeyboardSwitch.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVClanLogoCell;
class OVCorpsLogoPicker;
class UIImage;
class UITableView;
class UIView;

class OVCropsCreateVC : public OVBaseViewController,
                        public UITableViewDataSource,
                        public UITableViewDelegate {
public:
    static constexpr double kFooterHeight = 82;

    OVCropsCreateVC();
    ~OVCropsCreateVC() override;

    void setCreateSuccess(std::function<void()> block) { createSuccess_ = std::move(block); }
    const std::function<void()>& createSuccess() const { return createSuccess_; }

    // The values a submission sends.
    const std::string& logoUrl() const { return logoUrl_; }
    std::int64_t section() const { return section_; }
    const std::string& clanName() const { return clanName_; }
    const std::string& introduce() const { return introduce_; }
    const std::string& declare() const { return declare_; }
    const std::map<std::string, std::string>& serverDict() const { return serverDict_; }
    const Ref<UITableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void commitInfo();
    // The "提交" button of the team forms, 25 below the top of `footer`, 16 in
    // from its sides, 42 high, running `action`.
    static void addSubmitButton(const Ref<UIView>& footer, std::function<void()> action);
    // Sends createTeam with a spinner on the form's view; "创建战队成功" and
    // `created` after a created team, the server's message or "创建战队失败"
    // otherwise; `finished` runs in either case.
    static void createTeam(const Ref<UIViewController>& form, const std::string& name, const std::string& intro,
                           const std::string& slogan, std::int64_t section, const std::string& logo,
                           std::function<void()> created, std::function<void()> finished);
    void queryForAreaInfo();
    void uploadLogoImage(const Ref<UIImage>& image);
    double getCellHeithtWithInfoDict(const std::map<std::string, std::string>& dict) const;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // Takes a picked picture as the picker hands it over.
    void usePickedImage(const Ref<UIImage>& image);
    const Ref<OVCorpsLogoPicker>& logoPicker();

private:
    void pushNameSetting();

    std::function<void()> createSuccess_;
    Ref<UITableView> tableView_;
    Ref<UIView> footerView_;
    Ref<OVCorpsLogoPicker> logoPicker_;
    Weak<OVClanLogoCell> logoCell_;
    std::string logoUrl_;
    std::int64_t section_ = 0;
    std::string clanName_;
    std::string introduce_;
    std::string declare_;
    std::map<std::string, std::string> serverDict_;
    OVCorpsKeyboardSwitch keyboard_;
    bool submitting_ = false;
};
