#include "device/capture/CaptureVideoPreviewLayer.h"

#include "device/capture/CaptureSession.h"
