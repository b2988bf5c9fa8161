#pragma once
// The bar of a web view kit's window: rotation follows the page on top, and
// the bar's background is the app's own picture when it ships one.
#include <optional>
#include <string>

#include "uikit/UINavigationController.h"

class KWWebNavigationController : public UINavigationController {
public:
    explicit KWWebNavigationController(Ref<UIViewController> root);

    void viewDidLoad() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;

    // Where the bar's picture is looked for; none when the app asks for none.
    static std::optional<std::string> navigationBarImagePath();
};
