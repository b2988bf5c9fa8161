#pragma once
// The avatar screen's delegate (the session object): it uploads the cropped
// picture and closes the screen.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class SetHeadImageViewController;
class UIImage;

class SetHeadImageDelegate {
public:
    virtual ~SetHeadImageDelegate() = default;
    // The request number of the upload it started, -1 when it started none.
    virtual std::int32_t didFinishedSetUserLocalPic(SetHeadImageViewController& screen, const Ref<UIImage>& image,
                                                    const std::string& fileName) = 0;
    // The screen is done and may be closed.
    virtual bool didCancelled(std::int32_t seq) = 0;
};
