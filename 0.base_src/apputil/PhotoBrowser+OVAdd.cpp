/*
 * Connects the photo browser's long press to the shared picture menu and clears the browser away
 * when a QR code is opened. Nothing happens until install() has registered the handler.
 */
#include "apputil/PhotoBrowser+OVAdd.h"

#include "apputil/OVUtils.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "device/photobrowser/PhotoView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIView.h"

namespace PhotoBrowser_OVAdd {

// The null navigation controller makes recognizedImage look one up before the menu shows, while
// the browser is still open.
void photoViewLongTap(PhotoBrowser& browser, PhotoView& photoView) {
    Weak<PhotoBrowser> weakBrowser = browser.weakSelf<PhotoBrowser>();
    OVUtils::recognizedImage(photoView.photo(), nullptr, [weakBrowser] {
        auto shown = weakBrowser.lock();
        if (!shown) return;
        // The viewer goes away before the code's screen is pushed.
        UIApplication::sharedApplication()->setStatusBarHidden(false, false);
        if (shown->toolbar()) shown->toolbar()->removeFromSuperview();
        // Made transparent at once, so nothing of the viewer shows while it closes.
        shown->view()->setAlpha(0);
        shown->close();
    });
}

Ref<UIToolbar> toolbar(const PhotoBrowser& browser) { return browser.toolbar(); }

void install() { PhotoBrowser::setPhotoViewLongTapHandler(&photoViewLongTap); }

}  // namespace PhotoBrowser_OVAdd
