#pragma once
// The thread editor, in its least form until the editor is built: it keeps
// the board it posts to and shows the picture it was given to attach.
#include "base/OVBaseViewController.h"

class UIImage;
class UIImageView;

class OVPostCreateViewController : public OVBaseViewController {
public:
    OVPostCreateViewController();

    long fid() const { return fid_; }
    void setFid(long fid) { fid_ = fid; }
    const Ref<UIImage>& shareImage() const { return shareImage_; }
    // Before the view loads: the editor starts with it as its only picture.
    void setShareImage(const Ref<UIImage>& image) { shareImage_ = image; }

    void viewDidLoad() override;

private:
    long fid_ = 0;
    Ref<UIImage> shareImage_;
    Ref<UIImageView> attachedPicture_;
};
