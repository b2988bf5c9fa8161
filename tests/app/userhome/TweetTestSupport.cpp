#include "TweetTestSupport.h"

#include <algorithm>
#include <string>

namespace userhometest {

Value timelineEntry(std::int64_t id, std::int64_t uid) {
    return Value{{"id", id},           {"uid", uid},        {"content", "第" + std::to_string(id) + "条"},
                 {"praise_num", 1},    {"comment_num", 0},  {"pub_time", 1700000000},
                 {"nickname", "青石"}, {"avatar", ""},      {"is_top", id == 1 ? 1 : 0}};
}

Value timelinePage(const testsupport::CommunityRequest& request, std::int64_t total, std::int64_t uid) {
    const std::int64_t start = request.params.value("start", Value(0)).get<std::int64_t>();
    const std::int64_t limit = request.params.value("limit", Value(0)).get<std::int64_t>();
    Value data = Value::array();
    for (std::int64_t id = start + 1; id <= std::min(total, start + limit); ++id) data.push_back(timelineEntry(id, uid));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

}  // namespace userhometest
