#pragma once
// HTTP header fields in the order they were added. Names compare without
// regard to case; a name may appear more than once (Set-Cookie in replies).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class HTTPHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HTTPHeaders() = default;
    HTTPHeaders(std::initializer_list<Field> fields);

    // Replaces every field of that name (keeping the first one's place).
    void set(std::string_view name, std::string value);
    // Adds a field, keeping earlier ones of the same name.
    void add(std::string name, std::string value);
    void remove(std::string_view name);

    bool has(std::string_view name) const;
    // The first value of the name.
    std::optional<std::string> value(std::string_view name) const;
    std::vector<std::string> values(std::string_view name) const;

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }

    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};
