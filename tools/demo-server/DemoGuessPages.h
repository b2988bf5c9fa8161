#pragma once
// The match guessing's web pages on the maker's web host: the rules
// ("/m/app/act/2016/jcgz/"), the soul-coin introduction ("/money/intro") and
// the soul-coin store ("/money/store.html") with invented products.
namespace testsupport {
class FakeMakerWebServer;
}

class DemoGuessPages {
public:
    static constexpr const char* kRulesPath = "/m/app/act/2016/jcgz/";
    static constexpr const char* kIntroPath = "/money/intro";
    static constexpr const char* kStorePath = "/money/store.html";

    static void install(testsupport::FakeMakerWebServer& web);
};
