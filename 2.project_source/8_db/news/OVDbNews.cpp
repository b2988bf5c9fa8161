/*
 * Records opened articles and tells whether an article id is already recorded. A save prepares an
 * update for the known id and the columns of a new row, then hands both to runUpdateOrInsert.
 */
#include "8_db/news/OVDbNews.h"

#include "core/Value.h"
#include "foundation/NSDate.h"

OptString OVDbNews::getTableName() const { return std::string("infonews"); }

bool OVDbNews::isNewsExist(const OptString& newsId) const {
    if (!nonEmpty(newsId)) return false;
    return exist(std::string("newsid"), newsId);
}

bool OVDbNews::saveOrUpdateNews(const Ref<OVDbNewsModel>& model) const {
    if (!model) return false;
    Value values = genSaveMap(model);
    // genSaveMap puts in both times in every case, so a size of 2 means that no text was present.
    // A model with just a newsid has 3 entries and is kept.
    if (values.size() <= 2) values = Value();  // nothing but the times: no new row
    // A known article (by its non-empty id) gets a new create_time instead.
    std::string update;
    std::vector<Value> updateArgs;
    // Without an id the update text stays empty, which leaves only the insert.
    if (nonEmpty(model->newsid)) {
        update = "update infonews set create_time = ? where newsid = ?";
        updateArgs = {Value(NSDate::now().timeIntervalSince1970()), Value(*model->newsid)};
    }
    return runUpdateOrInsert(update, updateArgs, values);
}

Value OVDbNews::genSaveMap(const Ref<OVDbNewsModel>& model) {
    Value values = Value::object();
    // Only absent texts are skipped; a present but empty text is still stored.
    if (model->newsid) values["newsid"] = *model->newsid;
    if (model->newslead) values["newslead"] = *model->newslead;
    if (model->newstitle) values["newstitle"] = *model->newstitle;
    if (model->newsurl) values["newsurl"] = *model->newsurl;
    values["create_time"] = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    values["update_time"] = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    return values;
}
