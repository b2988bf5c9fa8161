/*
 * Runs printf-style formatting on typed arguments and compares the texts that come out. Most tests
 * build a table of finished calls next to the wanted texts and hand it to expectAll, so formatting
 * is over before the first comparison. The rows fix how an argument of one type is shown by a
 * directive meant for another, what a missing argument leaves behind, and which directives are
 * copied as they stand. They share no state, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/StringFormat.h"

namespace {

// Adds nothing to its base, so the tables can show what an object with no text or number of its
// own gives: "<Hero>" for "%@" and 0.000000 for "%f".
class Hero : public NSObject {};

struct Case {
    std::string actual;
    std::string expected;
};

// Uses EXPECT, so one wrong row does not hide the rows after it. Failures share one source line
// here, and the index, counted from 0, tells which row failed.
void expectAll(const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
    }
}

TEST(StringFormat, ObjectDirectiveShowsTextsNumbersValuesAndObjects) {
    const Value text = "Ann";
    const Value number = 12;
    const Value real = 2.5;
    // A null Value shows as "<null>", while an empty Ref and a null char pointer show as "(null)".
    const Value null;
    const Value list = Value::parse(R"([1,"a"])");
    const std::string owned = "owned";
    const Ref<NSObject> none;
    expectAll({
        {format("hi %@!", "Ann"), "hi Ann!"},
        {format("%@", owned), "owned"},
        {format("%@", std::string_view("view")), "view"},
        {format("%@/%@/%@", text, number, real), "Ann/12/2.5"},
        {format("[%@]", null), "[<null>]"},
        {format("%@", list), R"([1,"a"])"},
        {format("%@ %@", 7, 0.5), "7 0.5"},
        {format("%@", 3.0), "3"},
        {format("%@", true), "1"},
        {format("%@", New<Hero>()), "<Hero>"},
        {format("%@", Ref<NSObject>(New<ValueObject>(Value("boxed")))), "boxed"},
        {format("%@", none), "(null)"},
        {format("%@", static_cast<const char*>(nullptr)), "(null)"},
    });
}

// A broken sequence becomes one U+FFFD (EF BF BD), not one for each byte: the cut-off "\xe4\xb8"
// gives a single mark, just as the lone "\xff" does.
TEST(StringFormat, ObjectDirectiveShowsInvalidUtf8InsideListsAndDictionariesAsReplacementCharacters) {
    // Texts from replies are not checked for UTF-8 until they are shown.
    const Value dictionary = {{"name", "A\xff"}};
    const Value list = Value::array({"ok", "\xc3"});
    // Puts broken bytes in a key as well as in a value two levels down, so the repair has to reach
    // both.
    const Value nested = {{"k\xfe", Value::array({Value{{"x", "\xe4\xb8"}}})}};
    expectAll({
        {format("%@", dictionary), "{\"name\":\"A\xef\xbf\xbd\"}"},
        {format("[%@]", list), "[[\"ok\",\"\xef\xbf\xbd\"]]"},
        {format("%@", nested), "{\"k\xef\xbf\xbd\":[{\"x\":\"\xef\xbf\xbd\"}]}"},
        {format("%@", Ref<NSObject>(New<ValueObject>(list))), "[\"ok\",\"\xef\xbf\xbd\"]"},
    });
}

// The argument's own type counts, not only the directive: "%d" prints 9000000000 in full from a
// 64-bit argument, while an int of -1 under "%x" gives eight digits. With "%*d" the first
// argument, 4, is the width and the second the number.
TEST(StringFormat, IntegerDirectivesWithFlagsAndWidths) {
    expectAll({
        {format("%d", 42), "42"},
        {format("%i", -7), "-7"},
        {format("%ld|%lld|%lu|%u", 1L, -2LL, 3UL, 4U), "1|-2|3|4"},
        {format("%02d:%02d", 5, 7), "05:07"},
        {format("%5d|%-5d|%+d", 42, 42, 42), "   42|42   |+42"},
        {format("%x %X %#x %o", 255, 255, 255, 8), "ff FF 0xff 10"},
        {format("%x", -1), "ffffffff"},
        {format("%lx", std::int64_t{-1}), "ffffffffffffffff"},
        {format("%d", std::int64_t{9000000000}), "9000000000"},
        {format("%llu", std::uint64_t{18446744073709551615u}), "18446744073709551615"},
        {format("%hhd %hd %zd %qd", 1, 2, 3, 4), "1 2 3 4"},
        {format("%*d", 4, 7), "   7"},
    });
}

TEST(StringFormat, FloatingDirectives) {
    expectAll({
        {format("%f", 1.5), "1.500000"},
        {format("%.2f", 3.14159), "3.14"},
        {format("%5.1f|", 2.25), "  2.2|"},
        {format("%.0f", 2.5), "2"},
        {format("%g %g", 0.0001, 1e20), "0.0001 1e+20"},
        {format("%e", 1234.5), "1.234500e+03"},
        {format("%.1f%%", 99.44), "99.4%"},
        {format("%.*f", 1, 2.25f), "2.2"},
        {format("%f", 2), "2.000000"},
    });
}

// "%4@" pads a three-byte character with three spaces, because it is one UTF-16 unit. "%c" given a
// text takes its first character.
TEST(StringFormat, TextAndCharacterDirectives) {
    expectAll({
        {format("%s", "plain"), "plain"},
        {format("%-5s|%5s", "ab", "cd"), "ab   |   cd"},
        {format("%.2s", "abcdef"), "ab"},
        {format("%4@|", "\xE4\xB8\xAD"), "   \xE4\xB8\xAD|"},  // width counts UTF-16 units
        {format("%c%c", 'o', 'k'), "ok"},
        {format("%C", 0x4E2D), "\xE4\xB8\xAD"},
        {format("%c", "xyz"), "x"},
    });
}

// "%%" uses up no argument, so in "%%d %d" the 1 goes to the second directive. A position may skip
// arguments or use one twice.
TEST(StringFormat, PercentAndPositionalArguments) {
    expectAll({
        {format("100%%"), "100%"},
        {format("%%d %d", 1), "%d 1"},
        {format("%2$@ %1$@", "a", "b"), "b a"},
        {format("%1$d-%1$d", 9), "9-9"},
        {format("%2$.1f", 0, 1.25), "1.2"},
    });
}

TEST(StringFormat, MissingArgumentsAreEmptyAndExtrasIgnored) {
    expectAll({
        {format("a%@b%dc"), "abc"},
        {format("%@ and %@", "one"), "one and "},
        {format("%3$@", "x"), ""},
        {format("%d", 1, 2, 3), "1"},
        {stringWithFormat("x=%d", {}), "x="},
    });
}

// Texts are read by their leading number, "12abc" as 12, and a text without one counts as 0. Reals
// lose their fraction under "%d", so 3.9 gives 3.
TEST(StringFormat, WrongTypesConvertSensibly) {
    const Value numberText = "12abc";
    expectAll({
        {format("%d", "12abc"), "12"},
        {format("%d", "abc"), "0"},
        {format("%d", numberText), "12"},
        {format("%.1f", "2.25"), "2.2"},
        {format("%d", 3.9), "3"},
        {format("%d", true), "1"},
        {format("%s", 42), "42"},
        {format("%d", Value()), "0"},
        {format("%f", New<Hero>()), "0.000000"},
    });
}

// A copied directive uses up no argument, so the 1 still reaches the "%d" after "%y" or "%n". For
// the huge width only the size of the result is bounded, and the row turns that into "ok" or
// "huge".
TEST(StringFormat, BrokenDirectivesAreCopiedNotInterpreted) {
    expectAll({
        {format("50%"), "50%"},
        {format("%y%d", 1), "%y1"},
        {format("%n%d", 1), "%n1"},
        {format("%99999999999d", 1).size() <= 4096 ? "ok" : "huge", "ok"},
    });
}

// The values are set by hand and the call passes Right first, so "2/1" shows the numbers and not
// the order of declaration.
enum class Side { Left = 1, Right = 2 };

TEST(StringFormat, EnumsFormatAsTheirNumbers) {
    EXPECT_EQ(format("%d/%@", Side::Right, Side::Left), "2/1");
}

}  // namespace
