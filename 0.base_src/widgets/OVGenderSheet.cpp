/*
 * Fixes the choice order that button1() to button3() index.
 */
#include "widgets/OVGenderSheet.h"

OVGenderSheet::OVGenderSheet() : OVChoiceSheetView({{"男", kMale}, {"女", kFemale}, {"保密", kSecret}}) {}
