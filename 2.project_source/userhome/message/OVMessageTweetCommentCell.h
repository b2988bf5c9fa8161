#pragma once
// A micro-blog notice whose text is post content (smileys, links): the
// notice row's sender line over the content as rich text without a line
// limit. Its height and its content frame agree: the content starts 56
// points down and ends 10 points above the row's bottom.
#include <optional>
#include <string>

#include "userhome/message/OVMessageBaseCell.h"

class OVPostCellContentSubView;

class OVMessageTweetCommentCell : public OVMessageBaseCell {
public:
    static constexpr CGFloat kContentTop = 56;

    using OVMessageBaseCell::OVMessageBaseCell;

    // No text shows "media".
    void setMessage(const std::optional<std::string>& content);
    static CGFloat getHeightWithMsg(const std::string& content);

    // Made on first use.
    const Ref<OVPostCellContentSubView>& orgContentSubView();

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<OVPostCellContentSubView> orgContentSubView_;
};
