/*
 * Turns server codes, URL error codes and system errors into the library's own codes, then into
 * error dictionaries. Each path first maps the foreign number and then ends in
 * openSDKErrorWithCode, which looks up the text.
 */
#include "Common/Tools/KWOpenSDKErrorUtil.h"

#include <map>

#include "core/Value.h"
#include "network/http/NSURLError.h"
#include "storage/NSError.h"

std::optional<std::string> KWOpenSDKErrorUtil::openSDKErrorMsgForErrorCode(std::int64_t code) {
    static const std::map<std::int64_t, std::string> texts{
        {kUnsupported, "不支持的接口"},
        {kSuccess, "操作成功"},
        {kUnknown, "未知错误"},
        {kUserCancel, "用户取消"},
        {kLoginAgain, "请重新登录"},
        {kNoPermission, "应用没有操作权限"},
        {kNetwork, "网络异常或没有网络"},
        {kBadURL, "URL格式或协议错误"},
        {kParseError, "解析数据出错"},
        {kBadParameters, "传入参数有误"},
        {kTimeout, "连接超时"},
        {kSecurity, "安全问题"},
        {kFileIO, "文件读写错误"},
        {kServer, "服务器端错误"},
        {kPage, "页面错误"},
        {kAvatarTooLarge, "设置头像图片过大, 需要小于(3264 * 2448)"},
    };
    auto it = texts.find(code);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

Value KWOpenSDKErrorUtil::openSDKErrorWithCode(std::int64_t code, const Value& extraInfo) {
    auto text = openSDKErrorMsgForErrorCode(code);
    if (!text) {
        // The code is replaced together with the text so that "ret" and "msg" agree: 42 comes out
        // as 1 with the text of kUnknown, which the table must therefore keep.
        code = kUnknown;
        text = openSDKErrorMsgForErrorCode(kUnknown);
    }
    Value error{{"ret", code}, {"msg", *text}};
    if (!extraInfo.is_null()) error[kKWOpenSDKErrorExtraInfoKey] = extraInfo;
    return error;
}

// Server codes without a mapping of their own count as bad parameters: 100025 gives kLoginAgain,
// 100028 gives kBadParameters.
std::int64_t KWOpenSDKErrorUtil::serverCodeToSDKCode(std::int64_t serverCode) {
    if (serverCode == 0) return kSuccess;
    if (serverCode == 100014 || serverCode == 100015 || (serverCode >= 100023 && serverCode <= 100027) ||
        serverCode == 100030) {
        return kLoginAgain;
    }
    if (serverCode == 100031) return kNoPermission;
    return kBadParameters;
}

Value KWOpenSDKErrorUtil::openSDKErrorWithCommonServerCode(std::int64_t serverCode, const Value& extraInfo) {
    return openSDKErrorWithCode(serverCodeToSDKCode(serverCode), extraInfo);
}

// The ranges include both ends and do not overlap, so the order of the tests does not matter:
// -1005 gives kNetwork, -1016 gives kParseError. Keep them disjoint when adding a code; an
// unlisted one gives kUnknown.
std::int64_t KWOpenSDKErrorUtil::filterURLErrorCode(long code) {
    auto in = [code](long low, long high) { return code >= low && code <= high; };
    if (code == -1001) return kTimeout;
    if (code == -1000 || code == -1002) return kBadURL;
    if (in(-1006, -1003) || code == -1009 || in(-1020, -1018)) return kNetwork;
    if (code == -1007 || code == -1010 || code == -1011 || code == -1014) return kServer;
    if (code == -1008 || code == -1021 || in(-1103, -1100) || in(-3007, -3000)) return kFileIO;
    if (code == -1012 || code == -1013 || in(-1206, -1200) || code == -2000) return kSecurity;
    if (in(-1017, -1015)) return kParseError;
    return kUnknown;
}

Value KWOpenSDKErrorUtil::openSDKErrorFromOSError(const Ref<NSError>& error) {
    if (!error) return openSDKErrorWithCode(kUnknown, Value());
    // The numbers have this meaning only within the URL error domain, so -1001 from another domain
    // is kUnknown, not kTimeout.
    const std::int64_t code = error->domain() == NSURLErrorDomain ? filterURLErrorCode(error->code()) : kUnknown;
    return openSDKErrorWithCode(code, error->userInfo());
}
