#pragma once
// The add panel of the chat input bar: four captioned buttons (photo,
// camera, gift, red packet); a tap reports the item's index.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;

class OVMessageInputView_Add : public OVView {
public:
    static constexpr int kTagBase = 2000;
    using IndexBlock = std::function<void(int index)>;

    explicit OVMessageInputView_Add(const CGRect& frame = CGRect());

    void setAddIndexBlock(IndexBlock block) { addIndexBlock_ = std::move(block); }
    Ref<UIButton> buttonWithImageName(const std::string& imageName, const std::string& title, int index);
    void clickedItem(UIButton& button);

protected:
    void didInit() override;

private:
    IndexBlock addIndexBlock_;
};
