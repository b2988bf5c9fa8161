#pragma once
// The board grid of the community tab: two tiles a row, 132 points high,
// with grey lines between rows and down the middle.
#include <functional>
#include <vector>

#include "base/OVBaseCell.h"

class OVModuleView;
class OVPostMainModuleModel;

class OVPostMainCell : public OVBaseCell {
public:
    explicit OVPostMainCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                            std::string reuseIdentifier = "OVPostMainCell");

    static double getHeightWithModules(std::int64_t count);
    void setModuleArrayDatas(const std::vector<Ref<OVPostMainModuleModel>>& modules);
    const std::vector<Ref<OVModuleView>>& moduleViews() const { return moduleViews_; }
    void postMainModuleTap(std::size_t index);

    std::function<void(const Ref<OVPostMainModuleModel>& module)> clickPostBlock;

    void layoutSubviews() override;

private:
    void rebuildUIView();
    void buildData();

    std::vector<Ref<OVPostMainModuleModel>> moduleArrays_;
    std::vector<Ref<OVModuleView>> moduleViews_;
    std::vector<Ref<UIView>> rowLines_;
    Ref<UIView> middleLine_;
};
