#pragma once
// An unread count on a stretchable badge picture: hidden at 0, the number up
// to 99, "99+" from 100. The owner's layout gives the badge its size.
#include <cstdint>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVNoReadBadge : public OVView {
public:
    explicit OVNoReadBadge(const CGRect& frame = CGRect()) : OVView(frame) {}

    void setNoReadCount(std::int64_t count);

    // Each made on first use.
    const Ref<UILabel>& countLabel();
    const Ref<UIImageView>& countBack();
    void setCountLabel(Ref<UILabel> label) { countLabel_ = std::move(label); }
    void setCountBack(Ref<UIImageView> back) { countBack_ = std::move(back); }

    // Adds the parts and their constraints; run once, at creation.
    virtual void addSubViewWithAutoLayout();

protected:
    void didInit() override;

private:
    Ref<UIImageView> countBack_;
    Ref<UILabel> countLabel_;
};
