#pragma once
// The avatar screen: the photo on a black canvas, moved and zoomed under a
// white square frame between two translucent bars; "选取" cuts out the
// square inside the frame and hands it to the delegate for upload, a notice
// shows the outcome; "取消" leaves without change. Portrait only.
#include <cstdint>
#include <optional>
#include <string>

#include "Common/KWUiKit/KWUiViewControllerPro.h"
#include "Common/KWUiKit/SetHeadImageDelegate.h"
#include "core/NSNotificationCenter.h"
#include "uikit/UIScrollViewDelegate.h"
#include "uikit/UIViewController.h"

class DestRectView;
class NSTimer;
class UIActivityIndicatorView;
class UIBarButtonItem;
class UIImage;
class UIImageView;
class UILabel;
class UINotifyView;
class UIScrollView;
class UIToolbar;

class SetHeadImageViewController : public UIViewController,
                                   public UIScrollViewDelegate,
                                   public KWUiViewControllerPro {
public:
    static constexpr const char* kDefaultFileName = "zkPic";
    static constexpr const char* kNetworkErrorText = "网络有问题，检查一下网络再重试:)";
    static constexpr const char* kRefusedText = "设置出错了，请重新登录再尝试下呢:)";
    static constexpr const char* kSuccessText = "设置成功";
    static constexpr const char* kRetryTitle = "重试";
    static constexpr const char* kSelectTitle = "选取";
    // The library's picture bundle.
    static constexpr const char* kBundle = "VelmorOpenApi_IOS_Bundle.bundle/";
    // A photo larger than this many pixels is first reduced to a longer side of 2048.
    static constexpr double kMaxWorkingArea = 4194304;
    // A crop larger than this side is redrawn at this size.
    static constexpr double kMaxCropSide = 640;

    // --- arithmetic of the crop ---
    // The shorter and the longer side of the screen.
    static CGSize screenSizeOrientationIndependent();
    // The height of each bar around the crop square on a screen of that size.
    static CGFloat barHeight(CGSize screen);
    // The photo shown with its shorter side as long as the frame's side.
    static CGSize ajustDisplaySize(CGSize photo, CGFloat frameSide);
    // The square inside the frame's one-point line, in photo units, for a
    // zoom and content offset.
    static CGRect cropRect(CGFloat zoom, CGPoint offset, CGFloat bar, CGFloat frameSide);
    // The photo a working copy: reduced when its area exceeds kMaxWorkingArea.
    static Ref<UIImage> workingImage(const Ref<UIImage>& photo);
    // Draws the image into a new bitmap of that size (scale 1).
    static Ref<UIImage> imageWithImage(const Ref<UIImage>& image, CGSize size);
    // The part of the bitmap inside the rectangle (pixels, clipped); null when nothing is left.
    static Ref<UIImage> getSubImage(const Ref<UIImage>& image, CGRect rect);
    // Cut to `limit` width units (above U+00FF two, else one), "…" in place of the rest.
    static std::string stringByKWOSDKTruncateWithDotAtLimit(int limit, const std::string& text);

    SetHeadImageViewController();
    ~SetHeadImageViewController() override;

    void setImage(const Ref<UIImage>& image);
    void setNick(const std::string& nick);
    bool setViewControllerData(const Value& data) override;
    bool setViewControllerResponse(const Ref<APIResponse>& response) override;
    void setUserHeadPicResponse(const Ref<APIResponse>& response);

    void cancelBtnClick();
    void selectBtnClick();
    void showNotify(const Ref<UIImage>& icon, const std::string& text);
    void removeNotifyView();

    void setDelegate(Weak<SetHeadImageDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& fileName() const { return fileName_; }
    void setFileName(const std::string& name) { fileName_ = name.empty() ? kDefaultFileName : name; }
    const std::string& appId() const { return appId_; }
    void setAppId(const std::string& appId) { appId_ = appId; }
    const std::string& nick() const { return nick_; }
    const Ref<UIImage>& image() const { return image_; }
    std::int32_t seq() const { return seq_; }
    bool isSetUserPic() const { return isSetUserPic_; }
    bool isCancelled() const { return isCancelled_; }

    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const Ref<UIImageView>& headImage() const { return headImage_; }
    const Ref<UIBarButtonItem>& selectBtn() const { return selectBtn_; }
    const Ref<UINotifyView>& notify() const { return notify_; }
    const Ref<UILabel>& nickLabel() const { return nickLabel_; }
    const Ref<UIImageView>& zkImage() const { return zkImage_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    Ref<UIView> viewForZoomingInScrollView(UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    void resetImage();
    void placeNick();
    void onTimer();
    void onClickApp();
    void startSpinner();
    void stopSpinner();
    void report(const char* action, std::optional<double> sinceEnter = std::nullopt) const;
    // A cut-out of the photo for the delegate, redrawn when too large.
    Ref<UIImage> cropOf(CGRect rect) const;

    Ref<UIScrollView> scrollView_;
    Ref<UIImageView> headImage_;
    Ref<UIImageView> zkImage_;
    Ref<DestRectView> destRectView_;
    Ref<UIView> topView_;
    Ref<UIView> bottomView_;
    Ref<UILabel> nickLabel_;
    Ref<UIToolbar> toolbar_;
    Ref<UIBarButtonItem> cancelBtn_;
    Ref<UIBarButtonItem> selectBtn_;
    Ref<UILabel> lable_;
    Ref<UIImage> image_;
    Ref<UINotifyView> notify_;
    bool isCancelled_ = false;
    bool isSetUserPic_ = false;
    bool lastControllerStatusBarHidden_ = false;
    std::int32_t seq_ = -1;
    std::string nick_;
    Weak<SetHeadImageDelegate> delegate_;
    std::string fileName_ = kDefaultFileName;
    std::string appId_;
    Ref<UIActivityIndicatorView> activityView_;
    Ref<NSTimer> timer_;
    double enterTime_ = 0;
    double clickTime_ = 0;
    NSNotificationCenter::ObserverId activeObserver_ = 0;
    CGFloat side_ = 0;
    CGFloat bar_ = 0;
};
