/*
 * Reads server names from the parameter table through the shared id dictionary reader.
 */
#include "8_db/staticData/OVDbStaticParam.h"

#include "8_db/staticData/OVDbIdDictionary.h"

std::map<std::string, std::string> OVDbStaticParam::getServers() const {
    return OVDbIdDictionary::read(queue(), "select * from static_param where type = 1", "value");
}
