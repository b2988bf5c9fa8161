#pragma once
// Rotation questions of the library's web pages to the host. Each answers
// none when the host has no opinion (then: rotate, every orientation).
#include <optional>

#include "uikit/UIOrientation.h"

class VelmorWebViewDelegate {
public:
    virtual ~VelmorWebViewDelegate() = default;
    virtual std::optional<bool> velmorWebViewShouldAutorotateToInterfaceOrientation(UIInterfaceOrientation /*o*/) {
        return std::nullopt;
    }
    virtual std::optional<UIInterfaceOrientationMask> velmorWebViewSupportedInterfaceOrientationsWithWebkit() {
        return std::nullopt;
    }
    virtual std::optional<bool> velmorWebViewShouldAutorotateWithWebkit() { return std::nullopt; }
};
