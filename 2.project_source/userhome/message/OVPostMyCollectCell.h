#pragma once
// A reply to one of the user's forum threads or comments: the author strip,
// the reply text, and under it, on a bubble, a line quoting what was
// answered ("回复我的主题：" or "回复我的评论：").
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class OVPostCellAvatarSubView;
class OVPostCellContentSubView;
class OVPostMyCollectModel;
class UIImageView;

class OVPostMyCollectCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    // 0 for no model.
    static CGFloat cellHeightWithMyCollectModel(const Ref<OVPostMyCollectModel>& model);
    void displayContentWithMyCollectModel(const Ref<OVPostMyCollectModel>& model);
    // Runs with the URL of a link tapped in either text.
    std::function<void(const std::string& url)> clickUrl;

    // The texts as shown: the reply ("media" when it has no text) and the quote.
    static std::string replyTextOf(const OVPostMyCollectModel& model);
    static std::string quoteTextOf(const OVPostMyCollectModel& model);
    static double contentFontSize();

    const Ref<OVPostCellAvatarSubView>& avatarView() const { return avatarView_; }
    const Ref<OVPostCellContentSubView>& replyView() const { return replyView_; }
    const Ref<OVPostCellContentSubView>& quoteView() const { return quoteView_; }

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<OVPostCellAvatarSubView> avatarView_;
    Ref<OVPostCellContentSubView> replyView_;
    Ref<UIImageView> quoteBubble_;
    Ref<OVPostCellContentSubView> quoteView_;
};
