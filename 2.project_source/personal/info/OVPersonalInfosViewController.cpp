#include "personal/info/OVPersonalInfosViewController.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVPersonalInfosViewController);

OVPersonalInfosViewController::OVPersonalInfosViewController() = default;
OVPersonalInfosViewController::~OVPersonalInfosViewController() = default;

void OVPersonalInfosViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("编辑个人资料");
}
void OVPersonalInfosViewController::viewWillAppearOnce(bool animated) {
    OVBaseViewController::viewWillAppearOnce(animated);
}
void OVPersonalInfosViewController::viewWillAppear(bool animated) { OVBaseViewController::viewWillAppear(animated); }
void OVPersonalInfosViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
}
void OVPersonalInfosViewController::customBackItemClicked() {}
void OVPersonalInfosViewController::saveInfoAction() {}
void OVPersonalInfosViewController::modifyPersonalInfo() {}
void OVPersonalInfosViewController::getPersonalInfo() {}
void OVPersonalInfosViewController::getPersonalProfilePhoto() {}
void OVPersonalInfosViewController::uploadProfile() {}
void OVPersonalInfosViewController::relaodTableView() {}
void OVPersonalInfosViewController::chooseBirthTap() {}
std::string OVPersonalInfosViewController::areaText() { return {}; }
NSInteger OVPersonalInfosViewController::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVPersonalInfosViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVPersonalInfosViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return nullptr;
}
std::optional<CGFloat> OVPersonalInfosViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                       const NSIndexPath&) {
    return std::nullopt;
}
std::optional<CGFloat> OVPersonalInfosViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return std::nullopt;
}
void OVPersonalInfosViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) {}
void OVPersonalInfosViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
bool OVPersonalInfosViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange,
                                                                           const std::string& replacement) {
    return signRule_.allowsChange(field, replacement);
}
void OVPersonalInfosViewController::textFieldDidChange(UITextField& field) { signRule_.applyAfterChange(field); }
void OVPersonalInfosViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController&,
                                                                                       const MediaInfo&) {}
void OVPersonalInfosViewController::imagePickerControllerDidCancel(UIImagePickerController&) {}
