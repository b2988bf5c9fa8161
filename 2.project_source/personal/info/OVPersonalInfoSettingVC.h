#pragma once
// "编辑个人资料": the signed-in user's profile editor, pushed by the settings
// page. It shows the avatar, uid, nickname, gender, birthday, default game
// area and signature from the profile cache, loads the profile ("1-4") and
// the area list ("20-1"), and keeps gender, birthday, signature and a picked
// avatar local until "保存": the avatar is uploaded first, then "1-6" goes
// out; the answer fills the cache, the esports profile follows and the
// profile notifications are posted. The nickname and default-area pages save
// by themselves. Created with New and pushed; reports nothing back.
#include <functional>
#include <string>
#include <vector>

#include "personal/info/OVPersonalProfilePage.h"

class OVSettingGroup;
class UIButton;
class UIView;

class OVPersonalInfoSettingVC : public OVPersonalProfilePage {
public:
    static constexpr const char* kSignPlaceholder = "来点正能量^_^";

    OVPersonalInfoSettingVC();
    ~OVPersonalInfoSettingVC() override;

    void viewDidLoad() override;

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

    // The page's own state, beside the profile the base holds.
    const std::string& areaName() const { return areaName_; }
    bool isSelectedImage() const { return isSelectedImage_; }
    const Ref<UIImage>& photoImage() const { return photoImage_; }
    const std::vector<Ref<OVSettingGroup>>& dataArray() const { return dataArray_; }
    const Ref<UIButton>& saveBtn() const { return saveBtn_; }

    // UITableViewDataSource / UITableViewDelegate
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void textFieldDidChange(UITextField& field) override;

    // The avatar picker's outcome: a picked picture waits for "保存"; a
    // cancel keeps an earlier pick pending.
    void imagePicked(const Ref<UIImage>& image) override;
    void imagePickCancelled() override;

private:
    void pushDefaultServer();

    std::string areaName_;
    bool isSelectedImage_ = false;
    Ref<UIImage> photoImage_;

    Ref<UIView> footerView_;
    Ref<UIButton> saveBtn_;
    std::vector<Ref<OVSettingGroup>> dataArray_;
};
