#pragma once
// What the two "编辑个人资料" pages share: the profile the rows show (filled
// from the cache), the grouped table, the signature field with its length
// rule, the keyboard manager while on screen, the name editor, the gender
// sheet and birthday picker, the avatar sheet and upload, and the "1-6"
// request that saves the profile. Each page keeps its own rows, save
// button and what follows a save.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/OVBaseViewController.h"
#include "personal/name/OVTextLengthRule.h"
#include "uikit/KeyboardManagerSwitch.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"
#include "uikit/UITextFieldDelegate.h"

class OVPersonalPhotoPicker;
class UIColor;
class UIImage;
class UIImageView;
class UITableView;
class UITableViewCell;
class UITextField;

class OVPersonalProfilePage : public OVBaseViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UITextFieldDelegate {
public:
    static constexpr std::size_t kMaxSignLength = 70;

    OVPersonalProfilePage();
    ~OVPersonalProfilePage() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::string& serverName() const { return serverName_; }
    const std::string& genderText() const { return genderText_; }
    std::int64_t genderType() const { return genderType_; }
    const std::string& birthdayText() const { return birthdayText_; }
    const std::string& signText() const { return signText_; }
    const std::string& photoUrl() const { return photoUrl_; }
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<UIImageView>& profileImgView() const { return profileImgView_; }
    const Ref<UITextField>& signTextField() const { return signTextField_; }

    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                const std::string& replacement) override;
    // The signature field's editing-changed event.
    virtual void textFieldDidChange(UITextField& field) = 0;

    // The avatar sheet's outcome.
    virtual void imagePicked(const Ref<UIImage>& image) = 0;
    virtual void imagePickCancelled() {}

protected:
    // The profile fields from the cache; the page reloads its table.
    void fillFromCache();
    void addTableView(const Ref<UIColor>& background, const char* separator);
    // The signed-in player's uid as the UID row shows it.
    static std::string uidText();
    Ref<UITextField> addSignRow(UITableViewCell& cell, double labelLeft);

    void openPhotoSheet();
    void pushNameEditor();
    // Reloads `row` after a pick, or the whole table without one.
    void openGenderSheet(std::optional<NSIndexPath> row);
    void pickBirthday(const NSIndexPath& row);
    // Uploads `image` under "上传头像"; `done` gets the outcome (not called
    // without a connection).
    void uploadAvatar(const Ref<UIImage>& image, std::function<void(bool uploaded)> done);
    // Sends "1-6" under "修改资料" with the signature as typed. A good answer
    // shows "修改成功" and goes into the cache; anything else shows the
    // server's message or "修改失败". `after` runs on every answer, told
    // whether it saved.
    void sendProfile(std::function<void(bool saved)> after);

    std::string serverName_;
    std::string genderText_;
    std::int64_t genderType_ = 0;
    std::string birthdayText_;
    std::string signText_;
    std::string photoUrl_;

    Ref<UITableView> tableView_;
    Ref<UIImageView> profileImgView_;
    Ref<UITextField> signTextField_;
    OVTextLengthRule signRule_{kMaxSignLength};

private:
    KeyboardManagerSwitch keyboard_;
    Ref<OVPersonalPhotoPicker> photoPicker_;
};
