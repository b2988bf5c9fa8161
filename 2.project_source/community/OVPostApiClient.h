#pragma once
// The forum client of the community server (protocol "V1.2"): one class
// operation per server method. Operations that need a signed-in user check
// for one first (without one: "未登录！" of domain "postApiDomain", a silent
// sign-in, nothing sent) and send its "sid". Replies map onto the method's
// reply class (or stay raw JSON); their code passes the renewal rule before
// the success block runs. Screens test the code themselves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "community/OVPostApiEnvelope.h"
#include "core/Bytes.h"
#include "network/OVBaseApiClient.h"

class UIImage;
class OVPostVoteModel;
class OVPostMessageModel;

inline constexpr const char* kPostApiDomain = "postApiDomain";
inline constexpr const char* kPostApiNotLoginText = "未登录！";

// One entry of the mention list of a new thread.
struct OVPostMention {
    std::string name;
    std::int64_t uid = 0;
    bool operator==(const OVPostMention&) const = default;
};

class OVPostApiClient : public OVBaseApiClient {
public:
    // The envelope frame.
    static Value getSystemDictionary();
    static bool checkSidWithFailure(const Failure& failure);
    static void processResponseCode(std::int64_t code);

    // Sign-in and roles.
    static void loginPostWithOpenid(const std::string& openid, const std::string& photoUrl,
                                    const std::string& nickName, Success success, Failure failure);
    static void replaceSidWithOldSid(const std::string& sid, Success success, Failure failure);
    static void getRoleInfoWithSuccess(Success success, Failure failure);

    // Account and profile.
    static void getServerListWithSuccess(Success success, Failure failure);
    static void modifyDefaultServerWithAreaid(std::int64_t areaId, Success success, Failure failure);
    static void getQnUploadKeyWithType(const std::string& type, Success success, Failure failure);
    static void signInWithBlockSuccess(Success success, Failure failure);
    // No date: the current month of the device clock ("yyyy-MM").
    static void querySignInDataWithDate(const std::optional<std::string>& date, Success success, Failure failure);
    static void editPersonalName(const std::string& nickName, Success success, Failure failure);
    // The photo URL is not sent: the picture changes through uploadPersonalProfile.
    static void editPersonalInfoWithGender(std::int64_t gender, const std::string& birthday,
                                           const std::string& sightml, const std::string& photourl, Success success,
                                           Failure failure);
    static void getPersonalInfoWithBlockSuccess(Success success, Failure failure);
    static void getQnProfileUploadKeyWithSuccess(Success success, Failure failure);
    static void loadPostModulesWithBlockSuccess(Success success, Failure failure);
    static void loadPostRecommodWithBlockSuccess(Success success, Failure failure);
    static void getUserMetalListSuccess(Success success, Failure failure);
    // Checks the session but sends no "sid"; an empty list fails at once
    // (domain "postApiDomain", code 1) and sends nothing.
    static void batchGetUserMetaListWithUids(const std::vector<std::string>& uids, Success success, Failure failure);
    // Stores the JPEG (quality 0.5) of the image under the key that "10-1"
    // hands out; success gets the object key.
    static void uploadPersonalProfile(const Bytes& jpegData, Success success, Failure failure);

    // Forum threads.
    static void getPostListWithType(std::int64_t type, std::int64_t fid, std::int64_t start, std::int64_t limit,
                                    Success success, Failure failure);
    static void getPostListWithType(std::int64_t type, std::int64_t start, std::int64_t limit, Success success,
                                    Failure failure);
    static void getMyPostListWithStart(std::int64_t start, std::int64_t limit, Success success, Failure failure);
    static void getPostDetailWithTid(std::int64_t tid, Success success, Failure failure);
    static void getPostContentWithTid(std::int64_t tid, std::int64_t start, std::int64_t limit, std::int64_t order,
                                      std::int64_t onlyHost, Success success, Failure failure);
    static void getReplyReplyWithTid(std::int64_t tid, std::int64_t pid, std::int64_t start, std::int64_t limit,
                                     Success success, Failure failure);
    static void getReplyDetailWithTid(std::int64_t tid, std::int64_t pid, Success success, Failure failure);
    static void getMyReplysWithStart(std::int64_t start, std::int64_t limit, Success success, Failure failure);
    // The message: its text and the object keys of its images, voices and videos.
    static void sendPostWithTitle(const std::string& title, const std::string& text,
                                  const std::vector<std::string>& imgUrls, const std::vector<std::string>& audioUrls,
                                  const std::vector<std::string>& videoUrls, std::int64_t fid,
                                  const std::optional<std::string>& location, const std::optional<std::string>& address,
                                  const std::vector<OVPostMention>& atUsers, Success success, Failure failure);
    static void sendPostWithTitle(const std::string& title, const OVPostMessageModel& message, std::int64_t fid,
                                  const std::optional<std::string>& location, const std::optional<std::string>& address,
                                  const std::vector<OVPostMention>& atUsers, Success success, Failure failure);
    static void sendVotePostWithTitle(const std::string& title, const OVPostVoteModel& message, std::int64_t fid,
                                      Success success, Failure failure);
    static void pollAnswersWithTid(std::int64_t tid, const std::string& options, Success success, Failure failure);
    static void deletePostWithTid(std::int64_t tid, std::int64_t fid, const std::string& reason, Success success,
                                  Failure failure);
    static void replyPostWithTid(std::int64_t tid, std::int64_t fid, std::int64_t pid, const std::string& content,
                                 const std::vector<std::string>& images, std::int64_t replypostid, Success success,
                                 Failure failure);
    static void deleteReplyWithTid(std::int64_t tid, std::int64_t fid, std::int64_t pid, Success success,
                                   Failure failure);
    static void topPostOrCancelWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type, Success success,
                                       Failure failure);
    static void closePostOrCancelWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type, Success success,
                                         Failure failure);
    static void bestPostOrCancelWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type, Success success,
                                        Failure failure);
    static void upOrDownPostWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type, Success success,
                                    Failure failure);
    static void praiseOrCancelWithTid(std::int64_t tid, bool isPraise, Success success, Failure failure);
    // Collect with the tid, or cancel with the collection id (favid).
    static void collectOrCancelWithTid(std::int64_t tidOrFavid, bool isCollect, Success success, Failure failure);
    static void getMyCollectWithStart(std::int64_t start, std::int64_t limit, Success success, Failure failure);
    static void reportWithType(std::int64_t reportType, std::int64_t fid, std::int64_t pid, Success success,
                               Failure failure);
    static void updateSharePostWithTid(std::int64_t tid, Success success, Failure failure);

    // Mentions of a new thread, made from the editor's chosen users before the
    // text is marked up. The list holds one entry per chosen user whose
    // "@name " occurs in the text, in the order of the chosen list, each user
    // (by uid) once; a user without a name cannot be mentioned.
    static std::vector<OVPostMention> mentionList(const std::string& text,
                                                  const std::vector<OVPostMention>& chosenUsers);
    // The text with every "@name " of a listed user replaced by
    // "[kelat=uid]@name[/kelat] ". One pass over the text: markup already
    // written is never matched again, and the longer name wins where two start
    // at the same place.
    static std::string mentionMarkup(const std::string& text, const std::vector<OVPostMention>& mentions);

    // The wire form of a post body: the text, then images "|i", voices "|a", videos "|v".
    static Value contentArray(const std::string& text, const std::vector<std::string>& images,
                              const std::vector<std::string>& audios, const std::vector<std::string>& videos);

private:
    // A request that needs a session: check, add "sid", send.
    static void sessionPost(const std::string& method, Value params, const char* replyClass, Success success,
                            Failure failure);
    // A request sent with or without a user, without "sid".
    static void openPost(const std::string& method, Value params, const char* replyClass, Success success,
                         Failure failure);
};
