/*
 * Turns a URL, a method and a parameter map into one HTTP exchange and reports its course to a
 * weakly held delegate. connect() picks the query, form or multipart encoding, then queues an
 * operation whose callbacks hold the request weakly too. When the operation ends, finished() drops
 * stale results and passes the reply on to handleResponseData(), which decodes it, or the error to
 * failWithError(). A generation number, raised by connect() and by an effective cancel(), ties
 * callbacks to the send that created them. The parameters live in a sorted map, so pairs and parts
 * go out in key order.
 */
#include "OpenApi/VelmorRequest.h"

#include <vector>

#include "Common/Tools/OAURLEncodingAdditions.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "network/http/AnyReplySerializer.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/NSURLRequest.h"
#include "network/http/TextEncoding.h"
#include "storage/NSError.h"
#include "uikit/UIImage.h"

namespace {

// Bytes and pictures need a multipart body. Text and plain NSObject values do not count, and the
// latter are skipped by each of the encoders.
bool isUploadValue(const VelmorParamValue& value) {
    return std::holds_alternative<Bytes>(value) || std::holds_alternative<Ref<UIImage>>(value);
}

const std::string* textValue(const VelmorParamValue& value) { return std::get_if<std::string>(&value); }

void appendText(Bytes& body, std::string_view text) { body.insert(body.end(), text.begin(), text.end()); }

// A data part says what it holds: a picture by its signature, anything else octet-stream.
std::string velmorPartContentType(const Bytes& data) {
    // The size is compared first, so data shorter than the signature, empty data included, is
    // never read past its end.
    auto startsWith = [&](std::initializer_list<std::uint8_t> magic) {
        return data.size() >= magic.size() && std::equal(magic.begin(), magic.end(), data.begin());
    };
    if (startsWith({0xFF, 0xD8, 0xFF})) return "image/jpeg";
    if (startsWith({0x89, 'P', 'N', 'G'})) return "image/png";
    if (startsWith({'G', 'I', 'F', '8'})) return "image/gif";
    return "application/octet-stream";
}

// Reply text: UTF-8, else GB 18030.
std::optional<std::string> velmorReplyText(const Bytes& data) {
    const std::string_view raw(reinterpret_cast<const char*>(data.data()), data.size());
    // UTF-8 has to be tried first: many valid UTF-8 sequences also decode as GB 18030, but into
    // the wrong characters.
    if (str::isValidUtf8(raw)) return std::string(raw);
    return textencoding::toUtf8(raw, "GB18030");
}

}  // namespace

Ref<VelmorRequest> VelmorRequest::getRequestWithParams(const VelmorParams& params, const std::string& httpMethod,
                                                       Weak<VelmorRequestDelegate> delegate, const std::string& url) {
    auto request = New<VelmorRequest>();
    request->delegate_ = std::move(delegate);
    request->url_ = url;
    request->httpMethod_ = httpMethod;
    for (const auto& [key, value] : params) request->params_[key] = value;
    return request;
}

std::string VelmorRequest::serializeURL(const std::string& url, const VelmorParams& params,
                                        const std::string& httpMethod) {
    // A URL that already has a query is extended: "page?x=1" with a=2 becomes "page?x=1&a=2",
    // while "page" becomes "page?a=2".
    const char separator = url.find('?') == std::string::npos ? '?' : '&';
    std::vector<std::string> pairs;
    for (const auto& [key, value] : params) {
        if (isUploadValue(value)) {
            // An upload value is left out whatever the method is; only GET logs it, since
            // connect() uses this function for GET alone.
            if (httpMethod == "GET") Log::info("VelmorRequest", "can not use GET to upload a file");
            continue;
        }
        if (const auto* text = textValue(value)) pairs.push_back(key + "=" + OAURLEncodingAdditions::URLEncodedString(*text));
    }
    return url + separator + str::join(pairs, "&");
}

void VelmorRequest::connect() {
    // The delegate is told before any field is read, so changes it makes here to the URL, method,
    // parameters or headers still go into this send.
    if (auto delegate = delegate_.lock()) delegate->requestLoading(*this);
    const bool get = httpMethod_ == "GET";
    NSURLRequest request(get ? serializeURL(url_, params_, httpMethod_) : url_, httpMethod_);
    request.setTimeoutInterval(kTimeout);
    request.setHTTPShouldHandleCookies(false);
    request.setValue(kUserAgent, "User-Agent");
    // A missing key and a value that is not text both read as an empty string.
    auto param = [&](const char* key) -> std::string {
        auto it = params_.find(key);
        const std::string* text = it == params_.end() ? nullptr : textValue(it->second);
        return text ? *text : std::string();
    };
    const std::string skey = param("skey");
    const std::string uin = param("uin");
    // The cookie is written only when both values are present: uin "1" and skey "k" give
    // "_uin=1;_oskey=k;uin=1;skey=k;". Both also stay in params_, so they travel in the query or
    // body as well.
    if (!skey.empty() && !uin.empty()) {
        request.setValue("_uin=" + uin + ";_oskey=" + skey + ";uin=" + uin + ";skey=" + skey + ";", "Cookie");
    }
    // The caller's headers come after the defaults above, and the Content-Type of a POST comes
    // after them, because it must match the body built here.
    for (const auto& [field, value] : httpHeaders_) request.setValue(value, field);
    if (httpMethod_ == "POST") {
        bool upload = false;
        // One upload value is enough to send the whole parameter set as multipart.
        for (const auto& [key, value] : params_) upload = upload || isUploadValue(value);
        if (upload) {
            request.setValue(std::string("multipart/form-data; boundary=") + kBoundary, "Content-Type");
            request.setHTTPBody(generatePostBody());
        } else {
            request.setValue("application/x-www-form-urlencoded", "Content-Type");
            request.setHTTPBody(generateOtherPostBody());
        }
    }

    auto operation = New<HTTPRequestOperation>(request);
    // Every status and type is decoded here: the server's errors travel in the body.
    operation->setResponseSerializer(AnyReplySerializer::make());
    // Raised before the old operation is cancelled below, so anything that one still reports
    // carries an outdated number and is ignored. After two connects, callbacks holding 1 no longer
    // match generation 2.
    const std::uint64_t generation = ++generation_;
    sentSoFar_ = 0;
    const Weak<VelmorRequest> weak = weakSelf<VelmorRequest>();
    operation->setUploadProgressBlock([weak, generation](std::int64_t done, std::int64_t total) {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        // The operation reports running totals, while the delegate also gets the increment: totals
        // of 100 and then 250 give steps of 100 and 150.
        const std::int64_t step = done - self->sentSoFar_;
        self->sentSoFar_ = done;
        if (auto delegate = self->delegate_.lock()) delegate->requestDidSendBodyData(*self, step, done, total);
    });
    operation->setCompletionBlockWithSuccess(
        [weak, generation](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
            if (auto self = weak.lock()) self->finished(op, generation, nullptr);
        },
        [weak, generation](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& error) {
            if (auto self = weak.lock()) self->finished(op, generation, error);
        });
    if (connection_) connection_->cancel();
    connection_ = operation;
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
}

void VelmorRequest::finished(const Ref<HTTPRequestOperation>& operation, std::uint64_t generation,
                             const Ref<NSError>& error) {
    // Lets through only the current operation of the current send. Clearing connection_ next means
    // a second completion of the same operation would be dropped as well.
    if (generation != generation_ || operation != connection_) return;
    connection_ = nullptr;
    // The response is announced before the outcome, even when an error follows, provided there was
    // a response at all.
    if (auto response = operation->response()) {
        if (auto delegate = delegate_.lock()) delegate->requestDidReceiveResponse(*this, *response);
    }
    if (error) {
        failWithError(error);
        return;
    }
    handleResponseData(operation->responseData());
}

void VelmorRequest::cancel() {
    if (!connection_) return;
    // Makes the callbacks already handed to the operation stale before it is told to stop. With
    // nothing running, the early return leaves generation and delegate as they are.
    ++generation_;
    connection_->cancel();
    // Nothing runs any more, so nothing is loading.
    connection_ = nullptr;
    // A later connect() reports to nobody until setDelegate() is called again.
    delegate_.reset();
}

// Builds the multipart body with text fields first and uploads last. The opening boundary is
// written up front, so each part after the first starts with a line break and its own boundary;
// `first` is shared by both loops for that reason. A lone field a=1 gives the opening boundary,
// its header, a blank line, "1" and the closing boundary.
Bytes VelmorRequest::generatePostBody() const {
    Bytes body;
    const std::string boundary = kBoundary;
    appendText(body, "--" + boundary + "\r\n");
    bool first = true;
    std::string fileName;
    // Uploads wait until the loop is done because their header needs the file name, and a key such
    // as "data" sorts before "filename". The pointers stay valid since params_ is not changed
    // meanwhile.
    std::vector<std::pair<std::string, const VelmorParamValue*>> uploads;
    for (const auto& [key, value] : params_) {
        if (isUploadValue(value)) {
            uploads.emplace_back(key, &value);
            continue;
        }
        const std::string* text = textValue(value);
        if (!text) continue;
        // This key names the uploads and is not sent as a field of its own; all uploads share the
        // one name.
        if (key == "filename") {
            fileName = *text;
            continue;
        }
        if (!first) appendText(body, "\r\n--" + boundary + "\r\n");
        first = false;
        appendText(body, "Content-Disposition: form-data; name=\"" + key + "\"\r\n\r\n");
        appendText(body, *text);
    }
    if (fileName.empty()) fileName = "picture";
    for (const auto& [key, value] : uploads) {
        Bytes data;
        if (const auto* image = std::get_if<Ref<UIImage>>(value)) {
            // Pictures are re-encoded as JPEG at quality 0.4. A null picture still produces a
            // part, with no content and the octet-stream type.
            data = *image ? UIImageJPEGRepresentation(*image, 0.4) : Bytes();
        } else {
            data = std::get<Bytes>(*value);
        }
        if (!first) appendText(body, "\r\n--" + boundary + "\r\n");
        first = false;
        appendText(body, "Content-Disposition: form-data; name=\"" + key + "\"; filename=\"" + fileName + "\"\r\n");
        appendText(body, "Content-Type: " + velmorPartContentType(data) + "\r\n\r\n");
        body.insert(body.end(), data.begin(), data.end());
    }
    appendText(body, "\r\n--" + boundary + "--\r\n");
    return body;
}

// Joins the text parameters as a form body, such as "a=1&b=2"; values are URL-encoded and anything
// that is not text is left out.
Bytes VelmorRequest::generateOtherPostBody() const {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : params_) {
        if (const auto* text = textValue(value)) pairs.push_back(key + "=" + OAURLEncodingAdditions::URLEncodedString(*text));
    }
    const std::string joined = str::join(pairs, "&");
    return Bytes(joined.begin(), joined.end());
}

// Callers should look at `error` first, as an empty Value can come with or without one. It may be
// null when the caller does not want the details, and is otherwise cleared at the start so that an
// old error cannot survive.
Value VelmorRequest::parseJsonResponse(const Bytes& data, Ref<NSError>* error) {
    if (error) *error = nullptr;
    const auto text = velmorReplyText(data);
    // These two replies are matched as the whole text, so "true" followed by a line break goes on
    // to the JSON reader instead.
    if (text && *text == "true") return Value{{"result", "true"}};
    if (text && *text == "false") {
        if (error) {
            *error = NSError::make(kErrorDomain, kErrorReplyCode, "This operation can not be completed",
                                   Value{{"error_msg", "This operation can not be completed"}});
        }
        return Value();
    }
    auto read = JsonReader::parse(text ? *text : std::string());
    // Text that is no JSON object or array gives an empty Value and sets no error, so
    // handleResponseData() reports it through requestDidLoad.
    if (!read || !(read->is_object() || read->is_array())) return Value();
    Value parsed = std::move(*read);
    // The error keys below belong to objects; an array is returned as it is.
    if (parsed.is_array()) return parsed;
    auto failed = [&](long code) {
        if (error) *error = NSError::make(kErrorDomain, code, "server error reply", parsed);
    };
    // Checked before "error_code", so a reply with both keys gets the general code 10000. The
    // error carries the whole parsed object.
    if (parsed.contains("error")) {
        failed(kErrorReplyCode);
        return Value();
    }
    if (parsed.contains("error_code")) {
        // An integer is taken directly and a text is converted: 12 and "12" both give 12, while
        // "abc" or 12.5 leaves 10000.
        const Value& code = parsed["error_code"];
        long number = kErrorReplyCode;
        if (code.is_number_integer()) {
            number = static_cast<long>(code.get<std::int64_t>());
        } else if (code.is_string()) {
            // A text that is no whole number keeps the general reply code.
            number = str::wholeNumber<long>(code.get_ref<const std::string&>()).value_or(kErrorReplyCode);
        }
        failed(number);
        return Value();
    }
    // Unlike the cases above, this one sets the error and still returns the parsed object.
    if (parsed.contains("error_msg") || parsed.contains("error_reason")) failed(kErrorReplyCode);
    return parsed;
}

void VelmorRequest::handleResponseData(const Bytes& data) {
    // The strong reference keeps the delegate alive across all the calls below.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // The raw bytes are delivered first and without conditions. Decoding follows only if the
    // delegate wants it, and then ends in either requestDidFailWithError or requestDidLoad, not
    // both.
    delegate->requestDidLoadRawResponse(*this, data);
    if (!delegate->wantsDecodedReply()) return;
    Ref<NSError> error;
    const Value result = parseJsonResponse(data, &error);
    if (error) {
        delegate->requestDidFailWithError(*this, error);
        return;
    }
    delegate->requestDidLoad(*this, result, data);
}

void VelmorRequest::failWithError(const Ref<NSError>& error) {
    if (auto delegate = delegate_.lock()) delegate->requestDidFailWithError(*this, error);
}
