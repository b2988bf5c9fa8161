/*
 * Holds the built-in messages in three languages and finds one by key and current locale. The rows
 * are flattened once into a single map whose keys are the message key followed by a language
 * suffix. A look-up builds the same joined key, so the suffixes written by initDict and those
 * returned by langDescForLocale must stay identical.
 */
#include "error/XloginWording.h"

#include "platforminfo/XyloginPlatformInfo.h"

namespace {
// Plain pointers to literals, so the rows need no run-time construction and are ready even if the
// table is first asked for during start-up of other static objects.
struct XloginWordingRow {
    const char* key;
    const char* zhcn;
    const char* zhtw;
    const char* en;
};

// 22 keys, one text per language.
const XloginWordingRow kXloginWordingRows[] = {
    {kWordingLoginFailed, "登录失败", "登錄失敗", "Unable to login"},
    {kWordingLoginFailedAndTry, "登录失败请稍后重试", "登錄失敗請稍後重試", "Unable to login, please try again."},
    {kWordingLoginFailedSoTry, "登录失败，请稍后重试", "登錄失敗，請稍後重試", "Unable to login, please try again."},
    {kWordingSmsGetErrAndTry, "短信获取失败，请稍后重试。", "短信獲取失敗，請稍後重試。", "SMS error, please try again."},
    {kWordingSmsLimitedAndTry, "短信频率限制，请稍后重试。", "短信頻率限制，請稍後重試。",
     "Maximum SMS frequency reached, please try again later."},
    {kWordingSmsErrAndTry, "短信验证码错误，请确认后重新输入。", "短信驗證碼錯誤，請確認後重新輸入。",
     "Wrong SMS verification code, please try again."},
    {kWordingQrNotConformed, "二维码未认证，请重新获取二维码", "二維碼未認證，請重新獲取二維碼",
     "Invalid QR code, please get a new one"},
    {kWordingQrTimeExpired, "二维码已过期，请重新获取二维码", "二維碼已過期，請重新獲取二維碼",
     "Expired QR code, please get a new one"},
    {kWordingSvrBusyAndTry, "服务器繁忙，请稍后重试", "伺服器繁忙，請稍後重試", "Server busy, please try again later"},
    {kWordingReturnPkgErr, "回包错误", "回包錯誤", "Pack error"},
    {kWordingTipsFromXYLoginSDK, "来自XYLoginSDK的提醒", "來自XYLoginSDK的提醒", "Tips via XYLogin SDK"},
    {kWordingLongTimeNoSee, "您长时间没有登录，为确保安全，请重新输入密码。", "您長時間沒有登錄，為確保安全，請重新輸入密碼。",
     "Long time no see! Please enter your password again."},
    {kWordingUsingTestEnv,
     "您正在使用XYLogin的测试环境，请务必于提交AppStore前切换到正式环境!!!（不调用setRemortServer:andPort即切换到了正式环境）",
     "您正在使用XYLogin的測試環境，請務必於提交AppStore前切換到正式環境!!!（不調用setRemortServer:andPort即切換到了正式環境）",
     "You are using the XYLogin test environment, please make sure you submit to AppStore before switching to "
     "production environment. (Dot not call setRemortServer:Port in production)."},
    {kWordingNeedPic, "ZK安全中心温馨提示：有人频繁尝试登录您的帐号，为了阻止软件自动尝试，请您填写验证码。",
     "ZK安全中心溫馨提示：有人頻繁嘗試登錄您的帳號，為了阻止軟體自動嘗試，請您填寫驗證碼。",
     "Someone is trying to log in using your credentials. For your safety, please enter the verification code."},
    {kWordingTryLater, "请您稍后重试。", "請您稍後重試。", "Please try again later."},
    {kWordingNeedCurrectAccount, "请输入正确的帐号。", "請輸入正確的帳號。", "Please enter a valid account number."},
    {kWordingRefressh, "请刷新页面重新操作", "請刷新頁面重新操作", "Please refresh this page."},
    {kWordingOK, "确定", "確定", "OK"},
    {kWordingNetTimeOutAndTry, "网络超时，请稍后重试", "網路超時，請稍後重試", "Network timeout, please try again later"},
    {kWordingNetErr, "网络错误", "網路錯誤", "Network error"},
    {kWordingNetNotConnect, "网络无连接", "網路無連接", "No network connection"},
    {kWordingAccountOrPasswordError, "帐号或密码错误，请重新输入。", "帳號或密碼錯誤，請重新輸入。",
     "Wrong account or password."},
};
}  // namespace

XloginWording& XloginWording::singleton() {
    static XloginWording table;  // thread-safe once-only creation
    return table;
}

// Filling the map here means no caller can get a reference to the table before it is complete.
XloginWording::XloginWording() { initDict(); }

void XloginWording::initDict() {
    for (const auto& row : kXloginWordingRows) {
        std::string key = row.key;
        // Every row adds three entries, 22 rows giving 66. For example, kWordingOK is stored under
        // "kWordingOKZHCN", "kWordingOKZHTW" and "kWordingOKEN".
        dict_[key + "ZHCN"] = row.zhcn;
        dict_[key + "ZHTW"] = row.zhtw;
        dict_[key + "EN"] = row.en;
    }
}

// Matches whole locale ids, not language families: 1033 gives "EN", but 2057, British English,
// falls through to "ZHCN", as does 0.
const char* XloginWording::langDescForLocale(std::uint32_t localeId) {
    if (localeId == 1033) return "EN";
    if (localeId == 1028) return "ZHTW";
    return "ZHCN";
}

// Reads the locale afresh on each call, so a changed lang takes effect at the next look-up without
// rebuilding the map.
const char* XloginWording::langDesc() const { return langDescForLocale(XyloginPlatformInfo::shared().lang); }

std::string XloginWording::wording(const std::string& key) const {
    // Uses find, which never inserts, so an unknown key leaves the shared table unchanged. The
    // caller then gets its key back without the suffix.
    auto it = dict_.find(key + langDesc());
    return it == dict_.end() ? key : it->second;
}
