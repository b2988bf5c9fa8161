#pragma once
// Read-news marks for the news lists.
#include "8_db/news/OVDbNewsModel.h"

class OVDBNewsService {
public:
    static bool isNewsExist(const OptString& newsId);
    static bool saveOrUpdateNews(const Ref<OVDbNewsModel>& model);
};
