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
    if (isNewsExist(model->newsid)) {
        return updateKey(std::string("newsid"), model->newsid, Value{{"create_time", NSDate::now().timeIntervalSince1970()}});
    }
    Value values = genSaveMap(model);
    if (values.size() <= 2) return false;
    return save(values);
}

Value OVDbNews::genSaveMap(const Ref<OVDbNewsModel>& model) {
    Value values = Value::object();
    if (model->newsid) values["newsid"] = *model->newsid;
    if (model->newslead) values["newslead"] = *model->newslead;
    if (model->newstitle) values["newstitle"] = *model->newstitle;
    if (model->newsurl) values["newsurl"] = *model->newsurl;
    values["create_time"] = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    values["update_time"] = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    return values;
}
