/*
 * Sets the title at construction, before the view is loaded.
 */
#include "personal/OVPersonalNameViewController.h"

OVPersonalNameViewController::OVPersonalNameViewController() { setTitle("修改昵称"); }
