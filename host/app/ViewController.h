#pragma once
// A host screen nothing opens; loading its view makes the login wrapper.
#include "uikit/UIViewController.h"

class ViewController : public UIViewController {
public:
    void viewDidLoad() override;
};
