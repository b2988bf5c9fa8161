#include "social/corps/OVCropsCreateVC.h"

#include "core/ClassRegistry.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVCropsCreateVC);

OVCropsCreateVC::OVCropsCreateVC() = default;
OVCropsCreateVC::~OVCropsCreateVC() = default;

void OVCropsCreateVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("创建战队");
}
void OVCropsCreateVC::viewWillAppear(bool animated) { OVBaseViewController::viewWillAppear(animated); }
void OVCropsCreateVC::viewWillDisappear(bool animated) { OVBaseViewController::viewWillDisappear(animated); }
NSInteger OVCropsCreateVC::numberOfSectionsInTableView(UITableView&) { return 3; }
NSInteger OVCropsCreateVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVCropsCreateVC::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return nullptr;
}
std::optional<CGFloat> OVCropsCreateVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return std::nullopt;
}
void OVCropsCreateVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
void OVCropsCreateVC::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController&,
                                                                         const MediaInfo&) {}
void OVCropsCreateVC::imagePickerControllerDidCancel(UIImagePickerController&) {}
