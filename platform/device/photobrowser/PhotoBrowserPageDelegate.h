#pragma once
// What a photo browser page asks its owner: how many pictures, the address
// of each and the title of each page.
#include <cstddef>
#include <string>

class PhotoBrowserPage;

class PhotoBrowserPageDelegate {
public:
    virtual ~PhotoBrowserPageDelegate() = default;
    virtual std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowserPage& browser) = 0;
    // The picture's address; only http and https addresses are loaded.
    virtual std::string photoBrowserPhotoURLAtIndex(PhotoBrowserPage& browser, std::size_t index) = 0;
    // The navigation title while the page shows; empty by default.
    virtual std::string photoBrowserTitleForPhotoAtIndex(PhotoBrowserPage& /*browser*/, std::size_t /*index*/) {
        return "";
    }
};
