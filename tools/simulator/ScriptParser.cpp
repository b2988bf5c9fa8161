/*
 * Turns the text of a simulator script into a list of typed steps, or into the first error with
 * its line number. parse cuts the text into lines and gives each to parseLine, which splits off
 * the command word, checks it against the table of commands and lets that command's branch check
 * the arguments. The same table feeds the usage text. Arguments are checked here as far as
 * possible, so that a bad script fails before its steps run.
 */
#include "simulator/ScriptParser.h"

#include <algorithm>
#include <utility>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/WholeNumber.h"
#include "uikit/UITestDriver.h"

namespace simulator {
namespace {

// Longer waits are almost certainly a typo (milliseconds written as seconds).
constexpr double kMaxWaitSeconds = 3600;

// Compares with fixed characters because bytes of UTF-8 text can be negative as char, which
// std::isspace does not accept without a cast.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, so it is valid only as long as that text; a text of
// blanks gives an empty view.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole argument in double quotes; nullopt (with `error`) otherwise.
std::optional<std::string> quotedArgument(std::string_view rest, const std::string& command, std::string* error) {
    if (rest.empty() || rest.front() != '"') {
        *error = command + " needs a text in double quotes";
        return std::nullopt;
    }
    std::string out;
    // After the loop, i tells how it ended: at the closing quote, or at the end of the text when
    // that quote is missing. For "a\"b" the escaped quote is consumed as a pair and the result is
    // a"b.
    std::size_t i = 1;
    for (; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character, so that an escaped quote does not end the text. A
        // backslash as the last character runs off the end and is reported as a missing closing
        // quote.
        if (++i >= rest.size()) break;
        switch (rest[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            default:
                *error = std::string("unknown escape \\") + rest[i] + " in the text of " + command;
                return std::nullopt;
        }
    }
    if (i >= rest.size()) {
        *error = "the text of " + command + " lacks its closing quote";
        return std::nullopt;
    }
    // Blanks may follow the closing quote, but a second argument or a trailing remark may not.
    if (!trim(rest.substr(i + 1)).empty()) {
        *error = "unexpected characters after the closing quote of " + command;
        return std::nullopt;
    }
    if (out.empty()) {
        *error = command + " needs a non-empty text";
        return std::nullopt;
    }
    return out;
}

// Letters are ASCII only, and neither blanks nor path separators pass, so a name remains a single
// file name.
bool isShotNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

bool hasBlank(std::string_view text) {
    for (char c : text) {
        if (isBlank(c)) return true;
    }
    return false;
}

// A number of seconds from 0 to kMaxWaitSeconds, the whole text.
std::optional<double> parseSeconds(std::string_view number) {
    return str::wholeNumber<double>(number, 0.0, kMaxWaitSeconds);
}

// The first word of the text (up to a blank) and the rest after it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    // Trimming the rest makes it start at the next word, so calls can be chained, as locate does
    // for its two numbers.
    return {text.substr(0, end), trim(text.substr(end))};
}

}  // namespace

// A new command needs both a row here and a branch in parseLine. Without the row the name is
// refused as unknown before its branch is reached; without the branch parseLine ends in its "no
// parser" error.
const std::vector<ScriptCommand>& ScriptParser::commands() {
    static const std::vector<ScriptCommand> kCommands{
        {"tap", "tap \"text\" | tap #identifier", "taps the view that shows the text / has the identifier"},
        {"tap-if", "tap-if \"text\" | tap-if #identifier", "the same tap only when it shows, else nothing"},
        {"type", "type \"text\"", "types into the text field being edited"},
        {"swipe", "swipe left|right|up|down", "a quick finger move across the screen"},
        {"drag", "drag left|right|up|down", "the same path slowly: the content stops where the finger lets go"},
        {"scroll-to", "scroll-to \"text\" | scroll-to #identifier", "drags until it shows (nothing if it does)"},
        {"hold", "hold #identifier SECONDS", "presses the view that long"},
        {"long-press", "long-press #identifier", "a one-second press (edit menus)"},
        {"wait", "wait SECONDS", "lets the app run that long (0 to 3600)"},
        {"wait-gone", "wait-gone \"text\"", "lets the app run until nothing shows the text (at most 30 s)"},
        {"expect", "expect \"text\"", "fails unless something on screen shows the text"},
        {"shot", "shot NAME", "writes NAME.png and NAME.txt into the out folder"},
        {"background", "background", "the app goes to the background"},
        {"foreground", "foreground", "the app comes back"},
        {"relaunch", "relaunch", "quits the app and starts it again on the same sandbox"},
        {"back", "back", "taps the back button of the front-most navigation bar"},
        {"open-url", "open-url \"url\"", "another app opens this URL of the app"},
        {"open-link", "open-link \"url\"", "a link met inside the app (${name}: a demo port)"},
        {"notify-open", "notify-open \"JSON\"", "the app opened from a remote notification with that payload"},
        {"camera-shows", "camera-shows \"text\"", "the camera sees a QR code of the text"},
        {"locate", "locate LAT LNG \"city,district\"", "the device is there and the geocoder names it so"},
    };
    return kCommands;
}

std::string ScriptParser::stepsUsage() {
    constexpr std::size_t kFormWidth = 42;
    std::string text;
    for (const auto& command : commands()) {
        std::string line = std::string("  ") + command.form;
        // Meanings start at column 42. "wait SECONDS" with its indent takes 14 characters and gets
        // 28 blanks, while the scroll-to form takes exactly 42, leaves no room for a blank and has
        // its meaning put on the next line.
        line += line.size() < kFormWidth ? std::string(kFormWidth - line.size(), ' ') : "\n" + std::string(kFormWidth, ' ');
        text += line + command.meaning + "\n";
    }
    return text;
}

// Used for names in scripts and for lines of the shot list alike. Refusing a leading dot excludes
// "." and ".." as well as the hidden list file's own name.
bool ScriptParser::isShotName(std::string_view name) {
    return !name.empty() && name.size() <= 100 && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), isShotNameChar);
}

std::string ScriptParser::quote(const std::string& text) { return UITestDriver::quoted(text); }

// There are three outcomes: a step, nullopt with an empty error for a blank or comment line, and
// nullopt with a message for a bad line. Callers must therefore look at error, not just at the
// result.
std::optional<ScriptStep> ScriptParser::parseLine(std::string_view rawLine, int lineNumber, std::string* error) {
    // Clears what an earlier call may have left, since an empty error is what marks a line without
    // a step as valid.
    error->clear();
    std::string_view line = trim(rawLine);
    // A "#" starts a comment only as the first character of the trimmed line; later in the line it
    // introduces an identifier.
    if (line.empty() || line.front() == '#') return std::nullopt;

    std::size_t split = 0;
    while (split < line.size() && !isBlank(line[split])) ++split;
    // The command ends at the first blank, so tap "a" gives the command tap and the rest "a" with
    // its quotes, while tap"a" is read as one unknown word.
    const std::string command(line.substr(0, split));
    const std::string_view rest = trim(line.substr(split));
    const auto& known = commands();
    if (std::none_of(known.begin(), known.end(), [&](const ScriptCommand& c) { return command == c.name; })) {
        *error = "unknown command \"" + command + "\"";
        return std::nullopt;
    }

    ScriptStep step;
    step.line = lineNumber;
    // Keeps the line as written apart from outer blanks, while argument receives the decoded
    // value.
    step.source = std::string(line);

    // Shared ending for commands that stand alone; anything after the command word is an error and
    // is not ignored.
    auto noArgument = [&](StepKind kind) -> std::optional<ScriptStep> {
        if (!rest.empty()) {
            *error = command + " takes no argument";
            return std::nullopt;
        }
        step.kind = kind;
        return step;
    };
    // Shared ending for commands with one quoted text. quotedArgument has already set the error
    // when it gives nothing, so the failure is just passed on.
    auto textArgument = [&](StepKind kind) -> std::optional<ScriptStep> {
        auto text = quotedArgument(rest, command, error);
        if (!text) return std::nullopt;
        step.kind = kind;
        step.argument = std::move(*text);
        return step;
    };

    if (command == "tap" || command == "tap-if" || command == "scroll-to") {
        const bool tap = command != "scroll-to";
        // tap-if produces the same step kinds as tap; this flag alone carries the difference to
        // whoever runs the step.
        step.ifShown = command == "tap-if";
        if (!rest.empty() && rest.front() == '#') {
            std::string_view id = rest.substr(1);
            // An identifier takes the whole rest of the line, so a blank inside it means extra
            // words and is refused.
            if (id.empty() || hasBlank(id)) {
                *error = command + " #identifier needs one identifier without blanks";
                return std::nullopt;
            }
            step.kind = tap ? StepKind::TapIdentifier : StepKind::ScrollToIdentifier;
            step.argument = std::string(id);
            return step;
        }
        // Checked ahead of textArgument so that the message can name both accepted forms.
        if (rest.empty() || rest.front() != '"') {
            *error = command + " needs a text in double quotes or #identifier";
            return std::nullopt;
        }
        return textArgument(tap ? StepKind::TapText : StepKind::ScrollTo);
    }
    if (command == "type") return textArgument(StepKind::Type);
    if (command == "expect") return textArgument(StepKind::Expect);
    if (command == "wait-gone") return textArgument(StepKind::WaitGone);
    if (command == "notify-open") {
        auto result = textArgument(StepKind::NotifyOpen);
        if (!result) return std::nullopt;
        // The payload is parsed only to check it, after the quotes and escapes are decoded; the
        // step keeps the text. An array or a bare number is valid JSON but is refused.
        auto payload = JsonReader::parse(result->argument);
        if (!payload || !payload->is_object()) {
            *error = "notify-open needs a JSON object in double quotes";
            return std::nullopt;
        }
        return result;
    }
    if (command == "camera-shows") return textArgument(StepKind::CameraShows);
    if (command == "open-url" || command == "open-link") {
        auto result = textArgument(command == "open-url" ? StepKind::OpenURL : StepKind::OpenLink);
        if (!result) return std::nullopt;
        // "${name}" stands for a demo backend port, filled in when the step runs.
        std::string checked = result->argument;
        // Works on a copy, so the step keeps its placeholders. A port written as ":${news}" is
        // checked as ":1", because a digit is valid there while the braces might not be. Each
        // round removes one placeholder and adds none, so the loop ends; it stops early for
        // open-url, which has no placeholders, and for one without a closing brace.
        for (std::size_t at = checked.find("${"); at != std::string::npos; at = checked.find("${")) {
            const std::size_t close = checked.find('}', at);
            if (command != "open-link" || close == std::string::npos) break;
            checked.replace(at, close - at + 1, "1");
        }
        auto url = NSURL::URLWithString(checked);
        // A relative address has no scheme and is refused. The message quotes the text as the
        // script gave it, not the copy with ports filled in.
        if (!url || url->scheme().empty()) {
            *error = command + " needs an absolute URL with a scheme, not " + quote(result->argument);
            return std::nullopt;
        }
        return result;
    }
    if (command == "swipe" || command == "drag") {
        static const std::pair<const char*, SwipeDirection> kDirections[] = {{"left", SwipeDirection::Left},
                                                                             {"right", SwipeDirection::Right},
                                                                             {"up", SwipeDirection::Up},
                                                                             {"down", SwipeDirection::Down}};
        for (const auto& [name, direction] : kDirections) {
            // The whole rest must equal one lower-case direction, so "Left" or "left 2" falls
            // through to the error.
            if (rest == name) {
                step.kind = command == "drag" ? StepKind::Drag : StepKind::Swipe;
                step.direction = direction;
                step.argument = name;
                return step;
            }
        }
        *error = command + " needs left, right, up or down";
        return std::nullopt;
    }
    if (command == "wait") {
        // Zero is accepted here, unlike for hold, where a press must last some time.
        auto seconds = parseSeconds(rest);
        if (!seconds) {
            *error = "wait needs a number of seconds from 0 to 3600";
            return std::nullopt;
        }
        step.kind = StepKind::Wait;
        step.seconds = *seconds;
        step.argument = std::string(rest);
        return step;
    }
    if (command == "hold") {
        // hold #identifier SECONDS: the finger stays down that long on the virtual clock.
        const std::string_view id = rest.empty() || rest.front() != '#' ? std::string_view() : rest.substr(1);
        std::size_t idEnd = 0;
        while (idEnd < id.size() && !isBlank(id[idEnd])) ++idEnd;
        // For "#play 2.5" id is "play 2.5" and idEnd is 4, which leaves "2.5" as the seconds.
        // Without a "#" id is empty, idEnd stays 0 and the check below refuses the line.
        auto seconds = parseSeconds(trim(id.substr(idEnd)));
        if (idEnd == 0 || !seconds || *seconds <= 0) {
            *error = "hold needs #identifier and a number of seconds above 0, at most 3600";
            return std::nullopt;
        }
        step.kind = StepKind::Hold;
        step.argument = std::string(id.substr(0, idEnd));
        step.seconds = *seconds;
        return step;
    }
    if (command == "long-press") {
        // long-press #identifier: a one-second press, long enough for every
        // long-press recogniser (edit menus).
        const std::string_view id = rest.empty() || rest.front() != '#' ? std::string_view() : trim(rest.substr(1));
        // A blank inside means a second word, so a duration given as for hold is refused and not
        // silently dropped.
        if (id.empty() || std::any_of(id.begin(), id.end(), [](char c) { return isBlank(c); })) {
            *error = "long-press needs #identifier";
            return std::nullopt;
        }
        // Reuses the hold step with a fixed length, so running it needs no kind of its own.
        step.kind = StepKind::Hold;
        step.argument = std::string(id);
        step.seconds = 1.0;
        return step;
    }
    if (command == "locate") {
        // Two numbers, then the place the geocoder names: "city,district".
        const auto [latitudeText, afterLatitude] = firstWord(rest);
        const auto [longitudeText, placeText] = firstWord(afterLatitude);
        // The limits are those of degrees: latitude from -90 to 90, longitude from -180 to 180.
        // Swapped values are noticed only when the longitude lies outside the latitude's range.
        const auto latitude = str::wholeNumber<double>(latitudeText, -90.0, 90.0);
        const auto longitude = str::wholeNumber<double>(longitudeText, -180.0, 180.0);
        if (!latitude || !longitude) {
            *error = "locate needs a latitude, a longitude and \"city,district\"";
            return std::nullopt;
        }
        auto place = quotedArgument(placeText, command, error);
        if (!place) return std::nullopt;
        step.kind = StepKind::Locate;
        step.latitude = *latitude;
        step.longitude = *longitude;
        step.argument = std::move(*place);
        return step;
    }
    if (command == "background") return noArgument(StepKind::Background);
    if (command == "foreground") return noArgument(StepKind::Foreground);
    if (command == "relaunch") return noArgument(StepKind::Relaunch);
    if (command == "back") return noArgument(StepKind::Back);
    if (command == "shot") {
        // The name is checked without quotes being removed, so a quoted name is refused because of
        // its quotes.
        if (!isShotName(rest)) {
            *error = "shot needs a NAME of letters, digits, '-', '_' and '.' (not starting with '.')";
            return std::nullopt;
        }
        step.kind = StepKind::Shot;
        step.argument = std::string(rest);
        return step;
    }
    // Every name of the table has its branch above.
    *error = "no parser for the command \"" + command + "\"";
    return std::nullopt;
}

ParsedScript ScriptParser::parse(std::string_view text) {
    ParsedScript result;
    // A byte-order mark that editors put at the start of a file.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    // The second condition lets an empty script through the loop once; its single blank line gives
    // no step and no error.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        // On a last line without a line feed, end is npos and substr takes all that remains. A
        // carriage return before the line feed stays in the line and is trimmed by parseLine.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::string error;
        auto step = parseLine(line, lineNumber, &error);
        // Must be tested before the step, because a missing step alone is normal for blank and
        // comment lines. Parsing stops at the first error, and the steps read so far stay in the
        // result, so callers must check error before using them.
        if (!error.empty()) {
            result.error = ScriptError{lineNumber, std::move(error)};
            return result;
        }
        if (step) result.steps.push_back(std::move(*step));
        if (text.empty()) break;
    }
    return result;
}

}  // namespace simulator
