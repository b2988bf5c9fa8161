#pragma once
// "编辑战队资料": the leader edits the team's logo (camera or photo library,
// uploaded to object storage), introduction, recruiting slogan and realm;
// the name is shown only. "保存" sends them all in one mutation, updates the
// shared team in place, posts "OVMessageTypeOfEditTeamInfo" and goes back.
// The realm chosen in the picker stays with the editor until the save.
#include <cstdint>
#include <string>

#include "list/OVBaseMoreViewController.h"

class OVCorpsLogoPicker;
class OVEsportTeamModel;
class TemplateCellHeightCalculator;
class UIImage;
class UIImageView;

class OVCropsInfoVC : public OVBaseMoreViewController {
public:
    static constexpr const char* kInfoCellIdentifier = "cellinfo";
    static constexpr const char* kCellIdentifier = "cell";

    OVCropsInfoVC();
    ~OVCropsInfoVC() override;

    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }
    const std::string& logourl() const { return logourl_; }
    const std::string& desc() const { return desc_; }
    const std::string& applydesc() const { return applydesc_; }
    std::int64_t section() const { return section_; }
    const Ref<UIImageView>& imgView() const { return imgView_; }

    void viewDidLoad() override;
    void uploadProfile();
    void saveInfoAction();
    // Takes a picked picture as the picker hands it over.
    void usePickedImage(const Ref<UIImage>& image);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    const Ref<OVCorpsLogoPicker>& logoPicker();

private:
    void editText(bool slogan);
    void pickRealm();
    void showLogo();

    Ref<OVEsportTeamModel> teamModel_;
    Ref<UIImageView> imgView_;
    std::string logourl_;
    std::string desc_;
    std::string applydesc_;
    std::int64_t section_ = 0;
    Ref<TemplateCellHeightCalculator> heightCalculator_;
    Ref<OVCorpsLogoPicker> logoPicker_;
};
