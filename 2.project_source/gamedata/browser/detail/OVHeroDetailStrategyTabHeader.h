#pragma once
// The header of the strategy tab's article list: how to play the hero and
// how to play against it, then the title of the articles (hidden, its space
// kept, for a hero without an article channel).
#include "base/OVView.h"

class OVHeroDetailSectionTitleView;
class OVHeroModel;
class UILabel;

class OVHeroDetailStrategyTabHeader : public OVView {
public:
    explicit OVHeroDetailStrategyTabHeader(Ref<OVHeroModel> hero) : heroModel_(std::move(hero)) {}
    const Ref<OVHeroModel>& heroModel() const { return heroModel_; }
    const Ref<UILabel>& useTextLabel() const { return useText_; }
    const Ref<UILabel>& counterTextLabel() const { return counterText_; }
    const Ref<OVHeroDetailSectionTitleView>& articlesTitle() const { return articlesTitle_; }

protected:
    void didInit() override;

private:
    void createSubView();
    Ref<OVHeroModel> heroModel_;
    Ref<UILabel> useText_;
    Ref<UILabel> counterText_;
    Ref<OVHeroDetailSectionTitleView> articlesTitle_;
};
