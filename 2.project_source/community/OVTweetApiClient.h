/*
 * Gives screens a static entry point for building a request and posting it. A builder turns typed
 * arguments into a Value, and that Value goes with a method code to one of the basePostWithParam
 * overloads, which reports back through the Success or Failure callback. The builder does not pass
 * its code along, so the caller has to pair the two correctly. Neighbouring arguments often share
 * a type, so a swapped pair still compiles; check the order in each declaration before changing a
 * call.
 */
#pragma once
// The micro-blog and social client of the community server (protocol "V2").
// A screen builds the parameters with the builder of a method (named after
// its code) and sends them with basePostWithParam and the method code; the
// reply class comes from the method-to-class table. No sign-in check is made:
// without a user the parameters simply carry no "sid". Unsigned parameters
// go out as 32-bit unsigned numbers (-1 is 4294967295).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "community/OVPostApiEnvelope.h"
#include "network/OVBaseApiClient.h"

// The members declared here are static and there are no data fields, so callers go through the
// class name and nothing is kept in an object between building and posting.
class OVTweetApiClient : public OVBaseApiClient {
public:
    using Text = std::optional<std::string>;
    using Refs = std::optional<std::vector<std::string>>;

    // The envelope frame.
    static Value getSystemDictionary();
    // Takes the bare code and returns nothing, so a caller cannot learn from it how the code was
    // handled.
    static void processResponseCode(std::int64_t code);
    // Takes no arguments, so whatever it puts into the Value comes from shared state or constants
    // and not from the caller.
    static Value genParams();
    // Has the same argument list as builders such as buildV2_1_5ParamsWithuid: a user, a page
    // given by start and limit, and an order.
    static Value buildBaseParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t order);

    // The fullest form: the caller chooses both the reply class and whether the response code is
    // dealt with. The three overloads below leave out one or both of these choices.
    static void basePostWithParam(const Value& param, const std::string& method, ModelClass cls,
                                  bool dealResponseCode, Success success, Failure failure);
    // Names the reply class but gives no say over the response code. It has five arguments, as
    // does the bool form below, so the type of the third argument decides which one is called.
    static void basePostWithParam(const Value& param, const std::string& method, ModelClass cls, Success success,
                                  Failure failure);
    // The shortest form, for callers that accept the table's reply class and have no wish about
    // the response code.
    static void basePostWithParam(const Value& param, const std::string& method, Success success, Failure failure);
    // Sets the response code handling without naming a class. Pass a real bool as the third
    // argument, since that is what separates this call from the ModelClass form.
    static void basePostWithParam(const Value& param, const std::string& method, bool dealResponseCode,
                                  Success success, Failure failure);
    // The reply class of a method from the method-to-class table (empty: raw JSON).
    static ModelClass replyClassForMethod(const std::string& method);

    // The tagged attachment list: images "|i", then audios "|a", then videos "|v", joined by ",".
    static std::string taggedAttachmentList(const Refs& images, const Refs& audios, const Refs& videos);

    // --- builders, one per method ---
    static Value buildV2_0_1ParamsWithContent(const Text& content, std::int32_t visibility,
                                              const std::optional<std::vector<std::int64_t>>& ids, const Refs& urls,
                                              const Refs& audios, const Refs& videos, double longitude,
                                              double latitude, const Text& address, const Text& src_name,
                                              const Text& src_link, const Text& remoto);
    // The same post without the last argument, remoto; the other eleven keep their order.
    // Longitude comes before latitude here, while buildV2_7_1ParamsWithRecUid takes latitude
    // first.
    static Value buildV2_0_1ParamsWithContent(const Text& content, std::int32_t visibility,
                                              const std::optional<std::vector<std::int64_t>>& ids, const Refs& urls,
                                              const Refs& audios, const Refs& videos, double longitude,
                                              double latitude, const Text& address, const Text& src_name,
                                              const Text& src_link);
    // The shortest form, ending at the address, with neither src_name nor src_link. In the three
    // forms an absent optional and an empty text or list are different values, so pass nullopt
    // when a field is meant to be missing.
    static Value buildV2_0_1ParamsWithContent(const Text& content, std::int32_t visibility,
                                              const std::optional<std::vector<std::int64_t>>& ids, const Refs& urls,
                                              const Refs& audios, const Refs& videos, double longitude,
                                              double latitude, const Text& address);
    static Value buildV2_0_3ParamsWithuid(std::int64_t uid, std::int32_t type);
    static Value buildV2_0_4ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit);
    // Both arguments are plain strings, so unlike the Text arguments above they cannot be marked
    // as absent.
    static Value buildV2_0_7ParamsWithurl(const std::string& url, const std::string& notice);
    static Value buildV2_0_11ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_0_12Params();
    // The reference id comes before the page, so three integers of one type stand in a row: refid,
    // start, limit.
    static Value buildV2_0_13ParamsWithRefid(std::int64_t refid, std::int64_t start, std::int64_t limit);
    static Value buildV2_0_14ParamsWithId(std::int64_t id);
    static Value buildV2_0_16ParamsWithId(std::int64_t id);
    // The record id goes first and the new status second; both are 64-bit, so the compiler does
    // not notice a swap.
    static Value buildV2_0_18ParamsWithId(std::int64_t id, std::int64_t status);
    static Value buildV2_1_1ParamsWithuid(std::int64_t uid);
    static Value buildV2_1_3ParamsWithuid(std::int64_t uid);
    static Value buildV2_1_5ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t order);
    // Differs from buildV2_1_5ParamsWithuid by the keyword, which stands between limit and order
    // and not at the end.
    static Value buildV2_1_5_1ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                            const std::string& keyword, std::int32_t order);
    static Value buildV2_1_6ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t order);
    static Value buildV2_1_7ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t order);
    // Takes the user ids as strings, while the single-user builders take a 64-bit number, so
    // numeric ids must be converted first.
    static Value buildV2_1_9ParamsWithuids(const std::vector<std::string>& uids);
    // The two ids stand on either side of the content: the tweet first, the parent last.
    static Value buildV2_2_1ParamsWithTweetId(std::int64_t tweetId, const std::string& content, std::int64_t parentId);
    static Value buildV2_2_2ParamsWithPid(std::int64_t pid);
    static Value buildV2_2_3ParamsWithPid(std::int64_t pid, std::int64_t start, std::int64_t limit, std::int32_t order);
    static Value buildV2_3_1ParamsWithPid(std::int64_t pid);
    static Value buildV2_3_2ParamsWithPid(std::int64_t pid);
    static Value buildV2_3_3ParamsWithPid(std::int64_t pid);
    static Value buildV2_3_4ParamsWithPid(std::int64_t pid);
    static Value buildV2_4_1ParamsWithPid(std::int64_t pid);
    // Expects a favorId, not the pid that buildV2_4_1ParamsWithPid takes; both are plain 64-bit
    // numbers, so mixing them up goes unnoticed by the compiler.
    static Value buildV2_4_2ParamsWithFavorId(std::int64_t favorId);
    // Sent under the code "4-4".
    static Value buildV2_4_3ParamsWithStart(std::int64_t start, std::int64_t limit, std::int32_t order);
    static Value buildV2_5_1ParamsWithPrivacy(std::int32_t privacy);
    static Value buildV2_5_2Params();
    static Value buildV2_6_4ParamsWithType(std::int32_t type, std::int64_t start, std::int64_t limit);
    static Value buildV2_6_5ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_6_6ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_6_7ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_6_8ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_6_9ParamsWithStart(std::int64_t start, std::int64_t limit);
    // Sent under the code "6-15".
    static Value buildV2_6_11ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_6_15Params();
    static Value buildV2_6_16Params();
    static Value buildV2_6_17ParamsWithStart(std::int64_t start, std::int64_t limit);
    // Latitude comes before longitude, the reverse of the buildV2_0_1ParamsWithContent overloads.
    // The first three numbers are receiver, gift and count, in that order.
    static Value buildV2_7_1ParamsWithRecUid(std::int64_t recUid, std::int64_t giftId, std::int64_t giftNum,
                                             std::int32_t sendGiftType, std::int64_t moneyType, double latitude,
                                             double longitude);
    static Value buildV2_7_2Params();
    static Value buildV2_7_3ParamsWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t type);
    // The page comes first here and the two users after it, sender before receiver, whereas
    // buildV2_7_3ParamsWithUid starts with the user. The type is 64-bit here and 32-bit there.
    static Value buildV2_7_4ParamsWithStart(std::int64_t start, std::int64_t limit, std::int64_t senderUid,
                                            std::int64_t receiverUid, std::int64_t type);
    static Value buildV2_7_5ParamsWithUid(std::int64_t uid);
    static Value buildV2_7_6ParamsWithStart(std::int64_t start, std::int64_t limit, std::int32_t type);
    static Value buildV2_7_7ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_7_8Params();
    // The option stands between refid and reftype, so the reference and its type are not next to
    // each other.
    static Value buildV2_8_1ParamsWithRefid(std::int64_t refid, std::int64_t option, std::int64_t reftype);
    // The platform argument goes out as "source" and the source as "platform".
    static Value buildV2_9_1ParamsWithRefid(std::int64_t refid, const Text& title, const Text& url,
                                            std::int64_t platform, std::int64_t source);
    // From here to buildV2_12_7ParamWithStart the names say "Param" in the singular; later ones
    // return to "Params".
    static Value buildV2_12_1ParamWithStart(std::int64_t start, std::int64_t limit, std::int32_t order);
    static Value buildV2_12_2ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t order);
    static Value buildV2_12_3ParamWithUid(std::int64_t uid);
    static Value buildV2_12_4ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit);
    static Value buildV2_12_5ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t type);
    static Value buildV2_12_6ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit, std::int32_t order);
    static Value buildV2_12_7ParamWithStart(std::int64_t start, std::int64_t limit, std::int32_t order);
    static Value buildV2_12_8ParamsWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                           std::int32_t order);
    static Value buildV2_12_9Params();
    static Value buildV2_12_10ParamsWithStart(std::int64_t start, std::int64_t limit);
    static Value buildV2_50_1ParamsWithAuid(std::int64_t auid, std::int64_t type);
    // The message id is a string, unlike the numeric ids of the other builders.
    static Value buildV2_60_1ParamsWithMessageId(const std::string& messageId, std::int64_t type);
};
