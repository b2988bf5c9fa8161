#pragma once
// Text editing shared by the text inputs: UTF-16 range replacement and the
// range a backspace removes.
#include <string>
#include <string_view>

#include "foundation/NSRange.h"

namespace text_editing {
// `text` with the UTF-16 range replaced (the range is clamped to the text).
std::string replace(std::string_view text, NSRange range, std::string_view replacement);
// The range limited to the text's UTF-16 length.
NSRange clampRange(std::string_view text, NSRange range);
// The range one backspace removes before `cursor`: the selection when it is
// not empty, else the code point before the cursor (two units for a
// surrogate pair). Length 0 when there is nothing to remove.
NSRange backspaceRange(std::string_view text, NSRange selection);
// One bullet per code point, as secure entry shows the text.
std::string bullets(std::string_view text);
}  // namespace text_editing
