#pragma once
// Reads a simulator script: one step per line, blank lines and lines whose
// first non-blank character is '#' ignored. The commands are those of
// ScriptParser::commands(), which the usage lists.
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

// A command a script line starts with: how a line of it is written and what
// it does, as the usage lists it.
struct ScriptCommand {
    const char* name;
    const char* form;
    const char* meaning;
};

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
    // Every command a line may start with; parseLine refuses any other, so
    // the usage made from this table lists all it knows.
    static const std::vector<ScriptCommand>& commands();
    // The usage's lines of script steps, a line or two per command.
    static std::string stepsUsage();
    // A shot's NAME: letters, digits, '-', '_' and '.', not starting with '.'
    // and at most 100 long, so that NAME.png is a file inside the out folder.
    static bool isShotName(std::string_view name);
};

}  // namespace simulator
