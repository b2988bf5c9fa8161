#pragma once
// One reply under a floor as a single rich-text paragraph: the author, the
// answered user (both blue) and the text. In the floor detail it may end in a
// delete icon, shown only to the reply's author and to moderators.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class NSAttributedString;
class OVFollowReplyModel;
class OVPostCellContentSubView;
class UIImageView;

class OVFollowReplyCell : public OVBaseCell {
public:
    explicit OVFollowReplyCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                               std::string reuseIdentifier = "followReplyCellId");

    void displayContentWithPostModel(const Ref<OVFollowReplyModel>& reply, bool showDelete);
    // Cuts a leading "回复 name: " from the reply's text once (in the model).
    static Ref<NSAttributedString> getShowAttributedStringWithPostModel(const Ref<OVFollowReplyModel>& reply,
                                                                        bool showDelete);
    // The markup before rendering; names and text are escaped.
    static std::string htmlWithPostModel(const Ref<OVFollowReplyModel>& reply);
    static bool showsDeleteFor(const OVFollowReplyModel& reply, bool showDelete);
    static double cellHeightWithPostModel(const Ref<OVFollowReplyModel>& reply, bool showDelete);
    static double textWidth();

    std::function<void(const std::string& url)> clickUrl;
    std::function<void(const Ref<OVFollowReplyModel>& reply)> clickDelete;

    Ref<OVFollowReplyModel> model() const { return model_; }
    Ref<UIImageView> bgImageView() const { return bgImageView_; }
    Ref<OVPostCellContentSubView> contentSubView() const { return contentSubView_; }

    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<OVFollowReplyModel> model_;
    Ref<UIImageView> bgImageView_;
    Ref<OVPostCellContentSubView> contentSubView_;
};
