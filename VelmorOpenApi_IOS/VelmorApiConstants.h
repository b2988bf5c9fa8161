/*
 * Holds the strings both sides of an app-to-app exchange must spell alike: URL schemes, host,
 * paths and pasteboard query keys.
 */
#pragma once
// The fixed names of the version-1 protocol.
inline constexpr const char* kVelmorApiIdentifier = "velmorApiIdentifier";
inline constexpr const char* kVelmorIMAppScheme = "mzk";
inline constexpr const char* kVelmorLumioScheme = "mlumio";
inline constexpr const char* kVelmorIMApiScheme = "velmorapi.zk.reqContent";
inline constexpr const char* kVelmorLumioApiScheme = "velmorapi.lumio.reqContent";
// Requests and responses share this host; the path tells them apart.
inline constexpr const char* kVelmorMessageHost = "kVelmrReqContent";
inline constexpr const char* kVelmorReqPath = "kVelmorReqContent";
inline constexpr const char* kVelmorRespPath = "kVelmorRespContent";
inline constexpr const char* kVelmorPastboardNameKey = "kPastboardName";
inline constexpr const char* kVelmorPastboardTypeKey = "kPastboardType";
// Hashed into the pasteboard type when the bundle id is empty.
inline constexpr const char* kVelmorPastBoardSeed = "kVelmorApiPastBoard";
