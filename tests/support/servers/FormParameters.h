#pragma once
// The parameters of a request as a stand-in reads them: query and form-body
// pairs ("a=1&b=2", percent-decoded, a later pair replacing an earlier one of
// the same name) and the text parts of a multipart body. Read one pair at a
// time and given up at the first pair past kMaxCount or past kMaxBytes of
// names and values in all: a body of millions of tiny pairs costs no more
// than the bound, never the whole body split at once.
//
//     testsupport::FormParameters params;
//     if (!params.addPairs(request.query) || !params.addPairs(request.body)) return refuse413();
//     const std::string id = params.value("client_id");
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace testsupport {

class FormParameters {
public:
    // Far above what any client of the stand-ins sends (a few dozen pairs, a
    // usage report's record of a few kilobytes).
    static constexpr std::size_t kMaxCount = 256;
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // False, with what was read before kept, once a bound is passed; every
    // later call is false too.
    bool addPairs(std::string_view text);
    bool add(std::string name, std::string value);

    bool withinBounds() const { return within_; }
    // Pairs read so far, repeated names included.
    std::size_t count() const { return count_; }
    const std::map<std::string, std::string>& values() const { return values_; }
    // "" when absent.
    std::string value(const std::string& name) const;

private:
    std::map<std::string, std::string> values_;
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
    bool within_ = true;
};

}  // namespace testsupport
