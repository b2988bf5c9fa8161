#pragma once
// The table "infonews" of "infonews.db": the articles the user has opened.
#include "8_db/dbManager/OVDbBase.h"
#include "8_db/news/OVDbNewsModel.h"

class OVDbNews : public OVDbBase {
public:
    OptString getTableName() const override;

    bool isNewsExist(const OptString& newsId) const;
    // Records the article: a new row, or a new create_time for a known one.
    bool saveOrUpdateNews(const Ref<OVDbNewsModel>& model) const;
    // The columns of a new row: the present texts and both times.
    static Value genSaveMap(const Ref<OVDbNewsModel>& model);
};
