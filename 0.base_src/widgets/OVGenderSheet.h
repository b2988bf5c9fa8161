#pragma once
// The gender sheet: "男" (code 1), "女" (2) and "保密" (0) over "取消".
#include "widgets/OVChoiceSheetView.h"

class OVGenderSheet : public OVChoiceSheetView {
public:
    static constexpr std::int64_t kMale = 1;
    static constexpr std::int64_t kFemale = 2;
    static constexpr std::int64_t kSecret = 0;

    OVGenderSheet();

    Ref<UIButton> button1() const { return choiceButtons()[0]; }
    Ref<UIButton> button2() const { return choiceButtons()[1]; }
    Ref<UIButton> button3() const { return choiceButtons()[2]; }
};
