/*
 * Creates the shared login wrapper as soon as its view loads.
 */
#include "app/ViewController.h"

#include "login/ZKLogin.h"

void ViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    ZKLogin::sharedZKLogin();
}
