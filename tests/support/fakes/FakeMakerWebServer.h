#pragma once
// A loopback fake of the maker's web host: it checks the signature headers of
// each page request ("Host", "X-KEL-Session", "X-KEL-Date" in RFC 1123 GMT,
// the cookie, and "Authorization" = "KELV1 <key id>;<hex HMAC-SHA256 of the
// canonical text>" under its secret) and serves the member centre and a page
// whose script uses the page bridge. Pages say whether their request was
// signed; the session id itself is never shown.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/servers/HttpTestServer.h"

namespace testsupport {

struct MakerWebCheck {
    std::string path;
    bool hasSignatureHeaders = false;  // X-KEL-Session, X-KEL-Date and Authorization all present
    bool signatureOk = false;
    bool dateOk = false;  // RFC 1123 with "GMT"
    std::string session;
    std::string cookie;     // the Cookie header
    std::string kelCookie;  // X-KEL-Cookie
    std::string host;       // the Host header
    std::string canonicalText;
};

class FakeMakerWebServer {
public:
    FakeMakerWebServer(std::string keyId, std::string secret, int port = 0);

    HttpTestServer& http() { return http_; }
    std::string url(const std::string& pathAndQuery) const { return http_.url(pathAndQuery); }
    void setRecording(bool recording);
    // A PNG the member centre shows as its banner ("/member/banner.png"); none: no banner.
    void setBannerPicture(std::string png);
    // Turns on "/position?position=BLOB": the page says "位置验证通过" when the
    // blob (URL-safe Base64 of a JSON object of "latitude", "longitude",
    // "sid", "sign") is signed with this salt and names a session the check
    // knows, else "位置验证失败".
    void setPositionCheck(std::string salt, std::function<bool(const std::string& sid)> knownSession);
    // Whether a position blob passes the check of this salt (the session not asked).
    static bool positionBlobSigned(const std::string& blob, const std::string& salt, std::string* sid = nullptr);

    // Another page of the host: "%STATE%" in it says whether the request was
    // signed, as on the member pages.
    void addPage(const std::string& path, std::string html);

    std::vector<MakerWebCheck> checks() const;
    std::optional<MakerWebCheck> lastCheck() const;

    // The canonical text of a request as the server rebuilds it.
    static std::string canonicalText(const RecordedRequest& request);
    static bool isRfc1123Date(const std::string& text);

private:
    MakerWebCheck check(const RecordedRequest& request) const;
    void record(const MakerWebCheck& check);

    std::string keyId_;
    std::string secret_;
    mutable std::mutex mutex_;
    std::vector<MakerWebCheck> checks_;
    bool recording_ = true;
    std::string bannerPicture_;
    std::string positionSalt_;
    std::function<bool(const std::string&)> positionSession_;
    // Last, so it is stopped first: a request served during teardown still finds the record.
    HttpTestServer http_;
};

}  // namespace testsupport
