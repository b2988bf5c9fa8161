/*
 * Lets a person write a forum post or tweet and send it. Text and title edits, toolbar taps and
 * picker results come in through blocks and delegate calls that hold the editor weakly. Library
 * and plain pictures live in assets_, while the voice and video panels keep their own file paths.
 * Layout follows the toolbar's selection and keyboardHeight_. Sending goes from createPostClick,
 * which checks, through sendPostAnnexes, which uploads, to sendPostWithMessageModel, which posts;
 * sending_ stops a second start, and those last steps hold the editor strongly until they are
 * answered.
 */
#include "editor/post/OVPostCreateViewController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVKeywordFilterUtil.h"
#include "6_util/OVStrUtil.h"
#include "6_util/UIBarButtonItem+Gradient.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "community/OVPostAnnexesUploader.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVPostSendGap.h"
#include "community/editor/OVKeyboardBuilder.h"
#include "editor/post/OVPostCreateToolBar.h"
#include "community/editor/OVPostImageSelectView.h"
#include "editor/voice/OVPostRecordVoiceView.h"
#include "community/editor/OVPostVideoSelectView.h"
#include "community/editor/TweetSendLocationResponse.h"
#include "community/editor/TweetSendLocationView.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVPostSendApiModel.h"
#include "community/model/OVPostSendRetDataModel.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/movieplayer/MPMoviePlayerViewController.h"
#include "device/movieplayer/UIViewController+MoviePlayer.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "foundation/NSDate.h"
#include "foundation/NSRegularExpression.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "storage/NSFileManager.h"
#include "storage/NSUserDefaults.h"
#include "storage/NSError.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVSession.h"
#include "uikit/EmoticonsKeyboard.h"
#include "99_im/video/ShootVideoViewController.h"
#include "99_im/voice/OVAudioUtility.h"
#include "uikit/MovieFile.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/PhotoAsset.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITextField.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextView.h"

namespace {
constexpr CGFloat kEditorToolStripHeight = 42;
constexpr CGFloat kEditorTitleHeight = 40;
// How long a tip stays up before it hides itself; it also delays hiding the spinner when the
// upload reports that it stopped.
constexpr double kEditorTipSeconds = 1.0;
// Upper limit for the small copies given to the picture panel. The items in assets_ keep their
// full size for browsing and upload.
constexpr CGSize kEditorThumbnailBox{180, 260};
}  // namespace

OV_REGISTER_CLASS(OVPostCreateViewController);

OVPostCreateViewController::OVPostCreateViewController() = default;

OVPostCreateViewController::~OVPostCreateViewController() {
    // The centre knows the editor by its raw address, so the keyboard observers, and a movie
    // observer still registered, must go before the memory does.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

// ---- views, made on first use ----

const Ref<UITextField>& OVPostCreateViewController::titleTextField() {
    if (!titleTextField_) {
        titleTextField_ = New<UITextField>(CGRect());
        titleTextField_->setTextColor(UIColor::blackColor());
        titleTextField_->setFont(UIFont::systemFontOfSize(16));
        titleTextField_->setPlaceholder("标题（必填）");
        titleTextField_->setDelegate(weakSelf<OVPostCreateViewController>());
        Weak<OVPostCreateViewController> weak = weakSelf<OVPostCreateViewController>();
        // Fires after the text has changed, so it catches what
        // textFieldShouldChangeCharactersInRange lets through, such as a long paste.
        titleTextField_->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto editor = weak.lock()) editor->textFieldDidChange();
        }, UIControlEventEditingChanged);
    }
    return titleTextField_;
}

const Ref<UITextView>& OVPostCreateViewController::textView() {
    if (!textView_) {
        textView_ = New<UITextView>(CGRect());
        textView_->setBackgroundColor(UIColor::clearColor());
        textView_->setFont(UIFont::systemFontOfSize(15));
        textView_->setTextColor(UIColor::blackColor());
        // Both the "@" trigger and the recolouring of mentions arrive through this delegate.
        textView_->setTextViewDelegate(weakSelf<OVPostCreateViewController>());
        textView_->setAccessibilityIdentifier("postContent");
    }
    return textView_;
}

const Ref<OVPostCreateToolBar>& OVPostCreateViewController::toolBar() {
    // Everything below runs once. Later calls return the same toolbar, so its blocks are never set
    // twice.
    if (toolBar_) return toolBar_;
    toolBar_ = New<OVPostCreateToolBar>();
    // Must come before the panels are fetched below, because this call builds them. It also fixes
    // the toolbar's mode: exclusiveResource_ has to be set before the first toolBar() call, since
    // a later change is not passed on.
    toolBar_->setIsTweet(exclusiveResource_);
    Weak<OVPostCreateViewController> weak = weakSelf<OVPostCreateViewController>();
    toolBar_->setToolItemClickBlock([weak](NSInteger item) {
        if (auto editor = weak.lock()) editor->toolItemClick(item);
    });
    auto images = toolBar_->imageSelectView();
    images->setAddImageClickBlock([weak] {
        if (auto editor = weak.lock()) editor->openPhotoPicker();
    });
    images->setClickImageAtIndex([weak](NSInteger index) {
        if (auto editor = weak.lock()) editor->openPhotoBrowser(index);
    });
    // The index counts positions in assets_, so the panel has to show the pictures in that same
    // order.
    images->setDeleteImageAtIndex([weak](NSInteger index) {
        if (auto editor = weak.lock()) editor->deletePictureAtIndex(index);
    });
    // The voice panel owns the recording. The editor keeps no copy of the path and only works out
    // again which items may be tapped.
    toolBar_->recordVoiceView()->recordPathChanged = [weak] {
        if (auto editor = weak.lock()) editor->refreshResourceButtonStatus();
    };
    auto video = toolBar_->recordVideoView();
    video->setVideoAddBlock([weak] {
        if (auto editor = weak.lock()) editor->openCamera();
    });
    video->setVideoPlayBlock([weak] {
        if (auto editor = weak.lock()) editor->playVideo();
    });
    // Nothing to clear on the editor's side, because the video path is read from the panel
    // whenever it is needed.
    video->setVideoDeleteBlock([weak] {
        if (auto editor = weak.lock()) editor->refreshResourceButtonStatus();
    });
    return toolBar_;
}

const Ref<TweetSendLocationView>& OVPostCreateViewController::locationView() {
    if (!locationView_) {
        locationView_ = New<TweetSendLocationView>();
        locationView_->setBackgroundColor(UIColor::whiteColor());
        locationView_->layer()->setCornerRadius(12);
        locationView_->setLocation("");
    }
    return locationView_;
}

const Ref<ProgressHUD>& OVPostCreateViewController::hud() {
    if (!hud_) {
        // The navigation view is preferred as host, so a tip shown just before the editor is
        // popped stays visible on the screen behind it.
        auto host = navigationController() ? navigationController()->view() : view();
        hud_ = ProgressHUD::hudWithView(host);
        // Hiding takes the hud out of its host. showHudOverNavigation relies on this: it reads a
        // missing superview as "not showing" and adds the hud again.
        hud_->setRemoveFromSuperViewOnHide(true);
    }
    return hud_;
}

void OVPostCreateViewController::contentBecomebecomeFirstResponder() { textView()->becomeFirstResponder(); }

// ---- screen ----

void OVPostCreateViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    setTitle("发帖");
    Weak<OVPostCreateViewController> weak = weakSelf<OVPostCreateViewController>();
    auto send = New<UIBarButtonItem>("发送", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
        if (auto editor = weak.lock()) editor->createPostClick();
    });
    // Styled before it goes into the navigation item.
    UIBarButtonItem_Gradient::setGradientTitle(*send);
    navigationItem()->setRightBarButtonItem(send);

    // The layout code uses titleTextField_, titleLine_, textView_, toolBar_ and locationView_
    // directly, so each of them must be made here, even the title when it is hidden.
    view()->addSubview(titleTextField());
    titleLine_ = New<UIView>(CGRect());
    titleLine_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    view()->addSubview(titleLine_);
    view()->addSubview(textView());
    view()->addSubview(toolBar());
    titleTextField_->setHidden(hiddenTitle_);
    titleLine_->setHidden(hiddenTitle_);
    if (shareImage_) {
        // A shared picture has no library asset. The null asset marks it as plain, which is why it
        // survives a later visit to the photo picker.
        assets_ = {PhotoPickerItem{nullptr, shareImage_}};
        toolBar_->imageSelectView()->setSelectedImages({shareImage_});
        refreshResourceButtonStatus();
    }
    // Added last so that it is drawn above the text view and the toolbar.
    view()->addSubview(locationView());
    locationView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto editor = weak.lock()) editor->openPlacePicker();
    }));

    // Both observers are keyed on the editor itself, and the destructor removes them by that key.
    // The blocks lock a weak reference because a notification must not keep the editor alive.
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(this, UIKeyboardWillShowNotification, [weak](const NSNotification& note) {
        if (auto editor = weak.lock()) editor->keyboardWillShow(note.userInfo());
    });
    centre.addObserver(this, UIKeyboardWillHideNotification, [weak](const NSNotification& note) {
        if (auto editor = weak.lock()) editor->keyboardWillHide(note.userInfo());
    });
}

void OVPostCreateViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // The send button sits in the navigation bar, so the bar is brought back in case the screen
    // before had hidden it.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Also runs when another screen, such as the mention picker, is pushed on top. Recording and
// playback therefore end whenever the editor leaves the front, not just when it closes.
void OVPostCreateViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    toolBar()->recordVoiceView()->stopRecordVoice();
    toolBar()->recordVoiceView()->stopPlayVoice();
}

void OVPostCreateViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    // An open panel wins over the keyboard; they never add up. With a view 600 high, a panel puts
    // the strip at 600 - 42 - 215 = 343, a keyboard of 253 puts it at 305, and with neither it
    // sits at 558.
    const CGFloat below = toolBar_->showPanelView() ? OVPostCreateToolBar::kPanelHeight : keyboardHeight_;
    const CGFloat toolTop = b.size.height - kEditorToolStripHeight - below;
    titleTextField_->setFrame(CGRect{5, 0, b.size.width - 10, kEditorTitleHeight});
    titleLine_->setFrame(CGRect{0, kEditorTitleHeight - 1, b.size.width, 1});
    const CGFloat textTop = hiddenTitle_ ? 0 : kEditorTitleHeight;
    // The text fills what is left between the title and the strip, less topOffsetForToolbar(). The
    // lower bound of 0 keeps a small view with a tall keyboard from giving a negative height.
    textView_->setFrame(CGRect{0, textTop, b.size.width, std::max<CGFloat>(0, toolTop - topOffsetForToolbar() - textTop)});
    toolBar_->setFrame(CGRect{0, toolTop, b.size.width, OVPostCreateToolBar::kHeight});
    const CGSize place = locationView_->intrinsicContentSize();
    // The place label is 24 high and ends 3 points above the strip: with the strip at 343 it runs
    // from 316 to 340. Its width follows its text, so a new place needs a new layout.
    locationView_->setFrame(CGRect{15, toolTop - 3 - 24, place.width, 24});
}

// ---- keyboard and panels ----

void OVPostCreateViewController::keyboardWillShow(const Value& userInfo) {
    const CGRect end = UIKeyboard::rectFromUserInfo(userInfo, UIKeyboardFrameEndUserInfoKey);
    // Here, not in toolItemClick, the keyboard and smiley items become selected, so they also
    // follow a tap straight into the text. The input view tells the two apart. Focus in the title
    // selects nothing, which also closes an open panel before the layout below.
    if (textView_->isFirstResponder()) {
        toolBar_->setSelected(textView_->inputView() == OVKeyboardBuilder::sharedEmoticonsKeyboard()
                                  ? OVPostCreateToolBar::kFace
                                  : OVPostCreateToolBar::kKeyboard);
    } else {
        toolBar_->setSelected(OVPostCreateToolBar::kNone);
    }
    // Cut to whole points, so 253.7 becomes 253. The selection must already be set at this point,
    // since the layout asks the toolbar whether a panel is showing.
    keyboardHeight_ = std::trunc(end.size.height);
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

// With a panel selected, the strip stays at panel height after this, because the layout then
// ignores keyboardHeight_.
void OVPostCreateViewController::keyboardWillHide(const Value&) {
    keyboardHeight_ = 0;
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

// Expects the caller to have selected the panel's item already, because each layout pass reads
// that selection.
void OVPostCreateViewController::hideKeyboardShowPanel() {
    // Giving up focus makes the system announce that the keyboard hides, and keyboardWillHide then
    // resets the height and lays out.
    if (titleTextField_->isFirstResponder()) {
        titleTextField_->resignFirstResponder();
    } else if (textView_->isFirstResponder()) {
        textView_->resignFirstResponder();
    } else {
        // Without focus in either field no keyboard notification will come, so the height is reset
        // and the strip is moved here, with an animation of its own.
        keyboardHeight_ = 0;
        Weak<UIView> root = view();
        UIView::animateWithDuration(0.35, [root] {
            if (auto v = root.lock()) {
                v->setNeedsLayout();
                v->layoutIfNeeded();
            }
        });
    }
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

// Switches the text view between smileys and the system keyboard. The default keyboard is restored
// only if the smileys are attached, so a tap on the keyboard item while it is already in use
// changes no input view.
void OVPostCreateViewController::attachSmileyKeyboard(bool smiley) {
    auto keyboard = OVKeyboardBuilder::sharedEmoticonsKeyboard();
    if (smiley) {
        keyboard->attachToTextInput(textView_);
    } else if (textView_->inputView() == keyboard) {
        keyboard->switchToDefaultKeyboard();
    }
    // Focus comes after the input view is chosen. In the other order keyboardWillShow would read
    // the old input view and mark the wrong item.
    if (!textView_->isFirstResponder()) textView_->becomeFirstResponder();
}

void OVPostCreateViewController::toolItemClick(NSInteger item) {
    switch (item) {
        // No setSelected for the keyboard and smiley items: the selection is made once the
        // keyboard really appears.
        case OVPostCreateToolBar::kKeyboard: attachSmileyKeyboard(false); break;
        case OVPostCreateToolBar::kFace: attachSmileyKeyboard(true); break;
        case OVPostCreateToolBar::kImage:
        case OVPostCreateToolBar::kVoice:
            // Selection first, then the panel: the layout inside hideKeyboardShowPanel needs to
            // know that a panel is open.
            toolBar_->setSelected(item);
            hideKeyboardShowPanel();
            break;
        case OVPostCreateToolBar::kVideo:
            toolBar_->setSelected(item);
            hideKeyboardShowPanel();
            // Without a video the panel has nothing to play, so the camera opens at once. With one
            // attached, the tap just shows the panel.
            if (toolBar_->recordVideoView()->videoUrl().empty()) openCamera();
            break;
        case OVPostCreateToolBar::kAt: atClickIsToolBar(true); break;
        default: break;
    }
}

// In exclusive mode a post carries one kind of attachment. All three items are enabled first, then
// each kind present disables the other two: with two pictures attached, voice and video go off
// while pictures stay on, so more can be added. Call it after any change to an attachment. Outside
// that mode the items are left alone.
void OVPostCreateViewController::refreshResourceButtonStatus() {
    if (!exclusiveResource_ || !toolBar_) return;
    for (const auto& button : {toolBar_->imageButton(), toolBar_->voiceButtton(), toolBar_->videoButtton()}) {
        button->setEnabled(true);
    }
    if (!assets_.empty()) {
        toolBar_->voiceButtton()->setEnabled(false);
        toolBar_->videoButtton()->setEnabled(false);
    }
    if (toolBar_->recordVoiceView()->hasVoice()) {
        toolBar_->imageButton()->setEnabled(false);
        toolBar_->videoButtton()->setEnabled(false);
    }
    if (!toolBar_->recordVideoView()->videoUrl().empty()) {
        toolBar_->imageButton()->setEnabled(false);
        toolBar_->voiceButtton()->setEnabled(false);
    }
}

// ---- pictures, video, place ----

void OVPostCreateViewController::openPhotoPicker() {
    // Splits assets_ in two: library pictures are handed over as already selected, plain ones are
    // only counted, as the picker cannot show them.
    std::vector<Ref<PhotoAsset>> picked;
    std::size_t plain = 0;
    for (const auto& item : assets_) {
        if (item.asset) {
            picked.push_back(item.asset);
        } else {
            ++plain;
        }
    }
    // Stops before the subtraction below, which is unsigned and must not go under zero. One shared
    // picture leaves kMaxPictures - 1 places for the library.
    if (plain >= kMaxPictures) return;
    auto picker = New<PhotoAssetPickerController>();
    picker->setMaxCount(kMaxPictures - plain);
    picker->setSelectedAssets(picked);
    Weak<OVPostCreateViewController> weak = weakSelf<OVPostCreateViewController>();
    picker->didFinishPicking = [weak](const std::vector<PhotoPickerItem>& items) {
        if (auto editor = weak.lock()) editor->photoPickerDidFinish(items);
    };
    presentViewController(New<UINavigationController>(picker), true);
}

// The picker's answer replaces the earlier library pictures, so one that was unticked disappears.
// Plain pictures are kept and move to the front. Entries with neither asset nor image, and those
// past the limit, are dropped.
void OVPostCreateViewController::photoPickerDidFinish(const std::vector<PhotoPickerItem>& items) {
    std::vector<PhotoPickerItem> next;
    for (const auto& item : assets_) {
        if (!item.asset) next.push_back(item);
    }
    for (const auto& item : items) {
        if (next.size() < kMaxPictures && (item.asset || item.image)) next.push_back(item);
    }
    assets_ = std::move(next);
    refreshPicturePanel();
}

// Appends pictures that do not come from the library. Null entries and those beyond kMaxPictures
// are skipped without a message.
void OVPostCreateViewController::addPictures(const std::vector<Ref<UIImage>>& pictures) {
    for (const auto& picture : pictures) {
        if (picture && assets_.size() < kMaxPictures) assets_.push_back(PhotoPickerItem{nullptr, picture});
    }
    refreshPicturePanel();
}

// Call after assets_ has been filled or extended: it hands the panel a fresh set of small copies
// and then updates the item buttons.
void OVPostCreateViewController::refreshPicturePanel() {
    std::vector<Ref<UIImage>> thumbnails;
    for (const auto& item : assets_) {
        auto thumbnail = item.asset ? item.asset->thumbnail() : item.image;
        if (thumbnail) thumbnails.push_back(UIImage_OVTinted::scaledToMaxSize(thumbnail, kEditorThumbnailBox));
    }
    toolBar()->imageSelectView()->setSelectedImages(thumbnails);
    refreshResourceButtonStatus();
}

void OVPostCreateViewController::deletePictureAtIndex(NSInteger index) {
    // An index outside assets_, negative ones included, is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= assets_.size()) return;
    assets_.erase(assets_.begin() + index);
    refreshResourceButtonStatus();
}

void OVPostCreateViewController::openPhotoBrowser(NSInteger index) {
    if (index < 0 || static_cast<std::size_t>(index) >= assets_.size()) return;
    std::vector<Ref<UIImage>> photos;
    // One photo for each item, in order, so the tapped index points at the same picture in the
    // browser.
    for (const auto& item : assets_) photos.push_back(item.asset ? item.asset->fullImage() : item.image);
    New<PhotoBrowser>(photos, static_cast<std::size_t>(index))->show();
}

void OVPostCreateViewController::openCamera() {
    using Source = UIImagePickerControllerSourceType;
    using Status = UIImagePickerAuthorizationStatus;
    const auto confirm = NSBundle_Orvyn::ovLocalizedString("confirm");
    // A missing camera is reported before permission is looked at, so the person gets the message
    // that fits.
    if (!UIImagePickerController::isSourceTypeAvailable(Source::Camera)) {
        TapBlockDelegate::showAlert("", "无相机/相机不可用", confirm, {}, nullptr);
        return;
    }
    const auto camera = UIImagePickerController::authorizationStatus(Source::Camera);
    // Only these two states stop here. With any other status the shooting screen opens, and its
    // finished file comes back through setVideoPath.
    if (camera == Status::Restricted || camera == Status::Denied) {
        TapBlockDelegate::showAlert("", "没有权限访问您的相机", confirm, {}, nullptr);
        return;
    }
    auto shoot = New<ShootVideoViewController>();
    Weak<OVPostCreateViewController> weak = weakSelf<OVPostCreateViewController>();
    shoot->shootVideoDoneBlock = [weak](const std::string& path) {
        if (auto editor = weak.lock()) editor->setVideoPath(path);
    };
    presentViewController(New<UINavigationController>(shoot), true);
}

void OVPostCreateViewController::playVideo() {
    const std::string path = toolBar()->recordVideoView()->videoUrl();
    if (path.empty()) return;
    auto page = New<MPMoviePlayerViewController>(path);
    auto player = page->moviePlayer();
    auto& centre = NSNotificationCenter::defaultCenter();
    // The editor, not the page, decides when the page goes: only when the
    // person leaves it; a clip that reaches its end stays on screen.
    centre.removeObserver(page.get(), MPMoviePlayerPlaybackDidFinishNotification, player.get());
    Weak<OVPostCreateViewController> weak = weakSelf<OVPostCreateViewController>();
    // The block lives in the centre until it is removed, so a strong reference would keep the
    // player alive just as long.
    Weak<MPMoviePlayerController> weakPlayer = player;
    centre.addObserver(this, MPMoviePlayerPlaybackDidFinishNotification, player.get(),
                       [weak, weakPlayer](const NSNotification& note) {
                           auto editor = weak.lock();
                           if (!editor) return;
                           const Value reason = note.userInfo().value(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, Value());
                           // A missing or non-numeric reason counts as "not left by the person",
                           // and the page stays.
                           if (!reason.is_number() ||
                               reason.get<int>() != static_cast<int>(MPMovieFinishReason::UserExited)) {
                               return;
                           }
                           UIViewController_MoviePlayer::dismissMoviePlayerViewControllerAnimated(editor);
                           if (auto finished = weakPlayer.lock()) {
                               // Takes out just the observer for this player. Each playback adds
                               // its own, and the keyboard observers must stay.
                               NSNotificationCenter::defaultCenter().removeObserver(
                                   editor.get(), MPMoviePlayerPlaybackDidFinishNotification, finished.get());
                           }
                       });
    UIViewController_MoviePlayer::presentMoviePlayerViewControllerAnimated(selfRef<UIViewController>(), page);
}

// The shared end of both ways to get a video, the shooting screen and the image picker. The panel
// stores the path, so the buttons are refreshed after it.
void OVPostCreateViewController::setVideoPath(const std::string& path) {
    toolBar()->recordVideoView()->setVideoUrl(path);
    refreshResourceButtonStatus();
}

// Only closes the picker; the media info is not used.
void OVPostCreateViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                                   const MediaInfo&) {
    picker.dismissViewControllerAnimated(true);
}

void OVPostCreateViewController::imagePickerControllerDidFinishRecordingMovie(UIImagePickerController& picker,
                                                                             const std::string& moviePath) {
    picker.dismissViewControllerAnimated(true);
    setVideoPath(moviePath);
}

void OVPostCreateViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

void OVPostCreateViewController::openPlacePicker() {
    auto picker = New<TweetSendLocationViewController>();
    // Hands over the current choice, which is null while no place has been chosen.
    picker->setResponseData(locationData_);
    picker->setDelegate(weakSelf<OVPostCreateViewController>());
    presentViewController(New<UINavigationController>(picker), true);
}

void OVPostCreateViewController::locationVCDidSelectedLocation(TweetSendLocationViewController&,
                                                               const Ref<TweetSendLocationResponse>& location) {
    // A null place clears the earlier one: the label becomes empty and the post goes out without a
    // location.
    locationData_ = location;
    locationView()->setLocation(location ? location->displayLocaiton() : "");
    view()->setNeedsLayout();
}

// ---- title and mentions ----

bool OVPostCreateViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange,
                                                                        const std::string& replacement) {
    // Deleting is always allowed, or a full title could not be shortened. Other input needs the
    // present length to be under the limit. The length of the new text is not counted, so a paste
    // may overshoot; textFieldDidChange cuts it afterwards.
    if (replacement.empty()) return true;
    return str::utf16Length(field.text()) < kMaxTitleLength;
}

void OVPostCreateViewController::textFieldDidChange() {
    const std::string trimmed = trimmedTitle();
    // Blanks at the ends do not count, and the field is rewritten only when the rest is too long.
    // Otherwise a space typed between two words would vanish at once. Lengths are UTF-16 units, so
    // many emoji count as two.
    if (str::utf16Length(trimmed) > kMaxTitleLength) {
        titleTextField_->setText(OVStrUtil::prefixOfWholeCharacters(trimmed, kMaxTitleLength));
    }
}

std::string OVPostCreateViewController::trimmedTitle() const {
    // The title field may not have been made yet; that reads as an empty title.
    return titleTextField_ ? str::trim(titleTextField_->text()) : std::string();
}

bool OVPostCreateViewController::textViewShouldChangeTextInRange(UITextView&, NSRange range, const std::string& text) {
    // Only a lone "@" typed without replacing a selection opens the picker; a pasted "@name" does
    // not. Since true is returned, the "@" itself enters the text, and false tells the later
    // insert not to add another.
    if (text == "@" && range.length == 0 && !toolBar()->isTweet()) atClickIsToolBar(false);
    return true;
}

void OVPostCreateViewController::textViewDidChange(UITextView&) { colorWords(); }

void OVPostCreateViewController::atClickIsToolBar(bool fromToolbar) {
    auto nav = navigationController();
    // Only from the top: a second "@" while the picker is open does nothing.
    if (!nav || nav->topViewController().get() != this) return;
    // The request carries the callback to the picker screen, so the editor is held weakly there;
    // if it has gone, the choice is dropped.
    Weak<OVPostCreateViewController> weak = selfRef<OVPostCreateViewController>();
    OVJumpScreenRequest request{"OVTweetAttentionVC",
                                {{"uid", std::to_string(OVSession::sharedInstance()->postUserId())},
                                 {"title", "选择@的人"}},
                                {},
                                {}};
    request.pickUserCallback = [weak, fromToolbar](std::int64_t uid, const std::string& nickname) {
        if (auto self = weak.lock()) self->didPickAtUser(uid, nickname, fromToolbar);
    };
    auto picker = OVAppInnerJumpHelper::screenFor(request);
    picker->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(picker, true);
}

void OVPostCreateViewController::didPickAtUser(std::int64_t uid, const std::string& nickname, bool fromToolbar) {
    const bool known = std::any_of(selectedAtUsers_.begin(), selectedAtUsers_.end(),
                                   [uid](const OVPostPickedUser& user) { return user.uid == uid; });
    // A user is remembered once per uid, with the nickname from the first pick. This has to happen
    // before colorWords, which colours only names on this list.
    if (!known) selectedAtUsers_.push_back(OVPostPickedUser{uid, nickname});
    if (!textView()->isEditing()) textView_->becomeFirstResponder();
    // For the nickname "Ann" the toolbar inserts "@Ann ", while after a typed "@" only "Ann " is
    // added. The closing space ends the mention, so the next word does not become part of it.
    textView_->insertText((fromToolbar ? "@" : "") + nickname + " ");
    colorWords();
}

// Rebuilds the styling of the whole text on each change: all of it black, then the picked mentions
// highlighted. Starting from plain text is what removes the colour from a mention that has since
// been edited.
void OVPostCreateViewController::colorWords() {
    NSTextAttributes plain;
    plain.font = textView_->font();
    plain.foregroundColor = UIColor::blackColor();
    auto text = NSMutableAttributedString::withString(textView_->text(), plain);
    // Built once and shared by all editors. It matches "@" and what follows, up to the next "@" or
    // white space: "@Ann hi @Bob" gives "@Ann" and "@Bob".
    static const Ref<NSRegularExpression> mention =
        NSRegularExpression::regularExpressionWithPattern("@[^@\\s]+", NSRegularExpression::CaseInsensitive);
    const auto highlight = UIColor_HexString::colorWithHexString("36a6fa");
    if (mention) {
        NSTextAttributes coloured;
        coloured.foregroundColor = highlight;
        for (const auto& match : mention->matches(textView_->text())) {
            const std::string word = match.stringAtIndex(0);
            for (const auto& user : selectedAtUsers_) {
                // The whole word must equal a picked nickname. With only "Ann" picked, "@Anna"
                // stays black.
                if (word == "@" + user.nickname) {
                    text->addAttribute(NSAttributedStringKey::ForegroundColor, coloured, match.range());
                    break;
                }
            }
        }
    }
    // Saved first, because replacing the text can move the cursor, and typing would then go on in
    // the wrong place.
    const NSRange selection = textView_->selectedRange();
    textView_->setAttributedText(text);
    textView_->setSelectedRange(selection);
}

// ---- sending ----

bool OVPostCreateViewController::checkTitleLength() {
    // Tested apart from the length, so that a title of nothing but blanks gets its own message.
    if (trimmedTitle().empty()) {
        showHudTip("标题不能为空");
        return false;
    }
    // Four UTF-16 units are refused and five pass.
    if (str::utf16Length(titleTextField_->text()) <= 4) {
        showHudTip("标题不少于5字");
        return false;
    }
    return true;
}

// Reads the time kept by saveGapTimeForSendPost, which is called only after a successful post.
bool OVPostCreateViewController::checkGapCoundSendPost() { return OVPostSendGap::canSendNow(); }

// Attachments do not count: a post with pictures but blank text is refused.
bool OVPostCreateViewController::checkContentIsNotNull(std::int64_t trimmedLength, bool) { return trimmedLength != 0; }

bool OVPostCreateViewController::checkTextLength(std::int64_t length) {
    // Nine UTF-16 units are refused and ten pass.
    if (length > 9) return true;
    showHudTip("内容不得少于10字");
    return false;
}

void OVPostCreateViewController::saveGapTimeForSendPost() { OVPostSendGap::recordSend(); }

// Adds the hud only if it is not on screen, so a running spinner is reused, not stacked. It also
// guarantees that hud_ exists, which lets callers use the field directly afterwards.
void OVPostCreateViewController::showHudOverNavigation() {
    auto h = hud();
    if (!h->superview()) {
        auto host = navigationController() ? navigationController()->view() : view();
        host->addSubview(h);
        h->show(true);
    }
}

// Uses the same hud as the spinner, so a tip replaces a busy display, then goes away by itself.
void OVPostCreateViewController::showHudTip(const std::string& text) {
    showHudOverNavigation();
    hud_->setMode(ProgressHUDMode::Text);
    hud_->setLabelText(text);
    ProgressHUD_OVAdd::hideByItself(hud_, kEditorTipSeconds);
}

void OVPostCreateViewController::createPostClick() {
    // A second tap during an upload or a send does nothing.
    if (sending_) return;
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    view()->endEditing(true);
    // Recording must end before the attachments are looked at below, so that the clip is no longer
    // being written when it is read.
    toolBar()->recordVoiceView()->stopRecordVoice();
    toolBar()->recordVoiceView()->stopPlayVoice();
    if (!checkGapCoundSendPost()) {
        showHudTip("发帖间隔时间太短!");
        return;
    }
    // Without a visible title there is nothing to check. The checks run one after another, and the
    // first that fails shows its tip and ends the attempt.
    if (!hiddenTitle_ && !checkTitleLength()) return;
    const std::string content = textView()->text();
    const bool existResource = toolBar_->recordVoiceView()->hasVoice() ||
                               !toolBar_->recordVideoView()->videoUrl().empty() || !assets_.empty();
    if (!checkContentIsNotNull(static_cast<std::int64_t>(str::utf16Length(str::trim(content))), existResource)) {
        showHudTip("内容不能为空");
        return;
    }
    if (!checkTextLength(static_cast<std::int64_t>(str::utf16Length(content)))) return;
    sendPostAnnexes();
}

void OVPostCreateViewController::sendPostAnnexes() {
    // All attachments are read before sending_ is set, so an early return leaves the editor ready
    // for another try.
    std::vector<Bytes> images;
    for (const auto& item : assets_) {
        // A library picture whose file went away cannot be sent.
        Bytes jpeg = UIImageJPEGRepresentation(item.asset ? item.asset->fullImage() : item.image, 0.5);
        if (jpeg.empty()) {
            showHudTip("图片类型错误");
            return;
        }
        images.push_back(std::move(jpeg));
    }
    // An attached clip or video that cannot be read stops the send, as a
    // broken picture does, rather than going out silently without it.
    std::optional<Bytes> audio;
    const std::string wav = toolBar_->recordVoiceView()->recordPath();
    if (!wav.empty()) {
        // Uploaded as AMR-NB, converted next to the WAV.
        const std::string amr = std::filesystem::path(wav).replace_extension(".amr").string();
        Ref<NSError> error;
        // Three things must hold: the conversion reports success, it sets no error, and the AMR
        // file can be read. If one fails, audio stays empty and the check below stops the send.
        if (OVAudioUtility::convertWavFile(wav, amr, &error) && !error) audio = NSFileManager::defaultManager().contentsAtPath(amr);
        if (!audio) {
            showHudTip("准备上传语音失败");
            return;
        }
    }
    std::optional<Bytes> video;
    const std::string videoPath = toolBar_->recordVideoView()->videoUrl();
    if (!videoPath.empty()) {
        video = NSFileManager::defaultManager().contentsAtPath(videoPath);
        if (!video) {
            showHudTip("准备上传视频失败");
            return;
        }
    }
    // Set only now that nothing before the upload can fail any more. From here on, the callbacks
    // have to clear it.
    sending_ = true;
    showHudOverNavigation();
    ProgressHUD_OVAdd::showBusy(hud_);
    // The upload keeps the editor alive until it answers.
    auto self = selfRef<OVPostCreateViewController>();
    OVPostAnnexesUploader::uplaodImages(
        images, audio, video,
        [self](bool working, const std::string& text) {
            self->hud()->setLabelText(text);
            // When the uploader says it is no longer working, the guard is lifted and its last
            // message stays up for a second.
            if (!working) {
                self->sending_ = false;
                ProgressHUD_OVAdd::hideByItself(self->hud_, kEditorTipSeconds);
            }
        },
        [self](const std::optional<std::vector<std::string>>& imageKeys, const std::optional<std::string>& audioKey,
               const std::optional<std::string>& videoKey) {
            // A missing image list becomes an empty one, while the audio and video keys stay
            // optional so that an absent one is left out of the message.
            self->sendPostWithImageKeys(imageKeys.value_or(std::vector<std::string>{}), audioKey, videoKey);
        });
}

void OVPostCreateViewController::sendPostWithImageKeys(const std::vector<std::string>& imageKeys,
                                                       const std::optional<std::string>& audioKey,
                                                       const std::optional<std::string>& videoKey) {
    auto message = New<OVPostMessageModel>();
    // The text is read here, after the upload, not when the send button was tapped.
    message->text = textView()->text();
    message->imgUrls = imageKeys;
    if (audioKey) message->audioUrls = {*audioKey};
    if (videoKey) message->videoUrls = {*videoKey};
    sendPostWithMessageModel(message);
}

void OVPostCreateViewController::sendPostWithMessageModel(const Ref<OVPostMessageModel>& message) {
    showHudOverNavigation();
    std::optional<std::string> location;
    std::optional<std::string> address;
    // A place without a position sends no place at all, not "0,0".
    if (locationData_ && locationData_->hasPosition()) {
        const CLLocationCoordinate2D coordinate = locationData_->coordinateForSending();
        // Longitude comes first, then latitude, joined by a comma.
        location = str::numberString(coordinate.longitude) + "," + str::numberString(coordinate.latitude);
        address = locationData_->displayLocaiton();
    }
    // The markup step needs the text as typed, with the nicknames still intact, so it runs before
    // trimming and the keyword filter. The users sent along are those it reports as mentioned, not
    // everyone ever picked.
    auto marked = OVPostMentionMarkup::markup(message->text.value_or(""), selectedAtUsers_);
    std::vector<OVPostMention> atUsers;
    for (const auto& user : marked.mentioned) atUsers.push_back(OVPostMention{user.nickname, user.uid});
    message->text = OVKeywordFilterUtil::sharedInstance()->matchSensitiveWord(str::trim(marked.text), "***");
    ProgressHUD_OVAdd::showBusy(hud_);
    hud_->setLabelText("发送帖子");
    // Set again, because the upload's progress block may have cleared it, and so that a call that
    // skipped the upload is guarded too.
    sending_ = true;
    // Held strongly, so the reply is still handled if the person leaves the editor before it
    // arrives.
    auto self = selfRef<OVPostCreateViewController>();
    OVPostApiClient::sendPostWithTitle(
        trimmedTitle(), *message, fid_, location, address, atUsers,
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // Cleared before the reply is judged, so a refused post can be sent again.
            self->sending_ = false;
            auto answer = std::dynamic_pointer_cast<OVPostSendApiModel>(reply);
            // A reply of another type counts as a failure, just like a code other than 0. The
            // server's message is shown if there is one, otherwise a general text.
            if (!answer || answer->code != 0) {
                self->showHudTip(answer && !answer->msg.empty() ? answer->msg : "帖子发送失败");
                return;
            }
            std::string done = "帖子发送完成";
            if (answer->data && !answer->data->extraMessage.empty()) done = answer->data->extraMessage;
            self->showHudTip(done);
            OVPostNotifyManager::postExperanceChangeNotifyWithObject(answer->data);
            // Recorded on success only; a failed attempt does not make the person wait before the
            // next one.
            self->saveGapTimeForSendPost();
            if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // The editor stays open with its text and attachments, so the person can try again.
            self->sending_ = false;
            self->showHudTip("帖子发送失败");
        });
}
