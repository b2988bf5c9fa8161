#include "personal/info/OVPersonalInfoSettingVC.h"

#include "core/ClassRegistry.h"
#include "personal/info/OVPersonalPhotoPicker.h"

OV_REGISTER_CLASS(OVPersonalInfoSettingVC);

OVPersonalInfoSettingVC::OVPersonalInfoSettingVC() = default;
OVPersonalInfoSettingVC::~OVPersonalInfoSettingVC() = default;

void OVPersonalInfoSettingVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("编辑个人资料");
}
void OVPersonalInfoSettingVC::viewWillAppear(bool animated) { OVBaseViewController::viewWillAppear(animated); }
void OVPersonalInfoSettingVC::viewWillDisappear(bool animated) { OVBaseViewController::viewWillDisappear(animated); }
void OVPersonalInfoSettingVC::loadGroupItems() {}
void OVPersonalInfoSettingVC::getServerList() {}
void OVPersonalInfoSettingVC::getPersonalInfo() {}
void OVPersonalInfoSettingVC::relaodTableView() {}
void OVPersonalInfoSettingVC::chooseBirthTap() {}
void OVPersonalInfoSettingVC::saveClick() {}
void OVPersonalInfoSettingVC::uploadProfile(std::function<void(bool)>) {}
void OVPersonalInfoSettingVC::applyForChangeInfomation() {}
void OVPersonalInfoSettingVC::applyForUpdateEsportUserInfo() {}
NSInteger OVPersonalInfoSettingVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVPersonalInfoSettingVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVPersonalInfoSettingVC::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return nullptr;
}
std::optional<CGFloat> OVPersonalInfoSettingVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return std::nullopt;
}
std::optional<CGFloat> OVPersonalInfoSettingVC::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return std::nullopt;
}
void OVPersonalInfoSettingVC::tableViewWillDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) {}
void OVPersonalInfoSettingVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
bool OVPersonalInfoSettingVC::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange,
                                                                     const std::string& replacement) {
    return signRule_.allowsChange(field, replacement);
}
void OVPersonalInfoSettingVC::textFieldDidChange(UITextField& field) { signText_ = signRule_.applyAfterChange(field); }
void OVPersonalInfoSettingVC::imagePicked(const Ref<UIImage>& image) { photoImage_ = image; }
void OVPersonalInfoSettingVC::imagePickCancelled() {}
void OVPersonalInfoSettingVC::openPhotoSheet() {}
void OVPersonalInfoSettingVC::openGenderSheet() {}
void OVPersonalInfoSettingVC::pushNameEditor() {}
void OVPersonalInfoSettingVC::pushDefaultServer() {}
void OVPersonalInfoSettingVC::keepProfileAnswer(const Value&) {}
