/*
 * Builds the table that ties the JSON keys of a news item to the text members of
 * OVInformationModel. The table is made on the first call of mapping() and the same read-only
 * object is handed out afterwards. A member without a row here has no entry, so a new member needs
 * one as well as its declaration.
 */
#include "news/OVInformationModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVInformationModel>& OVInformationModel::mapping() {
    using M = OVInformationModel;
    // The lambda runs once, even if several threads make the first call together, because a
    // function-local static is initialised under the language's own guard.
    static const auto table = [] {
        ModelMapping<M> t;
        // The pointer type admits only std::string members, which is what lets one loop register
        // them all; a member of another type would not compile in this list and needs its own
        // field() call.
        const std::pair<const char*, std::string M::*> fields[] = {
            {"newsid", &M::newsid},
            {"newstitle", &M::newstitle},
            {"newsurl", &M::newsurl},
            {"newslead", &M::newslead},
            {"newspic", &M::newspic},
            {"newsdate", &M::newsdate},
            {"newscontent", &M::newscontent},
            {"content", &M::content},
            {"lastmoddate", &M::lastmoddate},
            {"addtime", &M::addtime},
            {"newsstate", &M::newsstate},
            {"newsauthor", &M::newsauthor},
            {"cmstype", &M::cmstype},
            {"remove", &M::remove},
            {"newsclass", &M::newsclass},
            {"newschannel", &M::newschannel},
            {"score", &M::score},
            {"newscomment", &M::newscomment},
            {"newspictitle", &M::newspictitle},
            {"lastmodby", &M::lastmodby},
            {"domain", &M::domain},
            {"cmsbackup1", &M::cmsbackup1},
            {"siteid", &M::siteid},
            {"newskeyword", &M::newskeyword},
            {"kindname", &M::kindname},
            {"islink", &M::islink},
            {"secondtitle", &M::secondtitle},
            {"newsstyle", &M::newsstyle},
            {"newskind", &M::newskind},
            {"kindurl", &M::kindurl},
            {"classificationid", &M::classificationid},
            {"newsmail", &M::newsmail},
            {"gamelistid", &M::gamelistid},
            {"newsusercenter", &M::newsusercenter},
            {"newsuser", &M::newsuser},
            {"newscommend", &M::newscommend},
            {"cmslevel", &M::cmslevel},
        };
        for (const auto& [key, member] : fields) t.field(key, member);
        return t;
    }();
    return table;
}
