#pragma once
// The rich text of a post with an optional line limit. Link runs and linked
// images get tappable buttons (at least 25 x 25 points) that report their URL;
// inline pictures get image views. Heights are measured without views.
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"

class NSAttributedString;
class UIButton;
class UIImageView;
class UILabel;

class OVPostCellContentSubView : public OVView {
public:
    explicit OVPostCellContentSubView(int numberOfLines = 0);

    Ref<NSAttributedString> content() const { return content_; }
    void setContent(const Ref<NSAttributedString>& content);
    int numberOfLines() const { return numberOfLines_; }

    // Called with the URL of a tapped link (copied when set).
    std::function<void(const std::string& url)> clickUrl;

    CGFloat suggestedHeightToFitEntireStringConstraintedToWidth(CGFloat width) const;
    static CGFloat heightForContentAttributedString(const Ref<NSAttributedString>& text, CGFloat width);
    static CGFloat heightForContentAttributedString(const Ref<NSAttributedString>& text, CGFloat width,
                                                    int numberOfLines);

    Ref<UILabel> contentView() const { return label_; }
    const std::vector<Ref<UIButton>>& linkButtons() const { return linkButtons_; }
    const std::vector<Ref<UIImageView>>& imageViews() const { return imageViews_; }
    void linkPushed(const std::string& url);

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void rebuildLinkViews();

    int numberOfLines_ = 0;
    Ref<NSAttributedString> content_;
    Ref<UILabel> label_;
    std::vector<Ref<UIButton>> linkButtons_;
    std::vector<Ref<UIImageView>> imageViews_;
    CGFloat builtWidth_ = -1;
};
