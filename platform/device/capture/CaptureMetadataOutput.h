#pragma once
// A capture output that reads machine-readable codes in the camera's
// picture (QR codes, read with zbar) and hands them to its delegate on the
// main queue, in the order they were found. It reads only the types set in
// metadataObjectTypes (none at first) and only while its session runs.
#include <string>
#include <vector>

#include "core/NSObject.h"

class CaptureMetadataOutput;
class CaptureSession;
class UIImage;

inline constexpr const char* kMetadataObjectTypeQRCode = "org.iso.QRCode";

struct CaptureMetadataObject {
    std::string type;
    std::string stringValue;
};

class CaptureMetadataOutputObjectsDelegate {
public:
    virtual ~CaptureMetadataOutputObjectsDelegate() = default;
    virtual void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput& output,
                                                       const std::vector<CaptureMetadataObject>& objects) = 0;
};

class CaptureMetadataOutput : public NSObject {
public:
    Ref<CaptureMetadataOutputObjectsDelegate> metadataObjectsDelegate() const { return delegate_.lock(); }
    void setMetadataObjectsDelegate(Weak<CaptureMetadataOutputObjectsDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // The types this output can read (known once it belongs to a session).
    std::vector<std::string> availableMetadataObjectTypes() const;
    const std::vector<std::string>& metadataObjectTypes() const { return types_; }
    void setMetadataObjectTypes(std::vector<std::string> types) { types_ = std::move(types); }

    bool isSessionRunning() const;
    // Reads the picture now and delivers what it found later on the main queue.
    void readPicture(const Ref<UIImage>& picture);
    // Called by the session that takes this output.
    void attachToSession(Weak<CaptureSession> session);

private:
    Weak<CaptureMetadataOutputObjectsDelegate> delegate_;
    Weak<CaptureSession> session_;
    std::vector<std::string> types_;
};
