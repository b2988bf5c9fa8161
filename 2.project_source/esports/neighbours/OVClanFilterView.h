#pragma once
// The team filter drop-down, in its least form until the team homes are
// built: a full-size overlay dimmed to 50 % black, hidden at first, with the
// teams as a grid of buttons at its top, led by "所有战队" (no team id). A tap
// on an unselected entry selects it alone, runs the team block and hides
// the overlay; a tap on the selected entry or outside the entries only hides.
#include <functional>
#include <vector>

#include "base/OVView.h"

class OVEsportTeamModel;
class UIButton;

class OVClanFilterView : public OVView {
public:
    static constexpr const char* kAllTeams = "所有战队";
    static constexpr double kEntryHeight = 36;
    static constexpr int kColumns = 3;

    OVClanFilterView();

    // Clears every team's selection and leads with the selected "所有战队".
    void setDataArray(std::vector<Ref<OVEsportTeamModel>>& teams);
    const std::vector<Ref<OVEsportTeamModel>>& entries() const { return entries_; }
    void setDidTapForTeam(std::function<void(const Ref<OVEsportTeamModel>& team)> block) { didTapForTeam_ = std::move(block); }
    void showOrHide();
    void tapEntry(std::size_t index);

protected:
    void didInit() override;

private:
    void rebuildGrid();

    std::vector<Ref<OVEsportTeamModel>> entries_;
    std::vector<Ref<UIButton>> buttons_;
    Ref<UIView> grid_;
    std::function<void(const Ref<OVEsportTeamModel>& team)> didTapForTeam_;
};
