// Post text from the server through every variant of the rich-text pipeline:
// any bytes give a text (or none for a missing delete icon), never a crash,
// and no anchor with another scheme than the allowed ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forum/OVPostHelper.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool detail : {false, true}) {
        auto html = OVPostHelper::htmlWithContent(text, detail, true, std::nullopt);
        if (html && html->find("href=\"javascript") != std::string::npos) std::abort();
        auto rendered = OVPostHelper::dtAttributedStringWithContent(text, 14, UIColor::blackColor(), detail);
        if (rendered) {
            rendered->enumerateAttributes(NSRange{0, rendered->length()}, [](const NSTextAttributes& a, NSRange, bool&) {
                if (a.link && !OVPostHelper::isAllowedLink(*a.link)) std::abort();
            });
        }
    }
    OVPostHelper::dtAttributedStringWithContent(text, 14, UIColor::blackColor(), false, std::string("follow"));
    OVPostHelper::postTimeStringWithDateString(text);
    OVPostHelper::birthdayTimeWithTimeStr(text);
    return 0;
}
