#pragma once
// The app's additions to the photo browser (category OVAdd): a long press on
// a picture offers saving it and, when it holds a QR code, opening what the
// code points to (the browser closes first); and the browser's toolbar.
#include "core/NSObject.h"

class PhotoBrowser;
class PhotoView;
class UIToolbar;

namespace PhotoBrowser_OVAdd {

void photoViewLongTap(PhotoBrowser& browser, PhotoView& photoView);
Ref<UIToolbar> toolbar(const PhotoBrowser& browser);
// Makes photoViewLongTap the long-press handler of every browser.
void install();

}  // namespace PhotoBrowser_OVAdd
