#pragma once
// The thread editor: a title, a content text with smileys and mentions, up to
// nine pictures, a voice clip, a short video and a place. "发送" checks the
// input, uploads the attachments in order, turns the picked users' mentions
// into markup and sends the thread ("2-1"). Any failure returns to editing
// with everything kept; success records the posting time of the user, posts
// the experience change and leaves the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "community/editor/OVBoardPostComposer.h"
#include "community/editor/OVPostMentionMarkup.h"
#include "community/editor/TweetSendLocationViewController.h"
#include "uikit/NSIndexPath.h"
#include "uikit/PhotoAssetPickerController.h"
#include "uikit/UIImagePickerControllerDelegate.h"
#include "uikit/UITextFieldDelegate.h"
#include "uikit/UITextViewDelegate.h"

class OVPostCreateToolBar;
class OVPostMessageModel;
class ProgressHUD;
class TweetSendLocationResponse;
class TweetSendLocationView;
class UIImage;
class UITextField;
class UITextView;
class UIView;

class OVPostCreateViewController : public OVBaseViewController,
                                   public UITextFieldDelegate,
                                   public UITextViewDelegate,
                                   public UIImagePickerControllerDelegate,
                                   public TweetSendLocationViewControllerDelegate,
                                   public OVBoardPostComposer {
public:
    static constexpr std::size_t kMaxPictures = 9;
    static constexpr std::size_t kMaxTitleLength = 70;

    OVPostCreateViewController();
    ~OVPostCreateViewController() override;

    std::int64_t fid() const { return fid_; }
    void setFid(std::int64_t fid) override { fid_ = fid; }
    const Ref<UIImage>& shareImage() const { return shareImage_; }
    // Before the view loads: the editor starts with it as its only picture.
    void setShareImage(const Ref<UIImage>& image) { shareImage_ = image; }
    bool hiddenTitle() const { return hiddenTitle_; }
    void setHiddenTitle(bool on) { hiddenTitle_ = on; }
    bool exclusiveResource() const { return exclusiveResource_; }
    void setExclusiveResource(bool on) { exclusiveResource_ = on; }

    const Ref<UITextField>& titleTextField();
    const Ref<UITextView>& textView();
    const Ref<OVPostCreateToolBar>& toolBar();
    const Ref<TweetSendLocationView>& locationView();
    const Ref<ProgressHUD>& hud();
    // The attached pictures in order: photo-library items, or plain pictures
    // (the shared picture, camera shots).
    const std::vector<PhotoPickerItem>& assets() const { return assets_; }
    const std::vector<OVPostPickedUser>& selectedAtUsers() const { return selectedAtUsers_; }
    const Ref<TweetSendLocationResponse>& locationData() const { return locationData_; }

    void contentBecomebecomeFirstResponder();

    // ---- hooks ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    virtual bool checkTitleLength();
    virtual bool checkGapCoundSendPost();
    virtual bool checkContentIsNotNull(std::int64_t trimmedLength, bool existResource);
    virtual bool checkTextLength(std::int64_t length);
    virtual CGFloat topOffsetForToolbar() { return 0; }
    virtual void sendPostWithMessageModel(const Ref<OVPostMessageModel>& message);
    virtual void saveGapTimeForSendPost();
    virtual void showHudTip(const std::string& text);

    // ---- actions ----
    void createPostClick();
    void toolItemClick(NSInteger item);
    // A user picked in the mention picker: kept once, and "nickname " (with
    // "@" first when the picker came from the toolbar) typed at the cursor.
    void didPickAtUser(std::int64_t uid, const std::string& nickname, bool fromToolbar);
    // Appends plain pictures (at most nine in all).
    void addPictures(const std::vector<Ref<UIImage>>& pictures);
    // The photo picker's selection replaces the library items; plain pictures
    // the picker cannot show stay in front of them.
    void photoPickerDidFinish(const std::vector<PhotoPickerItem>& items);
    void deletePictureAtIndex(NSInteger index);
    void setVideoPath(const std::string& path);
    // The video full screen; the page closes only when the person leaves it.
    void playVideo();
    void refreshResourceButtonStatus();
    void openPlacePicker();

    // ---- delegates ----
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    void textFieldDidChange();
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    void textViewDidChange(UITextView& textView) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const MediaInfo& info) override;
    void imagePickerControllerDidFinishRecordingMovie(UIImagePickerController& picker,
                                                      const std::string& moviePath) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void locationVCDidSelectedLocation(TweetSendLocationViewController& controller,
                                       const Ref<TweetSendLocationResponse>& location) override;

protected:
    // A send of the subclass's own ends (or fails): "发送" works again.
    void setSending(bool sending) { sending_ = sending; }

private:
    void keyboardWillShow(const Value& userInfo);
    void keyboardWillHide(const Value& userInfo);
    void hideKeyboardShowPanel();
    void attachSmileyKeyboard(bool smiley);
    void openPhotoPicker();
    void openPhotoBrowser(NSInteger index);
    void openCamera();
    void atClickIsToolBar(bool fromToolbar);
    void sendPostAnnexes();
    void sendPostWithImageKeys(const std::vector<std::string>& imageKeys, const std::optional<std::string>& audioKey,
                               const std::optional<std::string>& videoKey);
    void colorWords();
    void showHudOverNavigation();
    std::string trimmedTitle() const;

    std::int64_t fid_ = 0;
    Ref<UIImage> shareImage_;
    bool hiddenTitle_ = false;
    bool exclusiveResource_ = false;
    Ref<UITextField> titleTextField_;
    Ref<UIView> titleLine_;
    Ref<UITextView> textView_;
    Ref<OVPostCreateToolBar> toolBar_;
    Ref<TweetSendLocationView> locationView_;
    Ref<ProgressHUD> hud_;
    void refreshPicturePanel();

    std::vector<PhotoPickerItem> assets_;
    std::vector<OVPostPickedUser> selectedAtUsers_;
    Ref<TweetSendLocationResponse> locationData_;
    CGFloat keyboardHeight_ = 0;
    bool sending_ = false;
};
