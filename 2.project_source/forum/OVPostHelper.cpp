/*
 * Turns the text of forum posts into HTML and then into attributed text, and formats the dates and
 * remaining times shown beside it. Text goes through htmlWithContent, which escapes it, turns line
 * breaks into tags and then replaces links, mentions and smileys in that order, before
 * HtmlAttributedText renders the result. The link, mention and smiley steps share one helper that
 * rewrites regex matches from the end of the text. Compiled expressions and the smiley table are
 * built on first use, kept for the life of the process and guarded for use from several threads.
 * The time functions hold no state; some follow the device's calendar and others a fixed UTC+8
 * zone.
 */
#include "forum/OVPostHelper.h"

#include <cmath>
#include <map>
#include <mutex>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "core/Value.h"
#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSRegularExpression.h"
#include "foundation/NSTimeZone.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "storage/NSFileManager.h"
#include "storage/PropertyList.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "web/HtmlAttributedText.h"

namespace {

// Accepts word characters in square brackets, even none, so it finds only candidates; the smiley
// table decides which are real.
constexpr const char* kPostSmileyPattern = R"(\[[\w]*\])";
// Group 1 is the id put into the personal page address and may be empty; group 2 is the name
// without the white space around it. The name can't hold "[", "<" or a line break, so a mention
// that runs across a "<br/>" doesn't match.
constexpr const char* kPostMentionPattern = R"(\[kelat=?([\w,]*)\]\s*([^\[\<\r\n]+?)\s*\[/kelat])";
// An address with a scheme, or a bare "www." host. Addresses are printable
// ASCII, so a link ends at white space, CJK text and full-width punctuation,
// and at markup, brackets, quotes and the entities escaping made of them; an
// escaped "&" ("&amp;") belongs to the address. The character set is exempt
// from case folding, which would let a few non-ASCII letters in.
constexpr const char* kPostLinkPattern =
    R"((?:[a-z][a-z0-9+.\-]*://|www\.))"
    R"((?:(?!&(?:lt|gt|quot|#39);)(?-i:[\x{21}\x{23}-\x{26}\x{28}-\x{3B}\x{3D}\x{3F}-\x{5A}\x{5C}\x{5E}-\x{7E}]))+)";
constexpr const char* kPostPersonalURL = "app://com.wq.orvyn/personal?uid=";
constexpr const char* kPostLinkColor = "4b7ea2";
// In seconds: 28800, ahead of GMT all year.
constexpr int kPostBeijingOffset = 8 * 3600;

const Ref<NSRegularExpression>& postRegex(const char* pattern) {
    // One compiled expression per pattern for the life of the process.
    static std::mutex mutex;
    // Keyed by the pointer, not by the characters, so callers must pass the named constants above;
    // a pattern built at run time would get its own entry. Map entries don't move when others are
    // added, which keeps the returned reference valid after the lock is released.
    static std::map<const char*, Ref<NSRegularExpression>> compiled;
    std::lock_guard lock(mutex);
    auto& slot = compiled[pattern];
    if (!slot) slot = NSRegularExpression::regularExpressionWithPattern(pattern, NSRegularExpression::CaseInsensitive);
    return slot;
}

std::string postFileURL(const std::optional<std::string>& path) { return path ? "file://" + *path : std::string(); }

// None means the bundle has no such picture, so a caller can keep the original text instead of
// showing an empty image.
std::optional<std::string> postResourceURL(const std::string& name) {
    auto path = NSBundle_Orvyn::ovGameBundlePathForResource(name, "png");
    if (!path) return std::nullopt;
    return postFileURL(path);
}

const std::map<std::string, std::string>& postSmileyTable() {
    static std::map<std::string, std::string> table;
    static std::once_flag once;
    // Runs once even when the list is absent or unreadable: the table then stays empty and every
    // code is left as text until the process restarts.
    std::call_once(once, [] {
        auto path = NSBundle_Orvyn::ovGameBundlePathForResource("EmotionIconKeys", "plist");
        if (!path) return;
        auto list = PropertyList::read(*path);
        if (!list || !list->is_array()) return;
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            auto code = entry.find("textInput");
            auto image = entry.find("image");
            if (code == entry.end() || image == entry.end() || !code->is_string() || !image->is_string()) continue;
            // emplace keeps the first picture when a code is listed twice.
            table.emplace(code->get<std::string>(), image->get<std::string>());
        }
    });
    return table;
}

// Replaces each match (from the last to the first) by what `replace` makes of
// it; none keeps the match.
std::string replaceMatchesFromEnd(const std::string& text, const std::vector<NSTextCheckingResult>& matches,
                                  const std::function<std::optional<std::string>(const NSTextCheckingResult&,
                                                                                 const std::u16string&)>& replace) {
    // Match ranges count UTF-16 units, so the text is edited in that form; byte offsets of UTF-8
    // would be off after the first Chinese character.
    std::u16string out = str::utf8ToUtf16(text);
    // Going backwards keeps the remaining ranges valid: with matches at 5 and 20, replacing the
    // one at 20 with longer text doesn't move the one at 5. The text passed to `replace` is
    // likewise unchanged up to the end of its match.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        NSRange range = it->range();
        if (range.location == NSNotFound || range.location + range.length > out.size()) continue;
        auto replacement = replace(*it, out);
        if (!replacement) continue;
        out.replace(range.location, range.length, str::utf8ToUtf16(*replacement));
    }
    return str::utf16ToUtf8(out);
}

// `from` must not be empty, or the loop would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps over the inserted text, so it isn't searched again. Three "\r\n" in a row, with
        // pairs collapsed to one, become two: the first pair shrinks and the third is left alone.
        at += to.size();
    }
}

NSCalendar postBeijingCalendar() {
    NSCalendar calendar;
    calendar.setTimeZone(NSTimeZone::timeZoneForSecondsFromGMT(kPostBeijingOffset));
    return calendar;
}

std::string postFormatInBeijing(const char* pattern, double unixSeconds) {
    NSDateFormatter formatter(pattern);
    formatter.setTimeZone(NSTimeZone::timeZoneForSecondsFromGMT(kPostBeijingOffset));
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(unixSeconds));
}

}  // namespace

// ---- rich text ----

Ref<NSAttributedString> OVPostHelper::dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                    const Ref<UIColor>& textColor) {
    return dtAttributedStringWithContent(content, fontSize, textColor, false, true, std::nullopt);
}

Ref<NSAttributedString> OVPostHelper::dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                    const Ref<UIColor>& textColor, bool is4Detail) {
    return dtAttributedStringWithContent(content, fontSize, textColor, is4Detail, true, std::nullopt);
}

// Here the fourth argument is replaceSymbol, while in the four-argument overload it is is4Detail;
// adding or dropping deleteTag changes what the same bool means.
Ref<NSAttributedString> OVPostHelper::dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                    const Ref<UIColor>& textColor, bool replaceSymbol,
                                                                    const std::optional<std::string>& deleteTag) {
    return dtAttributedStringWithContent(content, fontSize, textColor, false, replaceSymbol, deleteTag);
}

Ref<NSAttributedString> OVPostHelper::dtAttributedStringWithContent(const std::string& content, double fontSize,
                                                                    const Ref<UIColor>& textColor, bool is4Detail,
                                                                    bool replaceSymbol,
                                                                    const std::optional<std::string>& deleteTag) {
    auto html = htmlWithContent(content, is4Detail, replaceSymbol, deleteTag);
    // Happens only when a delete tag was asked for and its icon is missing; the caller gets null
    // and no partial text.
    if (!html) return nullptr;
    HtmlTextStyle style;
    style.fontSize = fontSize;
    // A null colour, or one without hex values, becomes black.
    style.textColor = UIColor_HexString::colorWithHexString(
        UIColor_HexString::hexValuesFromUIColor(textColor ? textColor : UIColor::blackColor()).value_or("000000"));
    style.linkColor = UIColor_HexString::colorWithHexString(kPostLinkColor);
    auto text = HtmlAttributedText::fromHtml(*html, "", style);
    if (text && text->length() > 0) {
        // Lines at one and a half times the font size.
        auto paragraph = New<NSMutableParagraphStyle>();
        // The spacing is added between lines: size 16 gives 8 points.
        paragraph->setLineSpacing(fontSize * 0.5);
        NSTextAttributes attributes;
        attributes.paragraphStyle = paragraph;
        text->addAttributes(attributes, NSRange{0, text->length()});
    }
    return text;
}

std::optional<std::string> OVPostHelper::htmlWithContent(const std::string& content, bool is4Detail,
                                                         bool replaceSymbol,
                                                         const std::optional<std::string>& deleteTag) {
    // The detail variant once took the text as HTML; it is user text like
    // every other post, so both variants escape it and keep its line breaks.
    std::string html = replaceSymbol ? escapeHTML(content) : content;
    // Must run before the next step, which leaves no "\r\n" to collapse. A single blank line
    // between paragraphs thus becomes a plain line break.
    replaceAll(html, "\r\n\r\n", "\r\n");
    replaceAll(html, "\r\n", "<br/>");
    // Escaping has to be finished by now, or it would escape the tags added from here on. Links go
    // before mentions because the check for addresses inside a name needs the mention tags still
    // in place.
    html = deCodeUrlWithContent(html);
    // Without is4Detail the mention tags stay in the text as written.
    if (is4Detail) html = deCodeAtWithContent(html);
    html = deCodeSmileyWithContent(html);
    if (deleteTag) {
        auto icon = NSBundle_Orvyn::ovGameBundlePathForResource("btn_delete_n", "png");
        if (!icon) return std::nullopt;
        html += format(
            "    <a href=\"delete://%@\"><img src=\"%@\" style=\"vertical-align:middle;width:25px;height:25px;\" "
            "width=25 height=25 /></a>",
            escapeHTML(*deleteTag), postFileURL(icon));
    }
    return html;
}

// Replaces each accepted address with an icon and a fixed label; the address itself survives only
// in the href. Addresses that are refused, belong to a mention or already sit in an attribute stay
// as they are.
std::string OVPostHelper::deCodeUrlWithContent(const std::string& text) {
    auto matches = postRegex(kPostLinkPattern)->matches(text);
    if (matches.empty()) return text;
    auto icon = postResourceURL("post_link_icon@2x").value_or("");
    // A mentioned user's name is plain text, even when it reads as an address.
    const auto mentions = postRegex(kPostMentionPattern)->matches(text);
    const auto insideMention = [&mentions](NSRange link) {
        for (const auto& mention : mentions) {
            const NSRange range = mention.range();
            // Half-open ranges overlap when each starts before the other ends. A link at 10 to 20
            // overlaps a mention at 18 to 30, but not one starting at 20. Both ranges refer to the
            // text before any replacement, so they can be compared at every step.
            if (link.location < range.location + range.length && range.location < link.location + link.length) {
                return true;
            }
        }
        return false;
    };
    return replaceMatchesFromEnd(text, matches, [&](const NSTextCheckingResult& match, const std::u16string& current)
                                                    -> std::optional<std::string> {
        NSRange range = match.range();
        if (insideMention(range)) return std::nullopt;
        // Escaped text: "&" stands as "&amp;" in the address and stays so in
        // the attribute, where the renderer reads it back as "&".
        std::string link = str::utf16ToUtf8(current.substr(range.location, range.length));
        if (!isAllowedLink(link)) return std::nullopt;
        // Six units are the length of `href="`, and `src="` fits as well. This keeps addresses in
        // existing tags from being wrapped in a second link, which matters when content came in as
        // HTML. An address nearer the start than that has no room for a tag before it.
        if (range.location >= 6) {
            std::string before = str::utf16ToUtf8(current.substr(range.location - 6, 6));
            if (before.find("href=") != std::string::npos || before.find("src=") != std::string::npos) {
                return std::nullopt;
            }
        }
        return format(
            "<a href=\"%@\"> <img src=\"%@\" width=16 height=16 style=\"vertical-align:middle\" />网页链接 </a>",
            link, icon);
    });
}

std::string OVPostHelper::deCodeAtWithContent(const std::string& text) {
    const auto& regex = postRegex(kPostMentionPattern);
    if (!regex) return text;
    return replaceMatchesFromEnd(text, regex->matches(text), [](const NSTextCheckingResult& match,
                                                                const std::u16string&) -> std::optional<std::string> {
        std::string name = match.stringAtIndex(2);
        // An escaped "<" counts as one: such a name is not a mention.
        if (name.find("&lt;") != std::string::npos) return std::nullopt;
        // The writer escapes "&", "<" and ">" of a nickname as entities; undo
        // the text's own escaping of their "&" once so that they show as the
        // characters they stand for (still entities: text, never markup).
        name = str::replace(name, "&amp;", "&");
        // A nickname "A&B" is stored as "A&amp;B" and arrives here escaped as "A&amp;amp;B"; the
        // replacement above makes it "A&amp;B", which renders as "A&B".
        return format("<a href=\"%@%@\">%@</a>", kPostPersonalURL, match.stringAtIndex(1), name);
    });
}

std::string OVPostHelper::deCodeSmileyWithContent(const std::string& text) {
    auto matches = postRegex(kPostSmileyPattern)->matches(text);
    if (matches.empty()) return text;
    return replaceMatchesFromEnd(text, matches, [](const NSTextCheckingResult& match,
                                                   const std::u16string&) -> std::optional<std::string> {
        // The match includes its brackets, so the codes in the table must have them too. An
        // unknown code, or one whose picture is missing, stays as typed.
        auto url = URLForSmiley(match.stringAtIndex(0));
        if (!url) return std::nullopt;
        return format("<img src=\"%@\" width=25 height=25 style=\"vertical-align:middle\" />", *url);
    });
}

std::optional<std::string> OVPostHelper::URLForSmiley(const std::string& code) {
    const auto& table = postSmileyTable();
    auto found = table.find(code);
    if (found == table.end()) return std::nullopt;
    return postResourceURL(found->second + "@2x");
}

std::vector<OVPostLinkMatch> OVPostHelper::detectionURLsWithText(const std::string& text) {
    std::vector<OVPostLinkMatch> out;
    if (text.empty()) return out;
    for (const auto& match : postRegex(kPostLinkPattern)->matches(text)) {
        out.push_back({match.range(), match.stringAtIndex(0)});
    }
    return out;
}

bool OVPostHelper::isAllowedLink(const std::string& link) {
    auto colon = link.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = str::lowercase(link.substr(0, colon));
    return scheme == "http" || scheme == "https" || scheme == "app";
}

std::string OVPostHelper::escapeHTML(const std::string& text) { return str::escapeHTML(text); }

std::string OVPostHelper::escapePlainText(const std::string& text) {
    // Without a literal ":" or "[" the text can't form a link, mention or smiley, yet it still
    // displays the same characters. Escaping comes first, or the "&" of "&#58;" would itself be
    // escaped. For the same reason the result must go through htmlWithContent with replaceSymbol
    // false.
    std::string out = str::replace(escapeHTML(text), ":", "&#58;");
    return str::replace(out, "[", "&#91;");
}

// ---- time texts ----

std::string OVPostHelper::postTimeStringWithDate(const NSDate& date) {
    auto now = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    auto then = static_cast<std::int64_t>(date.timeIntervalSince1970());
    std::int64_t elapsed = now - then;
    // A date in the future gives a negative difference and also ends here, which covers clocks
    // that differ a little.
    if (elapsed <= 59) return "刚刚";
    // Whole minutes, rounded down: 60 seconds give 1 and 3599 give 59. This comes before the day
    // checks, so a post from 23:50 read at 00:10 shows 20 minutes, not yesterday.
    if (elapsed <= 3599) return std::to_string(elapsed / 60) + "分钟前";
    // One calendar decides both the day and the numbers shown.
    NSCalendar calendar = NSCalendar::currentCalendar();
    NSDateComponents parts = calendar.components(date);
    NSDate today = NSDate::now();
    auto two = [](int value) { return format("%02ld", static_cast<long>(value)); };
    if (calendar.isDateInSameDay(date, today)) return two(parts.hour) + ":" + two(parts.minute);
    if (calendar.isDateInSameDay(date, calendar.dateByAddingDays(today, -1))) {
        return "昨天 " + two(parts.hour) + ":" + two(parts.minute);
    }
    // Goes by the calendar year, not by age: a post of 30 December read on 2 January shows its
    // year.
    if (parts.year == calendar.components(today).year) {
        return std::to_string(parts.month) + "月" + std::to_string(parts.day) + "日";
    }
    return std::to_string(parts.year) + "年" + std::to_string(parts.month) + "月" + std::to_string(parts.day) + "日";
}

std::string OVPostHelper::postTimeStringWithTime(double unixSeconds) {
    return postTimeStringWithDate(NSDate::dateWithTimeIntervalSince1970(unixSeconds));
}

std::string OVPostHelper::postTimeStringWithDateString(const std::string& text) {
    NSDateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss.SSSZ");
    formatter.setTimeZone(NSTimeZone::GMT());
    auto date = formatter.dateFromString(text);
    // Text that doesn't fit the pattern, such as one without milliseconds, gives an empty string.
    return date ? postTimeStringWithDate(*date) : std::string();
}

std::string OVPostHelper::billTimeStringWithTime(double unixSeconds) {
    // "Today" in the zone the text is written in, or a bill from just after
    // midnight there shows the wrong form.
    bool today = postBeijingCalendar().isDateInToday(NSDate::dateWithTimeIntervalSince1970(unixSeconds));
    // For example, 16:30 GMT is 00:30 of the next day here, and both the choice of form and the
    // digits follow that next day.
    return postFormatInBeijing(today ? "HH:mm" : "MM/dd", unixSeconds);
}

std::string OVPostHelper::gloryTimeStringWithTime(double unixSeconds) {
    return postFormatInBeijing("yyyy-MM-dd", unixSeconds);
}

// Gives the start of that day in UTC+8: "1970-01-02" becomes 57600. Empty or unreadable text gives
// 0, which no valid day can produce, since midnight there never falls on 0; days up to 1970-01-01
// are negative.
double OVPostHelper::birthdayTimeWithTimeStr(const std::string& text) {
    if (text.empty()) return 0;
    NSDateFormatter formatter("yyyy-MM-dd");
    formatter.setTimeZone(NSTimeZone::timeZoneForSecondsFromGMT(kPostBeijingOffset));
    auto date = formatter.dateFromString(text);
    return date ? date->timeIntervalSince1970() : 0;
}

// Takes the moment the vote ends and counts from now in the device's calendar; the next function
// takes the length of time left instead.
std::int64_t OVPostHelper::voteSurplusDaysWithTimeInterval(double unixSeconds) {
    return NSCalendar::currentCalendar().daysBetween(NSDate::now(), NSDate::dateWithTimeIntervalSince1970(unixSeconds));
}

// Calls `result` at most once, before returning, with the largest unit that fits and its count.
// When no time is left it makes no call, so the caller must set its own text for an ended vote.
void OVPostHelper::voteSurplusDaysWithSurplusInterval(
    double seconds, const std::function<void(const std::string&, std::int64_t)>& result) {
    if (!(seconds > 0) || !result) return;
    // Rounds down, so 90000 seconds are 1 day, while 86399 are 0 days and go on to show 23 hours.
    double days = std::trunc(seconds / 60 / 60 / 24);
    if (days >= 1) {
        result("天", static_cast<std::int64_t>(days));
        return;
    }
    auto whole = static_cast<std::int64_t>(seconds);
    std::int64_t hours = (whole / 3600) % 24;
    if (hours >= 1) {
        result("小时", hours);
        return;
    }
    std::int64_t minutes = (whole / 60) % 60;
    // The last minute counts as 1, so a vote with 30 seconds left doesn't show 0.
    result("分钟", minutes == 0 ? 1 : minutes);
}
