#include "social/city/OVCitySelectedVC.h"

#include "storage/NSUserDefaults.h"

std::optional<Value> OVCitySelectedVC::selectedCity() {
    Value city = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kSelectedCityKey);
    if (!city.is_object() || city.empty()) return std::nullopt;
    return city;
}

std::string OVCitySelectedVC::selectedCityId() { return {}; }
OVCitySelectedVC::Groups OVCitySelectedVC::getCityDataBy(const std::vector<Value>&) { return {}; }
std::vector<std::string> OVCitySelectedVC::getCitySectionBy(const Groups&) { return {}; }
std::vector<Value> OVCitySelectedVC::getHotCityBy(const std::vector<Value>&) { return {}; }
std::vector<Value> OVCitySelectedVC::readCityFile() { return {}; }
std::vector<Value> OVCitySelectedVC::parseCityFile(const std::string&) { return {}; }
void OVCitySelectedVC::viewDidLoad() { OVBaseMoreViewController::viewDidLoad(); }
void OVCitySelectedVC::loadData() {}
void OVCitySelectedVC::searchWithText(const std::string&) {}
void OVCitySelectedVC::selectCity(const Value&) {}
void OVCitySelectedVC::selectLocatedCity() {}
