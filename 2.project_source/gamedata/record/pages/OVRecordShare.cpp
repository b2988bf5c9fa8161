/*
 * Runs a share in two steps: a HUD goes up at once, and a delayed block on the main queue takes it
 * down, renders the picture, reports the event and opens the panel.
 */
#include "gamedata/record/pages/OVRecordShare.h"

#include "core/DispatchQueue.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "share/OVShareImgUtil.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UINavigationController.h"

void OVRecordShare::shareAfterDelay(const Ref<UIViewController>& page, double delay,
                                    std::function<Ref<UIImage>()> render, std::function<void()> event,
                                    const std::string& title, const std::string& content) {
    if (!page) return;
    const auto nav = page->navigationController();
    const Ref<UIView> hudView = nav ? nav->view() : page->view();
    ProgressHUD_OVAdd::showMessag("", hudView);
    // Everything is captured by copy because the caller's references may be gone by then; hudView
    // makes sure the HUD leaves the view it was put on.
    DispatchQueue::main()->after(delay, [page, hudView, render, event, title, content] {
        ProgressHUD::hideAllHUDsForView(hudView, true);
        const auto image = render ? render() : nullptr;
        if (event) event();
        OVShareImgUtil::showShareWithTitle(title, content, "", image, page);
        OVShareImgUtil::sharedInstance()->setShareIdentifierType(kShareKind);
    });
}
