/*
 * Shows a spinner, waits kDelay on the main queue, then draws the picture and opens the panel,
 * holding the screen and its host view weakly meanwhile.
 */
#include "esports/guessrecord/OVEsportGuessRankShare.h"

#include "core/DispatchQueue.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "share/OVShareImgUtil.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"

void OVEsportGuessRankShare::share(const Ref<UIViewController>& screen, Request request) {
    if (!screen) return;
    auto navigation = screen->navigationController();
    const auto host = navigation ? navigation->view() : screen->view();
    ProgressHUD_OVAdd::showMessag("", host);
    Weak<UIViewController> weakScreen = screen;
    Weak<UIView> weakHost = host;
    DispatchQueue::main()->after(kDelay, [weakScreen, weakHost, request = std::move(request)] {
        // Comes before the screen test: the navigation view can outlive the screen, and an early
        // return would leave the spinner on it.
        if (auto hostView = weakHost.lock()) ProgressHUD::hideAllHUDsForView(hostView, true);
        auto self = weakScreen.lock();
        if (!self) return;
        // An unset `picture` counts as a null image; the panel opens either way.
        auto image = request.picture ? request.picture() : nullptr;
        if (request.logEvent) request.logEvent();
        OVShareImgUtil::showShareWithTitle(kTitle, request.content, "", image, self);
        OVShareImgUtil::sharedInstance()->setShareIdentifierType(request.identifierType);
    });
}
