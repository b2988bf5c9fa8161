#pragma once
// An unread count on a stretchable badge picture: hidden at 0, the number up
// to 99, "99+" beyond. Least form until the chat screens bring theirs.
#include <cstdint>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVNoReadBadge : public OVView {
public:
    explicit OVNoReadBadge(const CGRect& frame = CGRect()) : OVView(frame) {}
    void setNoReadCount(std::int64_t count);
    const Ref<UILabel>& countLabel() const { return countLabel_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> backImageView_;
    Ref<UILabel> countLabel_;
};
