#pragma once
// One host or expert who backed a side: avatar with its verified badge, the
// name coloured by medal, the medal icons and the signature. The user row of
// the follow lists without its follow image.
#include <functional>

#include "medal/OVBaseDefaultCell.h"

class OVEsportOrderModel;

class OVEsportHostSupportListCell : public OVBaseDefaultCell {
public:
    using OVBaseDefaultCell::OVBaseDefaultCell;

    void setupLayout() override;
    // Name and signature are " " when missing; the avatar loads only from a
    // web address, else shows the placeholder.
    void displayData(const Ref<OVEsportOrderModel>& order);
    void displayMeta(const std::vector<std::int64_t>& medals);

    std::function<void()> avatarBlock;
};
