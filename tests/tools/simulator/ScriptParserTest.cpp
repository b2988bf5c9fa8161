/*
 * Pins down the simulator's script language, from single lines up to whole scripts.
 * ScriptParser::parseLine turns one line and its number into a step, or gives no step and an error
 * text; ScriptParser::parse applies the same rules to a whole text and returns the steps together
 * with an optional error that carries a line number. Tables of accepted and refused lines drive
 * most tests, each row being parsed on its own. The last tests tie the parser to what must agree
 * with it: quote, whose output has to parse back to the same text, and the command table behind
 * the usage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "simulator/ScriptParser.h"
#include "simulator/SimulatorOptions.h"

using namespace simulator;

namespace {

// One accepted line and the step it must give. The defaults let a row leave out what its command
// does not set, so a plain tap is expected with zero seconds and ifShown false.
struct ValidCase {
    const char* line;
    StepKind kind;
    // The text after parsing: outer quotes and the leading # are gone and escapes are resolved,
    // while spaces inside the quotes stay.
    const char* argument;
    double seconds = 0;
    bool ifShown = false;
};

struct InvalidCase {
    const char* line;
    // A fragment looked for inside the error, not the whole text, so one wording can serve many
    // rows.
    const char* message;
};

}  // namespace

// Some rows fix more than syntax. A long-press is a Hold of 1 second, tap-if is an ordinary tap
// with ifShown set, and wait keeps its number both as text and as seconds, "1.5" and 1.5. For
// open-link the ${web} placeholder passes through unreplaced.
TEST(ScriptParserTest, ValidLinesBecomeSteps) {
    const ValidCase cases[] = {
        {R"(tap "进入")", StepKind::TapText, "进入"},
        {R"(  tap   "游客 登录"  )", StepKind::TapText, "游客 登录"},
        {R"(tap "say \"hi\" \\ now")", StepKind::TapText, R"(say "hi" \ now)"},
        {"tap #guest-button", StepKind::TapIdentifier, "guest-button"},
        {R"(tap-if "   今日签到")", StepKind::TapText, "   今日签到", 0, true},
        {"tap-if #signPopupBackground", StepKind::TapIdentifier, "signPopupBackground", 0, true},
        {R"(type "abc 中文")", StepKind::Type, "abc 中文"},
        {R"(type "two\nlines")", StepKind::Type, "two\nlines"},
        {"swipe left", StepKind::Swipe, "left"},
        {"swipe down", StepKind::Swipe, "down"},
        {"wait 1.5", StepKind::Wait, "1.5", 1.5},
        {"wait 0", StepKind::Wait, "0", 0},
        {"wait 3600", StepKind::Wait, "3600", 3600},
        {"hold #record 3", StepKind::Hold, "record", 3},
        {"hold  #record-button   0.5 ", StepKind::Hold, "record-button", 0.5},
        {"long-press #chatLastBubble", StepKind::Hold, "chatLastBubble", 1},
        {"background", StepKind::Background, ""},
        {"\tforeground\r", StepKind::Foreground, ""},
        {"relaunch", StepKind::Relaunch, ""},
        {"back", StepKind::Back, ""},
        {R"(open-url "helper://login?code=1")", StepKind::OpenURL, "helper://login?code=1"},
        {R"(open-link "http://127.0.0.1:${web}/member")", StepKind::OpenLink, "http://127.0.0.1:${web}/member"},
        {R"(notify-open "{\"data\": {\"msgType\": 5}}")", StepKind::NotifyOpen, R"({"data": {"msgType": 5}})"},
        {R"(expect "资讯")", StepKind::Expect, "资讯"},
        {R"(wait-gone "签到成功")", StepKind::WaitGone, "签到成功"},
        {R"(scroll-to "公告")", StepKind::ScrollTo, "公告"},
        {"scroll-to #game0", StepKind::ScrollToIdentifier, "game0"},
        {"shot 01-welcome_screen.v2", StepKind::Shot, "01-welcome_screen.v2"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto step = ScriptParser::parseLine(c.line, 7, &error);
        // Asserted rather than expected because the step is dereferenced below; a refused row
        // therefore ends the test and the later rows are not tried.
        ASSERT_TRUE(step.has_value()) << c.line << ": " << error;
        EXPECT_TRUE(error.empty()) << c.line;
        EXPECT_EQ(step->kind, c.kind) << c.line;
        EXPECT_EQ(step->argument, c.argument) << c.line;
        EXPECT_DOUBLE_EQ(step->seconds, c.seconds) << c.line;
        EXPECT_EQ(step->ifShown, c.ifShown) << c.line;
        // The number handed to parseLine comes back on the step, which is how a step can be traced
        // to its script line.
        EXPECT_EQ(step->line, 7);
    }
}

TEST(ScriptParserTest, SwipeDirectionsAndEchoSource) {
    std::string error;
    EXPECT_EQ(ScriptParser::parseLine("swipe up", 1, &error)->direction, SwipeDirection::Up);
    EXPECT_EQ(ScriptParser::parseLine("swipe right", 1, &error)->direction, SwipeDirection::Right);
    // The source is the line without its outer whitespace, including the carriage return a CRLF
    // script leaves at the end.
    EXPECT_EQ(ScriptParser::parseLine("  wait 2  \r", 1, &error)->source, "wait 2");
}

TEST(ScriptParserTest, LocateTakesAPositionAndThePlaceName) {
    std::string error;
    // Latitude comes first, then longitude, then the quoted place. The comma belongs to the place
    // name and does not split it.
    auto step = ScriptParser::parseLine("locate 39.915 116.4035 \"北京市,东城区\"", 2, &error);
    ASSERT_TRUE(step) << error;
    EXPECT_EQ(step->kind, StepKind::Locate);
    EXPECT_DOUBLE_EQ(step->latitude, 39.915);
    EXPECT_DOUBLE_EQ(step->longitude, 116.4035);
    EXPECT_EQ(step->argument, "北京市,东城区");
}

// Every number of a line is its whole word, read by the shared reader: the
// seconds of a wait (0 to 3600) and a latitude (-90 to 90).
TEST(ScriptParserTest, NumbersAreReadWhole) {
    struct Case {
        std::string number;
        std::optional<double> seconds;
        // Also the expected result when the number is used as a longitude. That works because each
        // number here is accepted as both or refused as both; 116.4 would need a column of its
        // own, being a valid longitude but too large for a latitude.
        std::optional<double> latitude;
    };
    // The ranges separate some rows: 1e3 is 1000, which fits a wait of up to 3600 but no latitude,
    // while -45 is a latitude but no wait. The rows refused everywhere cover trailing characters,
    // a plus sign, hexadecimal, overflow and nan.
    const Case cases[] = {
        {"12", 12, 12},
        {"0.25", 0.25, 0.25},
        {"-45", std::nullopt, -45},
        {"1e1", 10, 10},
        {"1e3", 1000, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"+12", std::nullopt, std::nullopt},
        {"0x1p3", std::nullopt, std::nullopt},
        {"12,5", std::nullopt, std::nullopt},
        {"-99999999999999999999", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        std::string error;
        const auto wait = ScriptParser::parseLine("wait " + c.number, 1, &error);
        // A refused line becomes nullopt, so one comparison covers both whether the number was
        // taken and which value it gave.
        EXPECT_EQ(wait ? std::optional<double>(wait->seconds) : std::nullopt, c.seconds);
        const auto locate = ScriptParser::parseLine("locate " + c.number + " 116.4 \"北京市,东城区\"", 1, &error);
        EXPECT_EQ(locate ? std::optional<double>(locate->latitude) : std::nullopt, c.latitude);
        const auto longitude = ScriptParser::parseLine("locate 39.9 " + c.number + " \"北京市,东城区\"", 1, &error);
        EXPECT_EQ(longitude ? std::optional<double>(longitude->longitude) : std::nullopt, c.latitude);
    }
    // A place written against the longitude is no longitude.
    std::string error;
    // The number must end at whitespace, so a quote directly after 116.4 makes the whole line
    // invalid.
    EXPECT_FALSE(ScriptParser::parseLine("locate 39.9 116.4\"北京市,东城区\"", 1, &error));
}

// The rows also mark limits that are easy to move by accident. Commands are case-sensitive, a hold
// of 0 seconds is refused although a wait of 0 is valid, and 3601 is too long for either. A ${web}
// port that open-link accepts is refused by open-url. A shot name may not contain a slash or start
// with a dot.
TEST(ScriptParserTest, InvalidLinesNameTheProblem) {
    const InvalidCase cases[] = {
        {"fly away", "unknown command \"fly\""},
        {"Tap \"x\"", "unknown command \"Tap\""},
        {"tap", "tap needs a text in double quotes or #identifier"},
        {"tap x", "tap needs a text in double quotes or #identifier"},
        {"tap #", "one identifier"},
        {"tap #two words", "one identifier"},
        {"tap-if", "tap-if needs a text in double quotes or #identifier"},
        {"tap-if #", "tap-if #identifier needs one identifier"},
        {"tap \"\"", "non-empty text"},
        {"tap \"open", "closing quote"},
        {"tap \"a\" b", "after the closing quote"},
        {"type \"a\\tb\"", "unknown escape"},
        {"type abc", "type needs a text in double quotes"},
        {"expect", "expect needs a text in double quotes"},
        {"scroll-to", "scroll-to needs a text in double quotes or #identifier"},
        {"scroll-to #", "scroll-to #identifier needs one identifier"},
        {"swipe", "swipe needs left, right, up or down"},
        {"swipe sideways", "swipe needs left, right, up or down"},
        {"wait", "wait needs a number"},
        {"wait -1", "wait needs a number"},
        {"wait 1.5s", "wait needs a number"},
        {"wait nan", "wait needs a number"},
        {"wait inf", "wait needs a number"},
        {"wait 3601", "wait needs a number"},
        {"hold", "hold needs #identifier"},
        {"hold #record", "hold needs #identifier"},
        {"hold # 2", "hold needs #identifier"},
        {"hold \"录音\" 2", "hold needs #identifier"},
        {"hold #record 0", "hold needs #identifier"},
        {"hold #record 2s", "hold needs #identifier"},
        {"long-press", "long-press needs #identifier"},
        {"long-press #a b", "long-press needs #identifier"},
        {"long-press \"发送\"", "long-press needs #identifier"},
        {"hold #record 3601", "hold needs #identifier"},
        {"background now", "background takes no argument"},
        {"relaunch fresh", "relaunch takes no argument"},
        {"foreground 1", "foreground takes no argument"},
        {"open-url \"not a url\"", "absolute URL"},
        {"open-url \"relative/path\"", "absolute URL"},
        {"open-link \"relative/${web}\"", "absolute URL"},
        {"notify-open \"[1]\"", "JSON object"},
        {"open-url \"http://h:${web}/\"", "absolute URL"},
        {"shot", "shot needs a NAME"},
        {"shot ../escape", "shot needs a NAME"},
        {"shot a/b", "shot needs a NAME"},
        {"shot .hidden", "shot needs a NAME"},
        {"shot two words", "shot needs a NAME"},
        {"locate", "locate needs a latitude"},
        {"locate 39.9 \"北京市\"", "locate needs a latitude"},
        {"locate 91 116 \"北京市\"", "locate needs a latitude"},
        {"locate 39.9 116.4", "locate needs a text in double quotes"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto step = ScriptParser::parseLine(c.line, 3, &error);
        EXPECT_FALSE(step.has_value()) << c.line;
        // Checking the fragment proves the line failed for the intended reason; a mere refusal
        // could come from an unrelated rule.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " gave: " << error;
    }
}

TEST(ScriptParserTest, ScriptSkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    // Mixes a byte order mark, CRLF and LF endings and a last line without a break. The mark must
    // be dropped before the first line is judged, or its # would not be seen as the start of a
    // comment.
    const std::string text =
        "\xEF\xBB\xBF# a tour\r\n"
        "\r\n"
        "tap #go\r\n"
        "   # indented comment\n"
        "wait 1\n"
        "expect \"done\"";  // no final line break
    auto script = ScriptParser::parse(text);
    // The message is streamed only when the assertion fails, which is exactly when the error holds
    // a value.
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[0].kind, StepKind::TapIdentifier);
    EXPECT_EQ(script.steps[1].line, 5);
    EXPECT_EQ(script.steps[2].line, 6);
    EXPECT_EQ(script.steps[2].argument, "done");
}

TEST(ScriptParserTest, FirstBadLineStopsParsingWithItsNumber) {
    auto script = ScriptParser::parse("wait 1\n\nwait x\nfly\n");
    ASSERT_TRUE(script.error.has_value());
    EXPECT_EQ(script.error->line, 3);
    // The step read before the bad line is kept, so a caller has to look at the error and not take
    // a filled list as success.
    EXPECT_EQ(script.steps.size(), 1u);
}

// Nothing to do is no error: an empty text, blank lines alone and a lone comment all give an empty
// list.
TEST(ScriptParserTest, EmptyScriptHasNoSteps) {
    for (const char* text : {"", "\n\n", "# only a comment\n"}) {
        auto script = ScriptParser::parse(text);
        EXPECT_FALSE(script.error.has_value()) << text;
        EXPECT_TRUE(script.steps.empty()) << text;
    }
}

TEST(ScriptParserTest, QuoteIsTheInverseOfParsing) {
    for (const std::string text : {"plain", "with \"quotes\"", "back\\slash", "line\nbreak"}) {
        std::string error;
        // The result of quote goes straight after the command, so it must bring its own outer
        // quotes. The samples cover the characters that need an escape: a quote, a backslash and a
        // line break, which would otherwise split the command over two script lines.
        auto step = ScriptParser::parseLine("expect " + ScriptParser::quote(text), 1, &error);
        ASSERT_TRUE(step.has_value()) << error;
        EXPECT_EQ(step->argument, text);
    }
}

// The usage is made from the parser's table of commands, and the parser takes
// no command outside it: a line of each command parses, the usage lists each
// one's form, and no command is left out of either.
TEST(ScriptParserTest, TheUsageListsEveryCommandTheParserTakes) {
    // A new command in the parser's table needs a line here too, or the comparison of the two sets
    // fails.
    const char* const lines[] = {R"(tap "a")",          R"(tap-if #a)",          R"(type "a")",
                                 "swipe left",          "drag up",               R"(scroll-to "a")",
                                 "hold #a 2",           "long-press #a",         "wait 1",
                                 R"(wait-gone "a")",    R"(expect "a")",         "shot a",
                                 "background",          "foreground",            "relaunch",
                                 "back",                R"(open-url "x://y")",   R"(open-link "http://a/")",
                                 R"(notify-open "{}")", R"(camera-shows "a")",   R"(locate 1 2 "a,b")"};
    std::set<std::string> parsed;
    for (const char* line : lines) {
        std::string error;
        EXPECT_TRUE(ScriptParser::parseLine(line, 1, &error)) << line << ": " << error;
        const std::string text(line);
        // The command is the text before the first space. For one without an argument, such as
        // back, find gives npos and substr returns the whole line.
        parsed.insert(text.substr(0, text.find(' ')));
    }
    const std::string usage = SimulatorOptions::usage();
    std::set<std::string> listed;
    for (const auto& command : ScriptParser::commands()) {
        listed.insert(command.name);
        // The two leading spaces tie the form to an indented entry of the usage, so a mention
        // after a single space does not count.
        EXPECT_NE(usage.find(std::string("  ") + command.form), std::string::npos) << command.name;
    }
    // Equality checks both directions: a command missing from the lines above and a line whose
    // command the table lacks both fail.
    EXPECT_EQ(parsed, listed);
    std::string error;
    EXPECT_FALSE(ScriptParser::parseLine("press #a", 1, &error));
    // Compared whole, unlike the fragments above, so this fixes the exact wording for an unknown
    // command.
    EXPECT_EQ(error, "unknown command \"press\"");
}
