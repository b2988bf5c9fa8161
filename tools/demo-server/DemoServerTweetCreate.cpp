// New micro-blog entries ("0-1"): the signed-in player's text, the uploaded
// attachments (keys of the demo object storage, "key|i", "key|a", "key|v"),
// the visibility and the place. An accepted entry joins the writer's timeline
// and earns a little experience, never a new level.
#include <string>
#include <vector>

#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "demo-server/DemoServer.h"
#include "foundation/StringUtil.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

// Used for the running total and for the text of the reply, so the two figures agree when it
// changes.
constexpr std::int64_t kDemoTweetExperience = 5;

Value demoTweetRefusal(const std::string& message) { return Value{{"code", 10002}, {"msg", message}, {"data", nullptr}}; }

}  // namespace

void DemoServer::routeTweetCreate() {
    // The list of required parameters is empty because a text without attachments and attachments
    // without a text are both accepted; tweetCreateReply checks each field itself.
    community_->on("V2", "0-1", testsupport::CommunityRule{true, {}, nullptr},
                   [this](const testsupport::CommunityRequest& request) { return tweetCreateReply(request.params); });
}

// Every check runs before anything is changed: session, types, visibility, attachments, text,
// place. Only then is the day's quota taken, an id drawn and the entry stored, so a refused
// request leaves no trace. A new check belongs above takeDaily.
Value DemoServer::tweetCreateReply(const Value& params) {
    if (!params.is_object()) return demoTweetRefusal("参数错误");
    // Static because the lambda below returns a reference: a missing key must refer to something
    // that outlives the call.
    static const Value kAbsent;
    const auto field = [&params](const char* key) -> const Value& {
        const Value* found = objectForKey(params, key);
        return found ? *found : kAbsent;
    };
    // The writer comes from the session id alone; a uid among the parameters is not looked at.
    const DemoPlayer* player = playerForSid(field("sid"));
    if (!player) return Value{{"code", 10029}, {"msg", "登入过期"}, {"data", nullptr}};
    const Value& contentValue = field("content");
    const Value& keysValue = field("keys");
    const Value& visibilityValue = field("visibility");
    if ((!contentValue.is_null() && !contentValue.is_string()) || (!keysValue.is_null() && !keysValue.is_string())) {
        return demoTweetRefusal("参数错误");
    }
    // A missing visibility, or one sent as text, becomes -1 and is refused by the range check
    // below; 0, 1 and 2 pass.
    const std::int64_t visibility = visibilityValue.is_number_integer() ? visibilityValue.get<std::int64_t>() : -1;
    if (visibility < 0 || visibility > 2) return demoTweetRefusal("可见范围错误");
    std::vector<std::string> urls;
    const std::string keys = keysValue.is_string() ? keysValue.get<std::string>() : std::string();
    std::size_t start = 0;
    // Splits at commas: "a|i,b|v" gives two items. A comma at the very end adds nothing, since
    // start then equals the size, but two commas in a row make an empty item, which is refused
    // below.
    while (start < keys.size()) {
        // Asked before the next item is read, so exactly kMaxAttachments items pass and one more
        // refuses the whole entry.
        if (urls.size() == kMaxAttachments) return demoTweetRefusal("附件过多");
        std::size_t end = keys.find(',', start);
        if (end == std::string::npos) end = keys.size();
        const std::string item = keys.substr(start, end - start);
        start = end + 1;
        // The shortest item is "x|i". The size is tested first because size() - 2 would wrap
        // around for an item of one character or none.
        if (item.size() < 3 || item[item.size() - 2] != '|') return demoTweetRefusal("附件错误");
        const std::string key = item.substr(0, item.size() - 2);
        const char tag = item.back();
        if ((tag != 'i' && tag != 'a' && tag != 'v') || !isUploadKey(key) || key.size() > kMaxKeyLength) {
            return demoTweetRefusal("附件错误");
        }
        // The tag stays behind the address, so the stored url still tells which kind each
        // attachment is.
        urls.push_back(uploadedFileURL(key) + "|" + tag);
    }
    const std::string content = contentValue.is_string() ? contentValue.get<std::string>() : std::string();
    // Spaces, tabs and line breaks alone count as no text, which is accepted only when there is an
    // attachment.
    if (content.find_first_not_of(" \t\r\n") == std::string::npos && urls.empty()) {
        return demoTweetRefusal("内容不能为空");
    }
    // Measured in UTF-16 units, not bytes: a Chinese character usually counts as one and an emoji
    // mostly as two or more.
    if (str::utf16Length(content) > kMaxEntryLength) {
        return demoTweetRefusal("内容不得超过" + std::to_string(kMaxEntryLength) + "个字符");
    }
    // The place's name and its position ("longitude,latitude"), as the picker sends them.
    for (const char* key : {"address", "location"}) {
        // Both fields are optional: absent or null passes, while anything else must be a text
        // within the limit.
        const Value* place = objectForKey(params, key);
        if (place && !place->is_null() && (!place->is_string() || str::utf16Length(place->get<std::string>()) > kMaxPlaceLength)) {
            return demoTweetRefusal("位置错误");
        }
    }
    // Last of the refusals, so an entry turned down for its content does not use up one of the
    // day's.
    if (!takeDaily(player->uid, DemoDailyQuota::kEntries, kEntriesPerDay)) {
        return Value{{"code", 10036}, {"msg", "抱歉，您今天发布的动态数已达上限，请明天再来"}, {"data", nullptr}};
    }
    std::string url;
    for (const auto& item : urls) url += (url.empty() ? "" : ",") + item;
    const Value home = userHomeJSON(player->uid);
    // Counted before addPostedTweet, so written + 1 below includes this entry exactly once. Read
    // after it, the total would be 5 points too high.
    const std::size_t written = postedTweetCount(player->uid);
    // Ids of posted entries end in 9: a counter at 12 gives 129 and moves on to 13. Reading and
    // advancing happen in one call on the world, so two posts cannot draw the same number.
    const std::int64_t id = world_.with([](DemoWorld::State& state) { return state.nextEntry++ * 10 + 9; });
    // The text is kept as sent, with any blanks around it; only the emptiness check ignores them.
    Value tweet{{"id", id},
                {"uid", player->uid},
                {"content", content},
                {"url", url},
                {"address", stringValue(objectForKey(params, "address"))},
                {"location", stringValue(objectForKey(params, "location"))},
                {"visibility", visibility},
                {"praise_num", 0},
                {"comment_num", 0},
                {"pub_time", static_cast<std::int64_t>(now())},
                {"nickname", home["nickname"]},
                {"avatar", home["avatar"]},
                {"medal", home["medal"]},
                {"is_top", 0},
                {"src_name", ""},
                {"src_link", ""}};
    addPostedTweet(player->uid, std::move(tweet));
    const Value& level = home["lvinfo"];
    // Nothing is added up in storage: the total is worked out from the number of entries. With two
    // entries already posted, the third reports the home page's exp plus 15.
    const std::int64_t experience =
        home.value("exp", std::int64_t{0}) + kDemoTweetExperience * static_cast<std::int64_t>(written + 1);
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data",
                  {{"currentExperience", experience},
                   {"rank", level["rank"]},
                   {"rankName", level["rankName"]},
                   {"nextExp", level["nextExp"]},
                   {"extraMessage", "发布成功，经验+" + std::to_string(kDemoTweetExperience)}}}};
}

}  // namespace demo
