#pragma once
// The view of one annotation on a map: its picture, centred on the
// annotation's point (offset by centerOffset), and whether it is selected.
// The map's own callout is not drawn here; maps that show one of their own
// turn canShowCallout off.
#include <string>

#include "uikit/UIView.h"

class UIImage;
class UIImageView;

class MKAnnotationView : public UIView {
public:
    explicit MKAnnotationView(Ref<NSObject> annotation = nullptr, std::string reuseIdentifier = "");

    const Ref<NSObject>& annotation() const { return annotation_; }
    void setAnnotation(const Ref<NSObject>& annotation) { annotation_ = annotation; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    Ref<UIImage> image() const;
    // Sizes the view to the picture.
    void setImage(const Ref<UIImage>& image);
    CGPoint centerOffset() const { return centerOffset_; }
    void setCenterOffset(CGPoint offset) { centerOffset_ = offset; }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool on) { canShowCallout_ = on; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<NSObject> annotation_;
    std::string reuseIdentifier_;
    Ref<UIImageView> imageView_;
    CGPoint centerOffset_;
    bool canShowCallout_ = true;
    bool selected_ = false;
};
