#pragma once
// The column titles of the currency bill: "时间", "事件", "收支".
#include "uikit/UIView.h"

class OVSoulGoldRecordHeader : public UIView {
public:
    using UIView::UIView;

protected:
    void didInit() override;
};
