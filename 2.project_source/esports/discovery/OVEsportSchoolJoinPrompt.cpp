/*
 * Checks whether a profile has a university and, for players without one, shows an alert whose
 * confirm action opens the profile editor. The caller does the check, since show presents the
 * alert regardless.
 */
#include "esports/discovery/OVEsportSchoolJoinPrompt.h"

#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"
#include "uikit/CustomAlertController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "widgets/OVNormalConfirmAlertView.h"

namespace OVEsportSchoolJoinPrompt {

bool hasUniversity(const Ref<OVEsportUserModel>& profile) { return profile && profile->university; }

void show(UIViewController& page, const std::optional<Value>& school) {
    auto alert = New<OVNormalConfirmAlertView>(CGRect());
    alert->infoLabel()->setText(kMessage);
    const Weak<UIViewController> weak = page.weakSelf<UIViewController>();
    // The alert may be confirmed after the page has gone, so the page is held weakly and looked up
    // again. The school is captured by value because the caller's argument may no longer exist by
    // then.
    alert->setConfirmBlcock([weak, school] {
        auto self = weak.lock();
        if (!self || !self->navigationController()) return;
        Ref<UIViewController> editor;
        if (school) {
            editor = OVPersonalTrueInfoSettingVC::getCompleteViewControllerWithSchoolInfo(*school);
        } else {
            editor = New<OVPersonalTrueInfoSettingVC>();
        }
        editor->setHidesBottomBarWhenPushed(true);
        self->navigationController()->pushViewController(editor, true);
    });
    page.presentViewController(New<CustomAlertController>(alert), true);
}

}  // namespace OVEsportSchoolJoinPrompt
