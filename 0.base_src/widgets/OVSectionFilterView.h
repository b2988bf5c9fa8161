#pragma once
// A dimmed overlay with a white panel of game-server buttons (one per server
// area, after one for users without a server), of which exactly one is
// selected. Choosing a button reports its server id and closes the overlay;
// the selection survives hiding. Created hidden; showOrHide toggles it.
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "uikit/NSIndexPath.h"

class UIButton;

class OVSectionFilterView : public OVView {
public:
    using FilterChanged = std::function<void(NSInteger serverId)>;
    using OtherPlaceClick = std::function<void()>;
    static constexpr NSInteger kTagBase = 200;
    static constexpr CGFloat kButtonWidth = 65;
    static constexpr CGFloat kButtonHeight = 30;

    OVSectionFilterView();

    NSInteger selectedIndex() const { return selectedIndex_; }
    // Selects the button of that server id and reports it; nothing when it is
    // already the selected one.
    void setSelectedIndex(NSInteger serverId);
    void setFilterChanged(FilterChanged block) { filterChanged_ = std::move(block); }
    void setOtherPlaceClick(OtherPlaceClick block) { otherPlaceClick_ = std::move(block); }

    Ref<UIView> contentView() const { return contentView_; }
    const std::vector<Ref<UIButton>>& buttons() const { return buttons_; }

    void click(const Ref<UIButton>& button);
    void otherPlaceTap();
    void showOrHide();

protected:
    void didInit() override;

private:
    void createSubViews();
    Ref<UIButton> buttonForServer(NSInteger serverId) const;

    NSInteger selectedIndex_ = 0;
    Ref<UIView> contentView_;
    std::vector<Ref<UIButton>> buttons_;
    FilterChanged filterChanged_;
    OtherPlaceClick otherPlaceClick_;
};
