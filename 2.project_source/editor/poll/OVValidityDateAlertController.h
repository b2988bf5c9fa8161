#pragma once
// Shows the custom-days panel over the dimmed screen with its top 120 points
// from the screen's top; a tap on the dimmed background closes it.
#include "uikit/CustomAlertController.h"

class OVValidityDateAlertController : public CustomAlertController {
public:
    static constexpr CGFloat kPanelTop = 120;
    using CustomAlertController::CustomAlertController;

    void loadView() override;
    void viewDidLayoutSubviews() override;
};
