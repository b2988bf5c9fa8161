#pragma once
// The "tap to load" empty state: the standard empty view whose picture and
// text, when tapped, run the owner's reload. Other screens reuse it.
#include <functional>
#include <string>

#include "widgets/OVPersonalNoneReplyView.h"

class OVPostMainNoDataView : public OVPersonalNoneReplyView {
public:
    using OVPersonalNoneReplyView::OVPersonalNoneReplyView;
    void setTipText(const std::string& text);
    std::function<void()> tapLoadPostMain;
    void layoutSubviews() override;

protected:
    void didInit() override;
};
