#pragma once
// The "常用英雄" block of the ability and PVE pages: up to three of the most
// used heroes of a mode, each with icon, name, the games played with it and
// their share of the mode's games. A tap reports the hero to the delegate.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVView.h"

class NSAttributedString;
class OVHeroModel;
class OVPersonalNormalUseHeroExtendView;
class UIImageView;
class UILabel;

class OVPersonalNormalUseHeroExtendViewDelegate {
public:
    virtual ~OVPersonalNormalUseHeroExtendViewDelegate() = default;
    // hero is null when the game database does not know the hero.
    virtual void normalHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroExtendView&, const Ref<OVHeroModel>&) {}
};

class OVPersonalNormalUseHeroExtendView : public OVView {
public:
    static constexpr std::size_t kShownHeroes = 3;
    static constexpr int kFirstItemTag = 100;

    // One hero tile: icon, name and the games text.
    class ItemCell : public OVView {
    public:
        using OVView::OVView;
        const Ref<UIImageView>& imageView() const { return imageView_; }
        const Ref<UILabel>& label() const { return label_; }
        const Ref<UILabel>& subLabel() const { return subLabel_; }

    protected:
        void didInit() override;

    private:
        Ref<UIImageView> imageView_;
        Ref<UILabel> label_;
        Ref<UILabel> subLabel_;
    };

    using OVView::OVView;

    void setDelegate(Weak<OVPersonalNormalUseHeroExtendViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Entries of the per-mode or the PVE answer, with `total` already set.
    void setNormalUseHeros(std::vector<Ref<NSObject>> heros);
    const std::vector<Ref<NSObject>>& normalUseHeros() const { return heros_; }
    void itemCellSetData(ItemCell& cell, const Ref<NSObject>& data);
    void itemCellDidSelectIndex(std::size_t index);

    // "局数: N (" and ")" in dark grey around the share in green.
    static Ref<NSAttributedString> buildAttributeStr(const std::string& games, const std::string& share);
    // amount / total as a percentage capped at 100, one decimal ("33.3%").
    static std::string shareText(std::int64_t amount, std::int64_t total);

    void setTipTextDefault();
    void setTipText(const std::string& text);
    void showTipWithDefault();
    void showTipWithText(const std::string& text);
    void showtip();
    void hidetip();

    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const std::array<Ref<ItemCell>, kShownHeroes>& itemCells() const { return cells_; }

protected:
    void didInit() override;

private:
    std::vector<Ref<NSObject>> heros_;
    Weak<OVPersonalNormalUseHeroExtendViewDelegate> delegate_;
    Ref<UIView> contentView_;
    Ref<UILabel> tipLabel_;
    std::array<Ref<ItemCell>, kShownHeroes> cells_;
};
