#pragma once
// One item of a news-search reply (an article, a video, an advertisement):
// text fields mapped from the JSON keys of the same names.
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVInformationModel : public NSObject {
public:
    std::string newsid;
    std::string newstitle;
    std::string newsurl;
    std::string newslead;
    std::string newspic;
    std::string newsdate;
    std::string newscontent;
    std::string content;
    std::string lastmoddate;
    std::string addtime;
    // Kept with the item, read by no page.
    std::string newsstate, newsauthor, cmstype, remove, newsclass, newschannel, score, newscomment, newspictitle,
        lastmodby, domain, cmsbackup1, siteid, newskeyword, kindname, islink, secondtitle, newsstyle, newskind,
        kindurl, classificationid, newsmail, gamelistid, newsusercenter, newsuser, newscommend, cmslevel;

    static const ModelMapping<OVInformationModel>& mapping();
};
