/*
 * Keeps one keyboard language for the whole process, starting at the default; the getter and
 * setter both take the mutex, and the getter returns its own copy.
 */
#include "uikit/UITextInputMode.h"

#include <mutex>

namespace {
std::mutex uiTextInputModeMutex;
std::string& uiTextInputModeLanguage() {
    static std::string language = UITextInputMode::kDefaultLanguage;
    return language;
}
}  // namespace

std::string UITextInputMode::currentPrimaryLanguage() {
    std::lock_guard<std::mutex> lock(uiTextInputModeMutex);
    return uiTextInputModeLanguage();
}

void UITextInputMode::setCurrentPrimaryLanguage(const std::string& language) {
    std::lock_guard<std::mutex> lock(uiTextInputModeMutex);
    uiTextInputModeLanguage() = language;
}
