#pragma once
// The bar under an entry's detail page: collect, like and comment, each
// reported through its block. The collect and like icons are tinted while
// the viewer has collected / liked the entry; no counts are shown.
#include <functional>

#include "base/OVView.h"

class UIButton;

class OVTweetDetailTool : public OVView {
public:
    using OVView::OVView;

    std::function<void()> praiseClick;
    std::function<void()> commentClick;
    std::function<void()> storeClick;

    const Ref<UIButton>& storeButton() const { return storeButton_; }
    const Ref<UIButton>& praiseButton() const { return praiseButton_; }
    const Ref<UIButton>& commentButton() const { return commentButton_; }

    void setBeStore(bool store, bool praise);
    void praiseButtonClick();
    void commentButtonClick();
    void storeButtonClick();
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<UIButton> storeButton_;
    Ref<UIButton> praiseButton_;
    Ref<UIButton> commentButton_;
    Ref<UIView> firstSeparator_;
    Ref<UIView> secondSeparator_;
    Ref<UIView> topLine_;
};
