#pragma once
// Reads a simulator script: one step per line, blank lines and lines whose
// first non-blank character is '#' ignored.
//
//   tap "text"        tap #identifier     type "text"
//   swipe left|right|up|down              wait SECONDS
//   background        foreground          open-url "url"    open-link "url"
//   expect "text"     shot NAME           back
//   scroll-to "text"  scroll-to #identifier
//   hold #identifier SECONDS
//
// Texts are in double quotes; \" and \\ stand for a quote and a backslash,
// \n for a line break. A shot name is letters, digits, '-', '_' and '.', so
// that it always names a file inside the output folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/ScriptStep.h"

namespace simulator {

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    // Set when a line is not a valid step; `steps` then holds the lines before it.
    std::optional<ScriptError> error;
};

class ScriptParser {
public:
    static ParsedScript parse(std::string_view text);
    // One line; nullopt with `error` filled for an invalid step, nullopt with
    // an empty `error` for a blank or comment line.
    static std::optional<ScriptStep> parseLine(std::string_view line, int lineNumber, std::string* error);
    // A text written as a script argument: in double quotes, escaped.
    static std::string quote(const std::string& text);
};

}  // namespace simulator
