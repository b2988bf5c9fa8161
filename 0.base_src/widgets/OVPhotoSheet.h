#pragma once
// Where a picture should come from: "拍照" (index 0) or "从相机中选取"
// (index 1), over "取消". The owner opens the image picker itself.
#include "widgets/OVChoiceSheetView.h"

class OVPhotoSheet : public OVChoiceSheetView {
public:
    static constexpr std::int64_t kTakePhoto = 0;
    static constexpr std::int64_t kChooseFromLibrary = 1;

    OVPhotoSheet();

    Ref<UIButton> button1() const { return choiceButtons()[0]; }
    Ref<UIButton> button2() const { return choiceButtons()[1]; }
};
