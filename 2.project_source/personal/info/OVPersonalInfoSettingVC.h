#pragma once
// "编辑个人资料": the signed-in user's profile editor, pushed by the settings
// page. It shows the avatar, uid, nickname, gender, birthday, default game
// area and signature from the profile cache, loads the profile ("1-4") and
// the area list ("20-1"), and keeps gender, birthday, signature and a picked
// avatar local until "保存": the avatar is uploaded first, then "1-6" goes
// out; the answer fills the cache, the esports profile follows and the
// profile notifications are posted. The nickname and default-area pages save
// by themselves. Created with New and pushed; reports nothing back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/KeyboardManagerSwitch.h"
#include "core/ValueFwd.h"
#include "personal/name/OVTextLengthRule.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"
#include "uikit/UITextFieldDelegate.h"

class OVPersonalPhotoPicker;
class OVSettingGroup;
class UIButton;
class UIImage;
class UIImageView;
class UITableView;
class UITextField;
class UIView;

class OVPersonalInfoSettingVC : public OVBaseViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UITextFieldDelegate {
public:
    static constexpr std::size_t kMaxSignLength = 70;
    static constexpr const char* kSignPlaceholder = "来点正能量^_^";

    OVPersonalInfoSettingVC();
    ~OVPersonalInfoSettingVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadGroupItems();
    void getServerList();
    void getPersonalInfo();
    void relaodTableView();
    void chooseBirthTap();
    void saveClick();
    // Uploads the picked avatar; the block gets the outcome (not called
    // without a connection).
    void uploadProfile(std::function<void(bool uploaded)> done);
    void applyForChangeInfomation();
    void applyForUpdateEsportUserInfo();

    // The page's state, as the rows show it.
    const std::string& serverName() const { return serverName_; }
    const std::string& genderText() const { return genderText_; }
    std::int64_t genderType() const { return genderType_; }
    const std::string& birthdayText() const { return birthdayText_; }
    const std::string& signText() const { return signText_; }
    const std::string& photoUrl() const { return photoUrl_; }
    const std::string& areaName() const { return areaName_; }
    bool isSelectedImage() const { return isSelectedImage_; }
    const Ref<UIImage>& photoImage() const { return photoImage_; }
    const std::vector<Ref<OVSettingGroup>>& dataArray() const { return dataArray_; }
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<UIImageView>& profileImgView() const { return profileImgView_; }
    const Ref<UITextField>& signTextField() const { return signTextField_; }
    const Ref<UIButton>& saveBtn() const { return saveBtn_; }

    // UITableViewDataSource / UITableViewDelegate
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // UITextFieldDelegate and the field's editing-changed event
    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                const std::string& replacement) override;
    void textFieldDidChange(UITextField& field);

    // The avatar picker's outcome: a picked picture waits for "保存"; a
    // cancel keeps an earlier pick pending.
    void imagePicked(const Ref<UIImage>& image);
    void imagePickCancelled();

private:
    void openPhotoSheet();
    void openGenderSheet();
    void pushNameEditor();
    void pushDefaultServer();

    std::string serverName_;
    std::string genderText_;
    std::int64_t genderType_ = 0;
    std::string birthdayText_;
    std::string signText_;
    std::string photoUrl_;
    std::string areaName_;
    bool isSelectedImage_ = false;
    Ref<UIImage> photoImage_;
    KeyboardManagerSwitch keyboard_;

    Ref<UITableView> tableView_;
    Ref<UIView> footerView_;
    Ref<UIImageView> profileImgView_;
    Ref<UITextField> signTextField_;
    Ref<UIButton> saveBtn_;
    std::vector<Ref<OVSettingGroup>> dataArray_;
    Ref<OVPersonalPhotoPicker> photoPicker_;
    OVTextLengthRule signRule_{kMaxSignLength};
};
