#pragma once
// "编辑参赛资料": the player's contest profile on the esports server (legal
// name, ZK number, telephone, identity number, university, favourite
// positions and heroes). It loads the profile on opening and on each pull,
// checks each typed value when its edit ends and all four again on "保存",
// requires fields by the contest kind (fromType: 0 none, 1 college, 2
// inter-city), saves with updateUserInformation and posts the profile change
// once the profile was loaded again. For college contests the student card
// can be uploaded too; its address goes with the save. Leaving with unsaved
// changes asks first.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/KeyboardManagerSwitch.h"
#include "core/ValueFwd.h"
#include "personal/contest/CertificateCellDelegate.h"
#include "uikit/UINavigationBackHandler.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVEsportUniversityModel;
class OVPersonalPhotoPicker;
class OVSMSView;
class OVSettingGroup;
class UIImage;
class UILabel;
class UITableView;
class UITextField;
class UIView;

class OVPersonalTrueInfoSettingVC : public OVBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public CertificateCellDelegate,
                                    public UINavigationBackHandler {
public:
    static constexpr const char* kRequiredText = "必填项未完善,无法保存";
    static constexpr const char* kLeaveText = "未保存您的资料,请确认是否退出";
    static constexpr const char* kBadZkText = "请输入正确的zk号码";
    static constexpr const char* kBadPhoneText = "请输入正确的手机号码";
    static constexpr const char* kBadIdText = "请输入正确的身份证号";

    OVPersonalTrueInfoSettingVC();
    ~OVPersonalTrueInfoSettingVC() override;

    // A page for a university chosen by the opener (a list entry: "name", "_id").
    static Ref<OVPersonalTrueInfoSettingVC> getCompleteViewControllerWithSchoolInfo(const Value& school);
    // The header tip of a contest kind.
    static std::optional<std::string> tipOfFromType(std::uint64_t fromType);

    std::uint64_t fromType = 0;
    bool back2V = false;
    Ref<OVEsportUniversityModel> schoolInfo;
    bool isCompleteInfo = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void modifyInfoWithFromType(std::uint64_t type);
    void loadGroupItems();
    void applyForGetUserInformationWithCompleteBlock(std::function<void()> complete);
    void reloadTableView();
    void saveClick();
    void customBackItemClicked();
    void chooseImage();
    void uploadLogoImage(const Ref<UIImage>& image);

    // The values as the page holds them.
    const Ref<OVEsportUniversityModel>& university() const { return university_; }
    const std::string& realName() const { return realName_; }
    const std::string& zk() const { return zk_; }
    const std::string& phone() const { return phone_; }
    const std::string& idNumber() const { return idNumber_; }
    const std::string& stuCard() const { return stuCard_; }
    const std::vector<std::string>& adeptPosions() const { return adeptPosions_; }
    const std::vector<std::string>& adepetHeros() const { return adepetHeros_; }
    bool isClickSave() const { return isClickSave_; }
    bool hasUnsavedChanges() const;
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const std::map<std::string, Ref<UIImage>>& imagesDict() const { return imagesDict_; }
    const Ref<OVSMSView>& smsView();

    // UINavigationBackHandler: unsaved changes ask first.
    bool navigationShouldPopOnBackButton() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void certificateCellTapForStudet() override;
    void certificateCellTapForDeleteStudent() override;

private:
    void fieldEnded(UITextField& field);
    bool showsCertificate() const { return fromType == 1; }
    void pushUniversityPicker();
    void pushPositionPicker();
    void pushHeroPicker();
    void imagePicked(const Ref<UIImage>& image);

    Ref<UITableView> tableView_;
    Ref<UIView> footerView_;
    Ref<UIView> headerTipView_;
    Ref<UILabel> tipLabel_;
    std::vector<Ref<OVSettingGroup>> dataArray_;
    std::map<std::string, Ref<UIImage>> imagesDict_;
    Ref<OVSMSView> smsView_;
    Ref<OVPersonalPhotoPicker> photoPicker_;
    Weak<UITextField> nameTextField_;
    Weak<UITextField> zkTextField_;
    Weak<UITextField> phoneTextField_;
    Weak<UITextField> idCardTextField_;

    Ref<OVEsportUniversityModel> university_;
    std::string realName_;
    std::string zk_;
    std::string phone_;
    std::string idNumber_;
    std::string stuCard_;
    std::vector<std::string> adeptPosions_;
    std::vector<std::string> adepetHeros_;
    bool isEverChangeRealName_ = false;
    bool isEverChangeZK_ = false;
    bool isEverChangePhone_ = false;
    bool isEverChangeUni_ = false;
    bool isEverChangePositons_ = false;
    bool isEverChangeHero_ = false;
    bool isClickSave_ = false;
    bool isSelectedStudentCard_ = false;
    KeyboardManagerSwitch keyboard_;
};
