// The profile editors' half of the community methods: a player's profile
// ("1-4"; the one profile the sign-in and the home page answer too), saved
// changes ("1-6": gender, birthday, signature, and the avatar uploaded since),
// renames ("1-5", under the nickname rules, CommunityNickname; counted per
// player; from the fourth on each costs 500 points of the gift ledger, and a
// player without them is refused and keeps the name) and avatar upload keys ("10-1", under the image
// prefix that storage accepts; the face changes only once a picture is stored
// there and the profile saved, so an abandoned upload shows no dead picture).
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "demo-server/DemoGiftLedger.h"
#include "demo-server/DemoServer.h"
#include "foundation/WholeNumber.h"
#include "support/fakes/CommunityNickname.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

const testsupport::CommunityRule kEditorSignedIn{true, {}, nullptr};
// Compared with the number of the rename being made, so numbers 1 to 3 are free and number 4 is
// the first to be paid for.
constexpr std::int64_t kEditorFreeRenames = 3;
constexpr std::int64_t kEditorRenamePrice = 500;

Value editorOk(Value data) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }

// A birthday as the profile's date picker writes it ("yyyy-MM-dd", a day of
// the calendar), or none.
bool editorBirthdayOk(const std::string& text) {
    // An empty birthday is allowed, so a player can clear it.
    if (text.empty()) return true;
    // The length is settled first, which keeps the fixed positions used here and below inside the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const auto year = str::wholeNumber<int>(std::string_view(text).substr(0, 4), 1900, 9999);
    const auto month = str::wholeNumber<int>(std::string_view(text).substr(5, 2), 1, 12);
    const auto day = str::wholeNumber<int>(std::string_view(text).substr(8, 2), 1, 31);
    if (!year || !month || !day) return false;
    // February stands at 29 here, and the last line takes the extra day back outside leap years:
    // "2024-02-29" passes, "2023-02-29" does not. By the century rule 2000 is a leap year and 1900
    // is not.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    return *day <= kDays[*month - 1] && (*month != 2 || *day <= 28 || leap);
}

// Seeded signatures, by uid.
const char* const kEditorSeededSigns[] = {"周末固定车队，缺一名辅助", "只玩排位，不服来战", "", "慢慢来，比较快"};

}  // namespace

// Builds the profile in layers: seeded values worked out from the uid, then the saved fields, then
// the nickname, then the chosen area. Later layers overwrite earlier ones, so the order decides
// what the player sees.
Value DemoServer::profileOf(std::int64_t uid) const {
    const DemoPlayer player = communityUser(uid).value_or(DemoPlayer{uid, "", ""});
    const auto roles = demoRolesOf(uid);
    const std::int64_t firstArea = roles.empty() ? 0 : roles.front().second;
    Value profile{{"username", player.name},
                  {"birthday", "1998-06-18"},
                  {"sightml", kEditorSeededSigns[uid % 4]},
                  {"gender", std::to_string(1 + uid % 2)},
                  {"areaid", firstArea},
                  {"areaname", demoAreaName(firstArea)},
                  {"photourl", player.avatarPath.empty() ? std::string() : imageURL(player.avatarPath)}};
    world_.with([&](const DemoWorld::State& state) {
        if (auto it = state.profiles.find(uid); it != state.profiles.end()) {
            // Copies only the keys that were saved, so a player who never stored a new picture
            // keeps the seeded one.
            for (const auto& [key, value] : it->second.items()) profile[key] = value;
        }
        if (auto it = state.nicknames.find(uid); it != state.nicknames.end()) profile["username"] = it->second;
        if (auto it = state.defaultAreas.find(uid); it != state.defaultAreas.end()) {
            // The area's name is worked out again along with its id, so the two cannot disagree.
            profile["areaid"] = it->second;
            profile["areaname"] = demoAreaName(it->second);
        }
    });
    return profile;
}

void DemoServer::routePersonalEditors() {
    // The call needs "this->", because the plain name inside the lambda would mean the lambda
    // itself. It is copied into the handlers, which outlive this method.
    auto profileOf = [this](std::int64_t uid) { return this->profileOf(uid); };
    community_->on("V1.2", "1-4", kEditorSignedIn, [profileOf](const testsupport::CommunityRequest& request) {
        return editorOk(profileOf(request.uid));
    });
    community_->on("V1.2", "1-6", testsupport::CommunityRule{true, {"gender", "birthday", "sightml"}, nullptr},
                   [this, profileOf](const testsupport::CommunityRequest& request) {
                       const Value& gender = request.params["gender"];
                       const Value& birthday = request.params["birthday"];
                       const Value& sign = request.params["sightml"];
                       // The gender must be a string: a number 1 in the request is refused.
                       const bool genderOk = gender.is_string() && (gender == "0" || gender == "1" || gender == "2");
                       // The limit is 280 bytes, room for 70 characters of four bytes, the longest
                       // UTF-8 form. It counts bytes, so 93 Chinese characters of three bytes
                       // (279) pass too.
                       if (!genderOk || !birthday.is_string() || !sign.is_string() ||
                           sign.get<std::string>().size() > 70 * 4) {
                           return Value{{"code", 10000}, {"msg", "参数非法"}, {"data", nullptr}};
                       }
                       if (!editorBirthdayOk(birthday.get<std::string>())) {
                           return Value{{"code", 10062}, {"msg", "抱歉，你输入的时间格式有误"}, {"data", nullptr}};
                       }
                       // Nothing is written until all the checks have passed, so a refused request
                       // changes no field.
                       world_.with([&](DemoWorld::State& state) {
                           Value& saved = state.profiles[request.uid];
                           saved["gender"] = gender;
                           saved["birthday"] = birthday;
                           saved["sightml"] = sign;
                           // Takes over the picture noted by noteStoredAvatar and removes the
                           // note, so each stored picture is adopted once. Without a note the
                           // earlier "photourl" stays.
                           if (auto it = state.uploadedAvatars.find(request.uid); it != state.uploadedAvatars.end()) {
                               saved["photourl"] = uploadedFileURL(it->second);
                               state.uploadedAvatars.erase(it);
                           }
                       });
                       // Read back after the change is finished, so the answer shows the saved
                       // values together with the nickname and area that are kept apart from them.
                       return editorOk(profileOf(request.uid));
                   });
    community_->on("V1.2", "1-5", testsupport::CommunityRule{true, {"nickName"}, nullptr},
                   [this](const testsupport::CommunityRequest& request) {
                       const Value& name = request.params["nickName"];
                       if (!name.is_string() || !testsupport::CommunityNickname::acceptable(name.get<std::string>())) {
                           return Value{{"code", 10000}, {"msg", "参数非法"}, {"data", nullptr}};
                       }
                       std::optional<DemoGiftLedger::Refusal> unpaid;
                       const std::int64_t made = world_.with([&](DemoWorld::State& state) {
                           const auto before = state.renames.find(request.uid);
                           // The number this rename would have. After three renames it is 4, which
                           // is above the free ones and costs 500 points.
                           const std::int64_t next = (before == state.renames.end() ? 0 : before->second) + 1;
                           if (next > kEditorFreeRenames) unpaid = gifts_.movePoints(request.uid, -kEditorRenamePrice);
                           // Leaves before the name and the count are written, so a refused player
                           // keeps the old name and the next try is still number 4.
                           if (unpaid) return next - 1;
                           state.nicknames[request.uid] = name.get<std::string>();
                           state.renames[request.uid] = next;
                           return next;
                       });
                       // The ledger's own code and message are passed on to the app.
                       if (unpaid) return Value{{"code", unpaid->code}, {"msg", unpaid->message}, {"data", nullptr}};
                       const std::string paid = "改名成功，消耗" + std::to_string(kEditorRenamePrice) + "积分";
                       return Value{{"code", 0}, {"msg", made > kEditorFreeRenames ? paid : std::string("改名成功")}};
                   });
    community_->on("V1.2", "10-1", kEditorSignedIn, [this](const testsupport::CommunityRequest& request) {
        std::int64_t place = 0;
        {
            // The lock covers only the counter. Each request gets its own place, starting at 1 for
            // a counter at 0, so two uploads by one player never share a key.
            std::lock_guard lock(postedMutex_);
            place = ++uploadPlaces_;
        }
        // The player's own key, which only this token stores, once.
        const std::string key = std::string(kAvatarKeyPrefix) + std::to_string(request.uid) + "-" +
                                std::to_string(place) + ".jpg";
        const std::string token = uploadTokens_.issueForKey(request.uid, key, now());
        return editorOk(Value{{"token", token}, {"key", key}});
    });
}

// Only notes that a picture has arrived; the profile changes when "1-6" next saves it. A second
// upload before that replaces the first note.
void DemoServer::noteStoredAvatar(const std::string& key) {
    // "upload/image/avatar-<uid>-<place>.jpg": its token was the uid's own.
    if (key.rfind(kAvatarKeyPrefix, 0) != 0) return;
    const std::string rest = key.substr(std::char_traits<char>::length(kAvatarKeyPrefix));
    // Reads the digits up to the first dash: "12-3.jpg" gives uid 12. Anything that is not a
    // number of at least 1 is ignored.
    const auto uid = str::wholeNumber<std::int64_t>(rest.substr(0, rest.find('-')), 1);
    if (!uid) return;
    world_.with([&](DemoWorld::State& state) { state.uploadedAvatars[*uid] = key; });
}

}  // namespace demo
