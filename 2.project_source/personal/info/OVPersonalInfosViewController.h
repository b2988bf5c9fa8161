#pragma once
// "编辑个人资料" after a user's first sign-in: start-up presents it in a
// navigation controller over the home screen. The same profile as the editor
// of the settings page, with fixed rows: a picked avatar is uploaded at once
// and re-read ("1-4"), the area row shows the cached area name, and a
// successful "保存" ("1-6") closes the page after 0.5 s. A signature being
// typed survives the reloads that other pages cause.
#include <optional>
#include <string>
#include <vector>

#include "personal/info/OVPersonalProfilePage.h"

class OVPersonalInfosViewController : public OVPersonalProfilePage {
public:
    OVPersonalInfosViewController();
    ~OVPersonalInfosViewController() override;

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;

    // Dismisses the presented navigation controller, or pops the page.
    void customBackItemClicked();
    void saveInfoAction();
    void modifyPersonalInfo();
    void getPersonalInfo();
    void getPersonalProfilePhoto();
    void uploadProfile();
    void relaodTableView();
    void chooseBirthTap();

    // The area row's value: the cached name when an area is chosen.
    static std::string areaText();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void textFieldDidChange(UITextField& field) override;

    // A picked avatar shows at once and is uploaded.
    void imagePicked(const Ref<UIImage>& image) override;

private:
    void pushDefaultServer();

    // What the person typed since the last reload; kept across reloads.
    std::optional<std::string> typedSign_;
    std::vector<std::vector<double>> heights_;
};
