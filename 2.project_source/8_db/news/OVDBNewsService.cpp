/*
 * Passes read-news checks and saves to the news table, fetched from the shared manager on each
 * call.
 */
#include "8_db/news/OVDBNewsService.h"

#include "8_db/news/OVDbNews.h"
#include "8_db/news/OVNewsManager.h"

bool OVDBNewsService::isNewsExist(const OptString& newsId) {
    return OVNewsManager::shareDbManager()->newsDb()->isNewsExist(newsId);
}

bool OVDBNewsService::saveOrUpdateNews(const Ref<OVDbNewsModel>& model) {
    return OVNewsManager::shareDbManager()->newsDb()->saveOrUpdateNews(model);
}
