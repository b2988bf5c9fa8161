#pragma once
// Error domains and codes of the HTTP layer. Transport failures use the
// platform's URL error domain and codes; replies that the serialisers reject
// use the response-serialisation domain.
#include <string>

#include "storage/NSError.h"

inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* HTTPResponseSerializationErrorDomain = "HTTPResponseSerializationErrorDomain";
inline constexpr const char* HTTPRequestSerializationErrorDomain = "HTTPRequestSerializationErrorDomain";

enum NSURLErrorCode : long {
    NSURLErrorUnknown = -1,
    NSURLErrorCancelled = -999,
    NSURLErrorBadURL = -1000,
    NSURLErrorTimedOut = -1001,
    NSURLErrorUnsupportedURL = -1002,
    NSURLErrorCannotFindHost = -1003,
    NSURLErrorCannotConnectToHost = -1004,
    NSURLErrorNetworkConnectionLost = -1005,
    NSURLErrorHTTPTooManyRedirects = -1007,
    NSURLErrorNotConnectedToInternet = -1009,
    NSURLErrorBadServerResponse = -1011,
    NSURLErrorZeroByteResource = -1014,
    NSURLErrorCannotDecodeRawData = -1015,
    NSURLErrorCannotDecodeContentData = -1016,
    NSURLErrorCannotParseResponse = -1017,
    NSURLErrorAppTransportSecurityRequiresSecureConnection = -1022,
    NSURLErrorFileDoesNotExist = -1100,
    NSURLErrorNoPermissionsToReadFile = -1102,
    NSURLErrorDataLengthExceedsMaximum = -1103,
    NSURLErrorSecureConnectionFailed = -1200,
    NSURLErrorServerCertificateUntrusted = -1202,
};

// Codes of the reply parsers (the platform's JSON reading error codes).
enum NSJSONErrorCode : long {
    NSJSONReadingCorruptError = 3840,
    NSJSONWritingInvalidError = 3852,
};

// An NSURLErrorDomain error; userInfo carries "NSErrorFailingURLStringKey".
Ref<NSError> makeURLError(long code, const std::string& message, const std::string& url);
