#pragma once
// The app's permission to use the position, with the platform's numbers.
enum class CLAuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};

// Errors of the location service (domain "kCLErrorDomain").
inline constexpr const char* kCLErrorDomain = "kCLErrorDomain";
inline constexpr long kCLErrorLocationUnknown = 0;
inline constexpr long kCLErrorDenied = 1;

// Accuracy and filter values.
inline constexpr double kCLLocationAccuracyBest = -1;
inline constexpr double kCLDistanceFilterNone = -1;
