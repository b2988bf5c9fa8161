#pragma once
// A position fix: coordinate in degrees, altitude and accuracies in metres
// (a negative horizontal accuracy marks an invalid fix), course in degrees,
// speed in metres per second, and the time of the fix.
#include "core/NSObject.h"
#include "foundation/NSDate.h"

struct CLLocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
};

class CLLocation : public NSObject {
public:
    CLLocation(CLLocationCoordinate2D coordinate, double altitude, double horizontalAccuracy,
               double verticalAccuracy, double course, double speed, NSDate timestamp);
    // A fix of now with the accuracies 0 and no altitude, course or speed.
    CLLocation(double latitude, double longitude);

    CLLocationCoordinate2D coordinate() const { return coordinate_; }
    double altitude() const { return altitude_; }
    double horizontalAccuracy() const { return horizontalAccuracy_; }
    double verticalAccuracy() const { return verticalAccuracy_; }
    double course() const { return course_; }
    double speed() const { return speed_; }
    const NSDate& timestamp() const { return timestamp_; }

    // Great-circle distance in metres (mean earth radius).
    double distanceFromLocation(const CLLocation& other) const;

private:
    CLLocationCoordinate2D coordinate_;
    double altitude_ = 0;
    double horizontalAccuracy_ = 0;
    double verticalAccuracy_ = -1;
    double course_ = -1;
    double speed_ = -1;
    NSDate timestamp_;
};
