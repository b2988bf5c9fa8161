#pragma once
// The link-share panel: one shared panel that offers the share targets for a
// web link (title, description, URL and thumbnail) and hands the chosen
// target's message to the social-share client. After a share that went
// through, the caller's completion hears the report code of the platform.
#include <functional>
#include <string>

#include "share/OVSharePanelBase.h"

class OVShareUtil : public OVSharePanelBase {
public:
    static constexpr CGFloat kPanelHeight = 140;
    static constexpr size_t kBlogContentLimit = 80;
    // Called once per share that went through, with the report code
    // (getPlatFormTypeWithShareName) as a number.
    using ShareCompletion = std::function<void(long reportCode)>;

    OVShareUtil();

    static Ref<OVShareUtil> sharedInstance();
    // The next sharedInstance builds a new panel (tests: installed apps changed).
    static void resetForTesting();
    static void showShareWithTitle(const std::string& title, const std::string& content, const std::string& url,
                                   const Ref<UIImage>& image, const Ref<UIViewController>& presentedController,
                                   ShareCompletion completion);
    static void showShared();
    static void dismissShared();

    const ShareCompletion& shareCompletion() const { return shareCompletion_; }

    // A web-page share to a platform code (the chat app and the IM platform).
    void shareToPlatform(long code, int kind, const std::string& title, const std::string& content,
                         const std::string& url);

    std::string getPlatFormWithShareName(long code) const { return OVShareTargets::platformName(code); }
    std::string getPlatFormTypeWithShareName(long code) const { return OVShareTargets::platformReportCode(code); }
    static std::string getPlatFormFromType(long reportCode) {
        return OVShareTargets::platformNameFromReportCode(reportCode);
    }

    // The micro-blog text: "苍穹战纪 【title】  \ncontent  url", content cut to 79 characters and "..." past 80.
    static std::string microblogText(const std::string& title, const std::string& content, const std::string& url);

protected:
    void shareToTarget(OVShareTargets::Target target) override;

private:
    void shareToMicroblog();
    static void finishShare(long code, const Ref<NSError>& error, const ShareCompletion& completion);

    ShareCompletion shareCompletion_;
};
