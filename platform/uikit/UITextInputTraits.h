/*
 * Plain settings that a text input holds by value and hands out by reference, so a change made
 * through that reference lands directly in the input.
 */
#pragma once
// What a text input tells the keyboard: keyboard and return key kinds,
// capitalisation, correction and secure entry.
enum class UIKeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad,
    Twitter,
    WebSearch,
};

enum class UIReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall, Continue };

enum class UITextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class UITextAutocorrectionType { Default, No, Yes };
enum class UIKeyboardAppearance { Default, Dark, Light };

// A fresh set asks for the default keyboard and return key, capitalises sentences and shows the
// text openly. Writing a field runs no code here, so an input that must react to a change needs
// its own setter.
struct UITextInputTraits {
    UIKeyboardType keyboardType = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType = UIReturnKeyType::Default;
    UITextAutocapitalizationType autocapitalizationType = UITextAutocapitalizationType::Sentences;
    UITextAutocorrectionType autocorrectionType = UITextAutocorrectionType::Default;
    UIKeyboardAppearance keyboardAppearance = UIKeyboardAppearance::Default;
    bool enablesReturnKeyAutomatically = false;
    bool secureTextEntry = false;
};
