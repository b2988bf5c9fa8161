#pragma once
// The bar under an amateur match detail: the comment count on the left and an
// action label on the right whose text, colour and tap readiness follow the
// match's state and whether the viewer's team is enrolled. It only reports
// taps; the page decides what they do.
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVView.h"

class OVEsportMatchDetailModel;
class UIImageView;
class UILabel;

class OVESportSchoolMatchDetailBottom : public OVView {
public:
    OVESportSchoolMatchDetailBottom();

    // "%ld" below 10000, "%.1f万" from there on.
    static std::string commentNumText(std::int64_t count);

    void setCommentNum(std::int64_t count);
    void setViewWithMatchDetail(const Ref<OVEsportMatchDetailModel>& match, bool isHadEnroll);

    std::function<void()> commentClick;
    std::function<void()> enrollClick;
    void setCommentClick(std::function<void()> block) { commentClick = std::move(block); }
    void setEnrollClick(std::function<void()> block) { enrollClick = std::move(block); }
    void commentTap();
    void enrollTap();

    const Ref<UIView>& commentView() const { return commentView_; }
    const Ref<UILabel>& commentLabel() const { return commentLabel_; }
    const Ref<UILabel>& enrollLabel() const { return enrollLabel_; }

protected:
    void didInit() override;

private:
    void addSubViewWithAutoLayout();
    void setAction(const std::string& text, const char* hex, bool tappable);

    Ref<UIImageView> shadow_;
    Ref<UIView> commentView_;
    Ref<UIImageView> talkIcon_;
    Ref<UILabel> commentLabel_;
    Ref<UILabel> enrollLabel_;
};
