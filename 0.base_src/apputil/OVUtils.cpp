/*
 * Mixes three flows with small stateless helpers. The picture menu looks for a QR code first,
 * builds its entries from the result, and hands the chosen code to the jump router or, failing
 * that, to one of two web screens. The rename hint combines the logged-in user's rename count with
 * a persisted flag. The remaining helpers wrap archiving, bundle JSON, bar appearance and date
 * parsing, and report missing input as null, none or false.
 */
#include "apputil/OVUtils.h"

#include <fstream>
#include <sstream>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIDevice+Category.h"
#include "base/OVBaseViewController.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "device/qrcode/QRCodeDetector.h"
#include "device/qrcode/QRCodeGenerator.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSURL.h"
#include "hud/OVHudUtil.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVMakerWebHosts.h"
#include "session/OVAppConstant.h"
#include "session/OVPersistUtil.h"
#include "storage/NSBundle.h"
#include "storage/NSError.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/NSUserDefaults.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/PhotoAlbum.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"

// The result is both returned and handed to the block, which also runs when nothing was found,
// with no text and false. When the detector finds several codes, the first in its order wins and
// the others are dropped.
std::optional<std::string> OVUtils::recognizedQRCodeWithImage(const Ref<UIImage>& picture,
                                                              const RecognizeBlock& complete) {
    std::optional<std::string> text;
    if (UIDevice_Category::isIOS8Version()) {
        const std::vector<std::string> found = QRCodeDetector::detect(picture);
        if (!found.empty()) text = found.front();
    }
    if (complete) complete(text, text.has_value());
    return text;
}

// The screen's scale is read at each call and goes to the generator together with the size in
// points.
Ref<UIImage> OVUtils::genQrCodeWithString(const std::string& text, float size) {
    return QRCodeGenerator::imageForText(text, size, UIScreen::mainScreen()->scale());
}

// Detection runs before the menu is shown, on the calling thread, because its result decides
// whether the second entry exists. The sheet's block keeps the picture, the navigation controller
// and the code until it is released, so the choice works on exactly what was found here.
void OVUtils::recognizedImage(const Ref<UIImage>& picture, Ref<UINavigationController> navigation, Block beforePush) {
    // A given controller wins; the top screen is asked only without one, and may have none itself,
    // so `navigation` can still be null below.
    if (!navigation) {
        if (auto presenting = OVBaseViewController::presentingVC()) navigation = presenting->navigationController();
    }
    std::optional<std::string> code;
    if (UIDevice_Category::isIOS8Version()) code = recognizedQRCodeWithImage(picture, nullptr);
    // recognizedQRCodeWithImage counts an empty text as a find. Here it is dropped, because there
    // would be nothing to open.
    if (code && code->empty()) code.reset();
    std::vector<std::string> others;
    if (code) others.push_back(kRecognizeQRTitle);
    Ref<UIView> view = navigation ? navigation->view() : nullptr;
    TapBlockDelegate::showActionSheet(
        view, "", "取消", kSaveToAlbumTitle, others,
        [picture, navigation, code, beforePush = std::move(beforePush)](std::size_t index) {
            // Index 0 is the save entry and index 1 the first of `others`, so a new entry must go
            // after the QR title or these numbers have to change.
            if (index == 0) {
                if (PhotoAlbum::isAvailable()) {
                    PhotoAlbum::saveImage(picture, [](const Ref<NSError>& error) { imageSavedToPhotosAlbum(error); });
                } else {
                    // An unavailable album is reported through the same function as a failed save,
                    // so both end in the same message.
                    imageSavedToPhotosAlbum(
                        NSError::make(kPhotoAlbumErrorDomain, PhotoAlbum::kNotAvailable, kSaveFailedText));
                }
            } else if (index == 1 && code) {
                openQRCodeText(*code, navigation, beforePush);
            }
        });
}

// When no URL can be made of the text the answer is false, which sends openQRCodeText to the plain
// page.
bool OVUtils::isMakerDomainLink(const std::string& url) {
    const auto link = NSURL::URLWithString(url);
    return link && OVMakerWebHosts::isPageOfHost(*link, kOfficialDomain());
}

// The block runs before the router is asked, so whatever covers the screen is gone for router
// jumps as well as for pushed pages. The router gets the text first; a web screen is only made
// when it declines.
void OVUtils::openQRCodeText(const std::string& text, const Ref<UINavigationController>& navigation,
                             const Block& beforePush) {
    if (beforePush) beforePush();
    if (OVAppInnerJumpHelper::jumpUrlString(text, navigation)) return;
    // The router may manage without a navigation controller, but a web page needs one to be pushed
    // on.
    if (!navigation) return;
    // Only a page whose host is the maker's gets the signed requests: a code
    // that merely names the domain elsewhere would carry the session away.
    Ref<UIViewController> screen;
    if (isMakerDomainLink(text)) {
        auto page = New<OVPersonalCenterViewController>();
        page->setHtmlStr(text);
        screen = page;
    } else {
        auto page = New<OVHostHtmlVC>();
        page->setUrlStr(text);
        screen = page;
    }
    // Has to be set before the push, since the navigation controller reads it while pushing.
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

// Only the presence of the error counts: its domain, code and own text are not shown.
void OVUtils::imageSavedToPhotosAlbum(const Ref<NSError>& error) {
    const std::string text = error ? kSaveFailedText : kSaveSucceededText;
    const auto windows = UIApplication::sharedApplication()->windows();
    // The guard also protects the index below, as size() is unsigned and size() - 2 would wrap
    // around for 0 or 1. With three windows the text goes to windows[1].
    if (windows.size() < 2) {
        OVHudUtil::showText(text);
    } else {
        OVHudUtil::showText(text, windows[windows.size() - 2]);
    }
}

// Returns as soon as the alert is requested, without waiting for the answer. On true the caller
// must hold its own action back: cancelling runs the block later, while confirming opens the name
// editor and does not run it.
bool OVUtils::judgeShouldTipChangeNameAtNavigationController(const Ref<UINavigationController>& navigation,
                                                             Block cancelChangeBlock) {
    auto user = OVPostApiData::sharedInstance()->userInfo();
    // No logged-in user, or one who has renamed at least once, gets no hint, and the flag stays
    // unset in that case.
    if (!user || user->nameTimes > 0) return false;
    if (OVPersistUtil::isHasTipChangeName()) return false;
    // Stored before the alert appears, so the hint counts as given whichever button is tapped.
    OVPersistUtil::setHasTipChangeName();
    // Weak, so that an open alert does not keep the navigation stack alive; if the stack is gone
    // by then, nothing is pushed.
    Weak<UINavigationController> weakNavigation = navigation;
    TapBlockDelegate::showAlert("", kRenameHint, "取消", {NSBundle_Orvyn::ovLocalizedString("confirm")},
                                [weakNavigation, cancel = std::move(cancelChangeBlock)](std::size_t index) {
                                    if (index == 1) {
                                        auto editor = New<OVPersonalNameViewController>();
                                        editor->setHidesBottomBarWhenPushed(true);
                                        if (auto nav = weakNavigation.lock()) nav->pushViewController(editor, true);
                                    } else if (index == 0 && cancel) {
                                        cancel();
                                    }
                                });
    return true;
}

// Takes any object the archiver can handle, not just dictionaries. It is stored as archived data,
// so it must be read back with getDictionaryFromUserDefaultWithKey and not as a plain value.
void OVUtils::setDictionaryToUserDefault(const Ref<NSObject>& object, const std::string& key) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setData(key, NSKeyedArchiver::archivedDataWithRootObject(object));
    defaults->synchronize();
}

// Null when the key holds no data. The object comes back with its archived type, so the caller has
// to cast it.
Ref<NSObject> OVUtils::getDictionaryFromUserDefaultWithKey(const std::string& key) {
    const auto data = NSUserDefaults::standardUserDefaults()->dataForKey(key);
    return data ? NSKeyedUnarchiver::unarchiveObjectWithData(*data) : nullptr;
}

// Appearance values reach a bar when it enters a window, so this belongs before the first
// navigation bar is shown.
void OVUtils::setAppearance() {
    auto& bar = UINavigationBar::appearance();
    bar.titleTextAttributes.foregroundColor = UIColor::whiteColor();
    bar.tintColor = UIColor::whiteColor();
    // barTintColor, the bar's own background colour, exists from system 7 on; before that
    // tintColor is the only one set.
    if (UIDevice_Category::isIOS7Version()) {
        // The divisor is a double on purpose: 6 / 255.0 is about 0.024, whereas an integer
        // division would give 0 for all three parts.
        bar.barTintColor = UIColor::colorWithRed(6 / 255.0, 17 / 255.0, 31 / 255.0, 1);
        bar.translucent = false;
    }
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent, false);
}

bool OVUtils::readBundleJsonWithName(const std::string& name, Value* out) {
    auto bundle = NSBundle::mainBundle();
    // An empty path stands for both a missing bundle and a missing resource, so one test covers
    // them.
    const std::string path = bundle ? bundle->pathForResource(name, "json") : "";
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    // An empty file sets the stream's fail bit, but str() still gives an empty text, and the
    // parser decides.
    text << in.rdbuf();
    auto parsed = JsonReader::parse(text.str());
    if (!parsed) return false;
    // Written only after a successful parse. A null `out` turns the call into a mere check that
    // the file is there and parses.
    if (out) *out = std::move(*parsed);
    return true;
}

void OVUtils::setPlaceholdForTextField(const Ref<UITextField>& field) {
    if (!field) return;
    field->setPlaceholder("username is in here!");
    field->placeholderLabel()->setTextColor(UIColor::redColor());
    field->placeholderLabel()->setFont(UIFont::boldSystemFontOfSize(16));
}

// The text needs three digits of milliseconds and a zone offset. For example a time part of
// 12:30:00.000+0800 is the instant 04:30 UTC.
std::optional<NSDate> OVUtils::formateZoneTime(const std::string& text) {
    NSDateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss.SSSZ");
    // The fixed locale keeps the person's region and 12-hour clock setting from changing how the
    // pattern is read.
    formatter.setLocaleIdentifier("en_US_POSIX");
    return formatter.dateFromString(text);
}
