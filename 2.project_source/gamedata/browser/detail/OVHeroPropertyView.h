#pragma once
// One cell of the attribute grid: a square icon, the caption and the value,
// caption and value sharing the space beside the icon in equal halves.
#include <string>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVHeroPropertyView : public OVView {
public:
    void setImage(const std::string& imageName, const std::string& name, const std::string& value);
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& valueLabel() const { return valueLabel_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> icon_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> valueLabel_;
};
