#pragma once
// The image-share panel: the link panel's targets (the social space never,
// the community always) for a finished picture, plus a second row that saves
// the picture to the photo album.
#include <string>

#include "share/OVSharePanelBase.h"

class OVShareImgUtil : public OVSharePanelBase {
public:
    static constexpr CGFloat kPanelHeight = 220;
    static constexpr const char* kSaveCaption = "保存到本地";
    static constexpr const char* kSaveIcon = "audionews_list_download";
    static constexpr const char* kThumbnail = "shareicon";
    static constexpr const char* kSaveFailedText = "没有用户权限，保存失败";
    static constexpr const char* kSaveSucceededText = "成功保存到相册";

    OVShareImgUtil();

    static Ref<OVShareImgUtil> sharedInstance();
    static void resetForTesting();
    static void showShareWithTitle(const std::string& title, const std::string& content, const std::string& url,
                                   const Ref<UIImage>& image, const Ref<UIViewController>& presentedController);
    static void showShared();
    static void dismissShared();

    void shareImageToPlatformType(long code);
    void saveLocalGesTap();
    const Ref<UIImageView>& saveLocal() const { return saveLocal_; }
    const Ref<UILabel>& saveLocalLabel() const { return saveLocalLabel_; }

    // The micro-blog text: "苍穹战纪 title content", the title once when the
    // content was empty (it then equals the title).
    static std::string microblogText(const std::string& title, const std::string& content);

protected:
    void didInit() override;
    void shareToTarget(OVShareTargets::Target target) override;
    Ref<UIImage> threadEditorPicture() const override { return shareImage(); }

private:
    Ref<UIImageView> saveLocal_;
    Ref<UILabel> saveLocalLabel_;
};
