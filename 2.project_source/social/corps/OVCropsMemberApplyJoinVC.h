#pragma once
// "战队申请": a one-line application text and the bar button "申请", which
// sends it to the team, announces an accepted application and closes.
#include <string>

#include "base/OVBaseViewController.h"
#include "uikit/UITextFieldDelegate.h"

class OVEsportTeamModel;
class UITextField;

class OVCropsMemberApplyJoinVC : public OVBaseViewController, public UITextFieldDelegate {
public:
    static constexpr const char* kJoinTeamSuccessNotification = "OVMessageTypeOfJoinTeamSuccess";

    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }
    const Ref<UITextField>& nameTextField();

    void viewDidLoad() override;
    // The action of "申请".
    void saveClick();

private:
    Ref<OVEsportTeamModel> teamModel_;
    Ref<UITextField> nameTextField_;
};
