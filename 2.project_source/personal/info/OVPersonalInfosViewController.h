#pragma once
// "编辑个人资料" after a user's first sign-in: start-up presents it in a
// navigation controller over the home screen. The same profile as the editor
// of the settings page, with fixed rows: a picked avatar is uploaded at once
// and re-read ("1-4"), the area row shows the cached area name, and a
// successful "保存" ("1-6") closes the page after 0.5 s. A signature being
// typed survives the reloads that other pages cause.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/KeyboardManagerSwitch.h"
#include "personal/name/OVTextLengthRule.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"
#include "uikit/UITextFieldDelegate.h"

class OVPersonalPhotoPicker;
class UIImage;
class UIImageView;
class UITableView;
class UITextField;

class OVPersonalInfosViewController : public OVBaseViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public UITextFieldDelegate {
public:
    static constexpr std::size_t kMaxSignLength = 70;

    OVPersonalInfosViewController();
    ~OVPersonalInfosViewController() override;

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Dismisses the presented navigation controller, or pops the page.
    void customBackItemClicked();
    void saveInfoAction();
    void modifyPersonalInfo();
    void getPersonalInfo();
    void getPersonalProfilePhoto();
    void uploadProfile();
    void relaodTableView();
    void chooseBirthTap();

    const std::string& serverName() const { return serverName_; }
    const std::string& genderText() const { return genderText_; }
    std::int64_t genderType() const { return genderType_; }
    const std::string& birthdayText() const { return birthdayText_; }
    const std::string& signText() const { return signText_; }
    const std::string& photoUrl() const { return photoUrl_; }
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<UIImageView>& profileImgView() const { return profileImgView_; }
    const Ref<UITextField>& signTextField() const { return signTextField_; }
    // The area row's value: the cached name when an area is chosen.
    static std::string areaText();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                const std::string& replacement) override;
    void textFieldDidChange(UITextField& field);

    // A picked avatar shows at once and is uploaded.
    void imagePicked(const Ref<UIImage>& image);

private:
    void openPhotoSheet();
    void openGenderSheet(const NSIndexPath& indexPath);
    void pushNameEditor();
    void pushDefaultServer();

    std::string serverName_;
    std::string genderText_;
    std::int64_t genderType_ = 0;
    std::string birthdayText_;
    std::string signText_;
    std::string photoUrl_;
    // What the person typed since the last reload; kept across reloads.
    std::optional<std::string> typedSign_;
    std::vector<std::vector<double>> heights_;
    KeyboardManagerSwitch keyboard_;

    Ref<UITableView> tableView_;
    Ref<UIImageView> profileImgView_;
    Ref<UITextField> signTextField_;
    Ref<OVPersonalPhotoPicker> photoPicker_;
    OVTextLengthRule signRule_{kMaxSignLength};
};
