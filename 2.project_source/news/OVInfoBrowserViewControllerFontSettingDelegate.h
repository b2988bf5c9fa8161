#pragma once
// Told by an article page after the reader changed the reading settings;
// the new values are in OVBrowserDefaults.
class OVInfoBrowserViewControllerFontSettingDelegate {
public:
    virtual ~OVInfoBrowserViewControllerFontSettingDelegate() = default;
    virtual void afterSettingBrowserFontSizeAndShowType() {}
};
