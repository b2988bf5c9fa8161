/*
 * Reads the logo table straight into a dictionary, without building row models.
 */
#include "8_db/staticData/OVDbClansLogo.h"

#include "8_db/staticData/OVDbIdDictionary.h"

std::map<std::string, std::string> OVDbClansLogo::getClansLogo() const {
    return OVDbIdDictionary::read(queue(), "select * from clans_logo ", "url");
}
