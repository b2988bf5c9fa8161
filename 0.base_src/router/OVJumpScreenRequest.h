#pragma once
// What the jump router asks a screen builder for: the class of the screen and
// what that screen is opened with.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundation/WholeNumber.h"

#include "core/NSObject.h"

struct OVJumpScreenRequest {
    // The screen's class name ("OVChatMainVC").
    std::string screen;
    // Texts the screen is opened with, by the name of its property ("tid",
    // "uid", "betId", "title", "informationCode", "urlStr", "htmlStr", "id_").
    std::map<std::string, std::string> texts;
    // A model the screen is opened with: a hero or item row model, the
    // league dictionary (a ValueObject) of a professional match, or a
    // thread list's item.
    Ref<NSObject> model;
    // The scanner's result handler (the scan screen only).
    std::function<void(const std::string& scannedText)> scanCallback;
    // The follow list as the @-picker: a tap hands the user back (and the
    // list closes) instead of opening that user's home.
    std::function<void(std::int64_t uid, const std::string& nickname)> pickUserCallback;

    std::string text(const std::string& name) const {
        const auto it = texts.find(name);
        return it == texts.end() ? std::string() : it->second;
    }
    // A text that is an id or a kind: read whole, so that a link's "12abc"
    // opens nothing of 12; that and a missing text are 0, which every screen
    // takes as none given.
    std::int64_t integer(const std::string& name) const {
        return str::wholeNumber<std::int64_t>(text(name)).value_or(0);
    }
};
