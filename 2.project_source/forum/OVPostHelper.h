#pragma once
// Post text to rich text, and the short time texts under posts, bills and
// polls. Stateless: class operations only; the smiley table is read once.
//
// Safety: user text is HTML-escaped before it is wrapped in markup (unless the
// caller says it escaped it itself), and only links with the schemes "http",
// "https" and the app's own "app" become anchors, so a post can neither inject
// markup nor plant a "delete://" link.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "foundation/NSRange.h"

class NSAttributedString;
class NSDate;
class UIColor;

// A link found in a text: the matched text and its range (UTF-16 units).
struct OVPostLinkMatch {
    NSRange range;
    std::string text;
};

class OVPostHelper {
public:
    OVPostHelper() = delete;

    // ---- rich text ----
    // The list variant: escaped, line breaks kept, links and smileys converted.
    static Ref<NSAttributedString> dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                 const Ref<UIColor>& textColor);
    static Ref<NSAttributedString> dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                 const Ref<UIColor>& textColor, bool is4Detail);
    static Ref<NSAttributedString> dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                 const Ref<UIColor>& textColor, bool replaceSymbol,
                                                                 const std::optional<std::string>& deleteTag);
    // The whole pipeline. With replaceSymbol off the caller has escaped the
    // text itself (it may hold the caller's own markup). Null when a delete
    // tag is asked for and the delete icon is missing.
    static Ref<NSAttributedString> dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                 const Ref<UIColor>& textColor, bool is4Detail,
                                                                 bool replaceSymbol,
                                                                 const std::optional<std::string>& deleteTag);
    // The HTML the pipeline renders (the same steps, without rendering).
    static std::optional<std::string> htmlWithContent(const std::string& content, bool is4Detail,
                                                      bool replaceSymbol,
                                                      const std::optional<std::string>& deleteTag);

    // The steps one by one; each expects text that is already escaped.
    static std::string deCodeUrlWithContent(const std::string& text);
    static std::string deCodeAtWithContent(const std::string& text);
    static std::string deCodeSmileyWithContent(const std::string& text);
    // The file URL of the smiley's picture; none when the code or the picture
    // is unknown.
    static std::optional<std::string> URLForSmiley(const std::string& code);
    // Links in the text: an address with a scheme, or a bare "www." host.
    static std::vector<OVPostLinkMatch> detectionURLsWithText(const std::string& text);
    // Only these schemes become anchors.
    static bool isAllowedLink(const std::string& link);
    // "&", "<", ">", '"' and "'" as entities.
    static std::string escapeHTML(const std::string& text);
    // Escaped like escapeHTML, and with ":" and "[" as character references,
    // so that no later step reads a link, a smiley or a mention in it: names
    // that callers put into their own markup stay plain text.
    static std::string escapePlainText(const std::string& text);

    // ---- time texts ----
    static std::string postTimeStringWithDate(const NSDate& date);
    static std::string postTimeStringWithTime(double unixSeconds);
    // "yyyy-MM-dd'T'HH:mm:ss.SSSZ" read in UTC; "" when it does not parse.
    static std::string postTimeStringWithDateString(const std::string& text);
    // "HH:mm" today, else "MM/dd"; "today" is judged in UTC+8 like the text.
    static std::string billTimeStringWithTime(double unixSeconds);
    static std::string gloryTimeStringWithTime(double unixSeconds);
    // Midnight of the day in UTC+8; 0 for an empty or malformed text.
    static double birthdayTimeWithTimeStr(const std::string& text);
    static std::int64_t voteSurplusDaysWithTimeInterval(double unixSeconds);
    static void voteSurplusDaysWithSurplusInterval(double seconds,
                                                   const std::function<void(const std::string&, std::int64_t)>& result);
};
