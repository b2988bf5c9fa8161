#pragma once
// Regions and the spherical Mercator projection of the tile-less map. A
// region is a centre and a span in degrees; regions made from distances in
// metres convert on a sphere of the mean earth radius.
#include "device/location/CLLocation.h"

struct MKCoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct MKCoordinateRegion {
    CLLocationCoordinate2D center;
    MKCoordinateSpan span;
};

// Latitudes beyond this have no Mercator place; they are clamped to it.
inline constexpr double kMKMaximumLatitude = 85.05112878;
inline constexpr double kMKEarthRadius = 6371008.8;

// A region of `latitudinalMeters` north to south and `longitudinalMeters`
// east to west around the centre.
MKCoordinateRegion MKCoordinateRegionMakeWithDistance(const CLLocationCoordinate2D& centre, double latitudinalMeters,
                                                      double longitudinalMeters);

// The Mercator place of a coordinate on a world 1 unit wide: x from 0 at
// 180° west to 1 at 180° east, y from 0 at the north edge to 1 at the south.
struct MKMapUnitPoint {
    double x = 0;
    double y = 0;
};
MKMapUnitPoint MKMapUnitPointForCoordinate(const CLLocationCoordinate2D& coordinate);
CLLocationCoordinate2D MKCoordinateForMapUnitPoint(const MKMapUnitPoint& point);

// Metres covered by one world unit along a parallel at that latitude.
double MKMetersPerMapUnitAtLatitude(double latitude);

// The round distance (1, 2 or 5 times a power of ten, in metres) closest
// below `meters`, at least 1.
double MKRoundDistanceBelow(double meters);
