#pragma once
// One pair of players of a round side by side: the first team's player at a
// position on the left (red), the second team's at the same position on the
// right (blue), each with the hero picture, team and player name, kills,
// deaths and assists, and the share of the own team's output and economy. A
// tap on a hero picture reports the hero.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "base/OVBaseCell.h"

class OVEsportTeamMatchOffDataModel;
class OVHeroModel;
class UIImageView;
class UILabel;

class OVEsportGamePersonalDataCell : public OVBaseCell {
public:
    using ClickHeroBlock = std::function<void(const Ref<OVHeroModel>& hero)>;
    // The hero code of a side that shows no player.
    static constexpr std::int64_t kNoHero = std::numeric_limits<std::int64_t>::max();

    explicit OVEsportGamePersonalDataCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                          std::string reuseIdentifier = "");

    static float cellHeight() { return 100.0f; }
    // A share as a whole percentage: clamped to 0 … 1 and truncated.
    static long percentOf(double share);
    // The output and economy percentages of the team's player at `index`
    // within the own team (sums in single precision); none without a player.
    struct Shares {
        long output = 0;
        long economy = 0;
    };
    static std::optional<Shares> sharesOfPlayer(const OVEsportTeamMatchOffDataModel& team, std::int64_t index);

    void setupLayout() override;
    // Either team may be missing; a side whose team has fewer players than
    // index + 1 shows no player.
    void setLeftData(const OVEsportTeamMatchOffDataModel* left, const OVEsportTeamMatchOffDataModel* right,
                     std::int64_t index);
    void leftHeroTap();
    void rightHeroTap();

    const ClickHeroBlock& clickHeroBlock() const { return clickHeroBlock_; }
    void setClickHeroBlock(ClickHeroBlock block) { clickHeroBlock_ = std::move(block); }
    std::int64_t leftHeroCode() const { return leftHeroCode_; }
    void setLeftHeroCode(std::int64_t code) { leftHeroCode_ = code; }
    std::int64_t rightHeroCode() const { return rightHeroCode_; }
    void setRightHeroCode(std::int64_t code) { rightHeroCode_ = code; }

    const Ref<UIImageView>& leftImg();
    const Ref<UIImageView>& rightImg();
    const Ref<UILabel>& leftLabel1() const { return leftLabel1_; }
    const Ref<UILabel>& leftLabel2() const { return leftLabel2_; }
    const Ref<UILabel>& leftLabel3() const { return leftLabel3_; }
    const Ref<UILabel>& leftName() const { return leftName_; }
    const Ref<UILabel>& rightLabel1() const { return rightLabel1_; }
    const Ref<UILabel>& rightLabel2() const { return rightLabel2_; }
    const Ref<UILabel>& rightLabel3() const { return rightLabel3_; }
    const Ref<UILabel>& rightName() const { return rightName_; }

private:
    struct Side {
        Ref<UIImageView> image;
        Ref<UILabel> label1, label2, label3, name;
        std::int64_t* heroCode;
    };
    Ref<UIImageView> heroImageView(bool left);
    Side leftSide();
    Side rightSide();
    static void resetSide(const Side& side);
    static void fillSide(const Side& side, const OVEsportTeamMatchOffDataModel* team, std::int64_t index);
    void reportHero(std::int64_t code) const;

    Ref<UIImageView> leftImg_, rightImg_;
    Ref<UILabel> leftLabel1_, leftLabel2_, leftLabel3_, leftName_;
    Ref<UILabel> rightLabel1_, rightLabel2_, rightLabel3_, rightName_;
    std::int64_t leftHeroCode_ = kNoHero;
    std::int64_t rightHeroCode_ = kNoHero;
    ClickHeroBlock clickHeroBlock_;
};
