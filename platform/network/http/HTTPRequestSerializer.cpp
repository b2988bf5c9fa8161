/*
 * Turns a verb, a URL text and a parameter tree into a finished request. Both public builders
 * start from baseRequest, which checks the URL and copies in the time-out and default headers; the
 * parameters then go into the query, into the body through the virtual encodeParametersInBody, or
 * into a multipart form. All three forms written here share flatten, which reduces the tree to
 * field and value pairs. One non-recursive mutex guards the headers, the time-out and the set of
 * URI methods, so code that holds it must not call one of the locking accessors.
 */
#include "network/http/HTTPRequestSerializer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "network/http/NSURLError.h"

namespace {

using Pair = std::pair<std::string, std::optional<std::string>>;  // field, value (none for null)

// Walks the tree depth first and carries the bracketed key down. {"a": {"b": 1, "c": [2, 3]}}
// yields a[b]=1, a[c][]=2 and a[c][]=3, with list elements in their given order. An empty
// dictionary or list adds no pair, so its key disappears from the output.
void flatten(const std::string& key, const Value& value, std::vector<Pair>& out) {
    if (value.is_object()) {
        std::vector<std::string> keys;
        for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
        // Sorting each level makes equal parameters give the same text, whatever order the
        // dictionary iterates in.
        std::sort(keys.begin(), keys.end());
        // An empty key marks the top level, where names stand without brackets.
        for (const auto& k : keys) flatten(key.empty() ? k : key + "[" + k + "]", value.at(k), out);
    } else if (value.is_array()) {
        for (const auto& element : value) flatten(key + "[]", element, out);
    } else if (value.is_null()) {
        // Null keeps its key but has no value: the query writes the bare key, a multipart form
        // writes an empty field.
        out.emplace_back(key, std::nullopt);
    } else {
        out.emplace_back(key, stringValue(&value));
    }
}

// RFC 3986 query characters without the delimiters, so that '&', '=', '+'
// and the like inside keys and values are always escaped.
std::string escape(std::string_view text) { return str::percentEncode(text, "/?"); }

}  // namespace

HTTPRequestSerializer::HTTPRequestSerializer() = default;

Ref<HTTPRequestSerializer> HTTPRequestSerializer::serializer() { return New<HTTPRequestSerializer>(); }

void HTTPRequestSerializer::setValue(std::optional<std::string> value, std::string_view field) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (value) {
        headers_.set(field, std::move(*value));
    } else {
        headers_.remove(field);
    }
}

std::optional<std::string> HTTPRequestSerializer::valueForHTTPHeaderField(std::string_view field) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return headers_.value(field);
}

// Returns a copy, so the caller can read it without the lock while other threads change the
// defaults.
HTTPHeaders HTTPRequestSerializer::HTTPRequestHeaders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return headers_;
}

double HTTPRequestSerializer::timeoutInterval() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return timeout_;
}

void HTTPRequestSerializer::setTimeoutInterval(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    timeout_ = seconds;
}

std::set<std::string> HTTPRequestSerializer::HTTPMethodsEncodingParametersInURI() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return uriMethods_;
}

void HTTPRequestSerializer::setHTTPMethodsEncodingParametersInURI(std::set<std::string> methods) {
    std::lock_guard<std::mutex> lock(mutex_);
    uriMethods_ = std::move(methods);
}

// Field and value are escaped separately before '=' and '&' are added, so the delimiters stay
// distinct from the data. {"b": null, "a": 1} gives "a=1&b".
std::string HTTPRequestSerializer::queryString(const Value& parameters) {
    std::vector<Pair> pairs;
    if (parameters.is_object()) flatten("", parameters, pairs);
    std::string query;
    for (const auto& [field, value] : pairs) {
        if (!query.empty()) query += '&';
        query += escape(field);
        if (value) query += "=" + escape(*value);
    }
    return query;
}

std::optional<NSURLRequest> HTTPRequestSerializer::baseRequest(const std::string& method, const std::string& URLString,
                                                               Ref<NSError>* error) const {
    const auto url = NSURL::URLWithString(URLString);
    // The scheme is lowercased for the comparison only; the request keeps the URL text as it was
    // given.
    const std::string scheme = url ? str::lowercase(url->scheme()) : "";
    if (!url || (scheme != "http" && scheme != "https") || url->host().empty()) {
        NSError::report(error, makeURLError(NSURLErrorBadURL, "bad URL", URLString));
        return std::nullopt;
    }
    NSURLRequest request(URLString, method);
    // Held until return, so the time-out and headers come from one consistent state. It is
    // released before requestWithMethod asks for the URI methods, which locks again.
    std::lock_guard<std::mutex> lock(mutex_);
    request.setTimeoutInterval(timeout_);
    for (const auto& [name, value] : headers_.fields()) request.setValue(value, name);
    return request;
}

std::optional<NSURLRequest> HTTPRequestSerializer::requestWithMethod(const std::string& method,
                                                                     const std::string& URLString,
                                                                     const Value& parameters,
                                                                     Ref<NSError>* error) const {
    auto request = baseRequest(method, URLString, error);
    if (!request) return std::nullopt;
    // An exact match on the verb as the request reports it decides between query and body.
    if (HTTPMethodsEncodingParametersInURI().count(request->HTTPMethod())) {
        if (parameters.is_null()) return request;
        if (!parameters.is_object()) {
            NSError::report(error, NSError::make(HTTPRequestSerializationErrorDomain, NSURLErrorBadURL,
                                                 "query parameters must be a dictionary"));
            return std::nullopt;
        }
        const std::string query = queryString(parameters);
        // An empty dictionary leaves the URL untouched, without a dangling '?'.
        if (query.empty()) return request;
        std::string url = request->URLString();
        const auto hash = url.find('#');
        const std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
        url = url.substr(0, hash);
        url += (url.find('?') == std::string::npos ? "?" : "&") + query + fragment;
        request->setURLString(url);
        return request;
    }
    if (!encodeParametersInBody(*request, parameters, error)) return std::nullopt;
    return request;
}

// Null leaves the request without a body or an added Content-Type, while an empty dictionary sets
// both, the body being empty. A false return makes requestWithMethod drop the request.
bool HTTPRequestSerializer::encodeParametersInBody(NSURLRequest& request, const Value& parameters,
                                                   Ref<NSError>* error) const {
    if (parameters.is_null()) return true;
    if (!parameters.is_object()) {
        NSError::report(error, NSError::make(HTTPRequestSerializationErrorDomain, NSURLErrorBadURL,
                                             "form parameters must be a dictionary"));
        return false;
    }
    // baseRequest has already copied the default headers, so a Content-Type configured there wins
    // over this one.
    if (!request.valueForHTTPHeaderField("Content-Type")) {
        request.setValue("application/x-www-form-urlencoded", "Content-Type");
    }
    request.setHTTPBody(toBytes(queryString(parameters)));
    return true;
}

std::optional<NSURLRequest> HTTPRequestSerializer::multipartFormRequestWithMethod(
    const std::string& method, const std::string& URLString, const Value& parameters, const MultipartBodyBlock& body,
    Ref<NSError>* error) const {
    auto request = baseRequest(method, URLString, error);
    if (!request) return std::nullopt;
    MultipartFormData form;
    std::vector<Pair> pairs;
    if (parameters.is_object()) flatten("", parameters, pairs);
    // Parameters become the first parts, ahead of those the block appends. A part has no form for
    // a bare key, so null is sent as empty text.
    for (const auto& [field, value] : pairs) form.appendPartWithFormData(value.value_or(""), field);
    if (body) body(form);
    // Set without looking for an existing value, unlike in the form body: the receiver needs this
    // form's boundary to split the body.
    request->setValue(form.contentType(), "Content-Type");
    request->setHTTPBody(form.body());
    return request;
}
