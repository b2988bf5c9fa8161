#pragma once
// The place picked in the place picker, kept by the editors.
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "device/location/CLLocation.h"

class TweetSendLocationResponse : public NSObject {
public:
    // As the picked row held them (text or number): BD-09 for provider rows.
    Value lat;
    Value lng;
    std::string cityName;
    std::string region;
    std::string title;
    std::string uid;
    // The whole picked row, handed back to the picker next time.
    Value detailed;
    bool isCustomLocaiton = false;
    // The row came from the esports server, whose positions are GCJ-02
    // already (every other row is BD-09).
    bool isGcj02 = false;

    // The stored address; when empty, "city,region" is stored and returned.
    const std::string& address();
    void setAddress(std::string address) { address_ = std::move(address); }

    // "city · title", or whichever of the two is there; the city is shown
    // without its "市" suffix. The stored city name stays as it is.
    std::string displayLocaiton() const;

    // Both coordinates are there, numbers or texts that are whole numbers,
    // within the degrees of their axis.
    bool hasPosition() const;
    // The position as the community server takes it (GCJ-02): provider rows
    // are converted, the esports server's rows go as they are.
    CLLocationCoordinate2D coordinateForSending() const;

private:
    std::string address_;
};
