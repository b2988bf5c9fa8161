#pragma once
// The gradient title of the app's text buttons in navigation bars
// (category Gradient on UIBarButtonItem).
class UIBarButtonItem;

namespace UIBarButtonItem_Gradient {

// Normal-state title: system 14 in the pattern colour of "text_gradu_color".
void setGradientTitle(UIBarButtonItem& item);

}  // namespace UIBarButtonItem_Gradient
