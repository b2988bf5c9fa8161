#pragma once
// Helpers several features share: QR codes (drawing one for a text, finding
// one in a picture), the long-press menu of pictures in photo browsers (save
// to the album; open what a QR code points to), the one-time hint to rename a
// default nickname, and small helpers (archived user defaults, bundle JSON,
// navigation bar look, zone-time parsing). Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "foundation/NSDate.h"

class NSError;
class UIImage;
class UINavigationController;
class UITextField;
class UIViewController;

class OVUtils : public NSObject {
public:
    static constexpr const char* kRecognizeQRTitle = "识别二维码";
    static constexpr const char* kSaveToAlbumTitle = "保存到相册";
    static constexpr const char* kSaveFailedText = "没有用户权限，保存失败";
    static constexpr const char* kSaveSucceededText = "成功保存到相册";
    static constexpr const char* kRenameHint =
        "当前为系统默认昵称,可以免费改名哦,去给自己取个个性十足的昵称吧~";

    using RecognizeBlock = std::function<void(const std::optional<std::string>& text, bool success)>;
    using Block = std::function<void()>;

    // The first QR code's text, or none (also below system 8). The block, when
    // given, runs before this returns.
    static std::optional<std::string> recognizedQRCodeWithImage(const Ref<UIImage>& picture,
                                                                const RecognizeBlock& complete);
    // A square QR picture of about `size` points, modules as sharp blocks at the screen's scale.
    static Ref<UIImage> genQrCodeWithString(const std::string& text, float size);

    // The long-press menu of a picture: "保存到相册", and "识别二维码" when
    // the picture holds a QR code. Without a navigation controller, the one of
    // the presenting screen. `beforePush` runs before a QR link is opened. A
    // code the jump router does not take opens in the signed web view when its
    // host is the maker's domain, in the plain page otherwise.
    static void recognizedImage(const Ref<UIImage>& picture, Ref<UINavigationController> navigation,
                                Block beforePush = nullptr);
    // The album's answer: the text in the second-to-last window, or in the
    // key window when there are fewer than two.
    static void imageSavedToPhotosAlbum(const Ref<NSError>& error);

    // Shows the rename hint once per user while the nickname is the default
    // one; true when it was shown now (the caller then waits for the person).
    static bool judgeShouldTipChangeNameAtNavigationController(const Ref<UINavigationController>& navigation,
                                                               Block cancelChangeBlock);

    // The object archived under the key of the standard user defaults.
    void setDictionaryToUserDefault(const Ref<NSObject>& object, const std::string& key);
    Ref<NSObject> getDictionaryFromUserDefaultWithKey(const std::string& key);

    // Navigation bars: white title and tint, bar tint (6, 17, 31) on system 7
    // and later, opaque; light status bar.
    static void setAppearance();
    // The main bundle's "<name>.json"; false (and `out` untouched) when it is
    // missing or is not JSON.
    static bool readBundleJsonWithName(const std::string& name, Value* out);
    static void setPlaceholdForTextField(const Ref<UITextField>& field);
    // "yyyy-MM-dd'T'HH:mm:ss.SSSZ"; none when the text does not match.
    static std::optional<NSDate> formateZoneTime(const std::string& text);

    // True when the link's host is the maker's domain (kOfficialDomain) or
    // below it; the rest of the link (query, user part) does not count.
    static bool isMakerDomainLink(const std::string& url);

private:
    static void openQRCodeText(const std::string& text, const Ref<UINavigationController>& navigation,
                               const Block& beforePush);
};
