#pragma once
// One group of a group stage: a white card with the group's letter picture
// and up to four teams side by side, each a team mark with its points under
// it. Promoted teams carry the promotion mark and, once one team of the
// group goes through, the others are dimmed. A tap on a team hands its
// home-page uid to the owner. Slots beyond the group's teams show nothing of
// an earlier group.
#include <array>
#include <cstdint>
#include <functional>

#include "esports/schedule/OVMatchScheduleCardCell.h"
#include "core/Value.h"

class OVEsportGroupModel;
class OVMatchScheduleClanSubView;
class UIImageView;
class UILabel;

class OVMatchSchedule16Cell : public OVMatchScheduleCardCell {
public:
    static constexpr std::size_t kSlots = 4;
    static constexpr CGFloat kRowHeight = 120;

    explicit OVMatchSchedule16Cell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");

    std::function<void(std::int64_t uid)> jumpToTeamHome;

    const Ref<OVEsportGroupModel>& groupModel() const { return groupModel_; }
    void setGroupModel(const Ref<OVEsportGroupModel>& group);
    // Team dictionaries of the league server's group table; taps keep to
    // the group given by setGroupModel.
    void setMatchDatas(const std::vector<Value>& teams);

    const Ref<UIImageView>& groupName() const { return groupName_; }
    const Ref<OVMatchScheduleClanSubView>& clanSubView(std::size_t slot) const { return marks_.at(slot); }
    const Ref<UILabel>& clanScore(std::size_t slot) const { return scores_.at(slot); }
    void clanIconTap(std::size_t slot);

    void setupLayout() override;
    void layoutSubviews() override;

private:
    struct SlotFill {
        bool present = false;  // a team entry is there (else "积分：-")
        std::string name, logo;
        std::int64_t score = 0;
        bool promoted = false;
    };
    void fillSlots(const std::vector<SlotFill>& fills, std::size_t count, bool anyPromoted);
    void clearSlot(std::size_t slot);

    Ref<OVEsportGroupModel> groupModel_;
    Ref<UIImageView> groupName_;
    std::array<Ref<OVMatchScheduleClanSubView>, kSlots> marks_;
    std::array<Ref<UILabel>, kSlots> scores_;
};
