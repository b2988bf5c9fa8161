/*
 * Answers two lookups from fixed tables: a community reply code to its Chinese text, and a
 * request's method number to the name of a model class. Both tables are built on first use, stay
 * constant until the program ends and are reached through one shared instance, so no set-up call
 * has to come first. A lookup turns its argument into a text key, searches the table and hands
 * back a copy of the entry, or none when the key is absent.
 */
#include "community/OVPostApiStatusCode.h"

#include "core/Value.h"

// The instance is a function-local static: the first call constructs it, calls arriving meanwhile
// on other threads wait for that, and each later call returns the same object.
OVPostApiStatusCode& OVPostApiStatusCode::sharedInstance() {
    static OVPostApiStatusCode instance;
    return instance;
}

// Keys are the codes as decimal text, because the lookup searches with std::to_string. The entries
// run from 10000 to 10063 without a gap, plus 0 for success. Different codes may share a text, as
// 10004 and 10031 do, so a text can't be turned back into its code.
const Value& OVPostApiStatusCode::getStatusCodeMap() const {
    // Built once and then shared by reference; a plain local would be rebuilt on each call and
    // leave the returned reference dangling.
    static const Value map = {
        {"0", "成功"},
        {"10000", "参数非法"},
        {"10001", "添加数据失败"},
        {"10002", "发帖标题不能为空"},
        {"10003", "发帖内容不能为空"},
        {"10004", "用户不存在"},
        {"10005", "获取帖子失败"},
        {"10006", "抱歉，指定的主题不存在或已被删除或正在被审核"},
        {"10007", "抱歉，本主题已关闭，不再接受新内容"},
        {"10008", "抱歉，您没有权限浏览本帖"},
        {"10009", "帖子不存在"},
        {"10010", "抱歉，您没有权限使用管理功能"},
        {"10011", "空间已被锁定无法访问，如有疑问请联系管理员"},
        {"10012", "抱歉，您尚未选择主题或主题不可执行此类管理"},
        {"10013", "抱歉，您没有权限设置主题置顶"},
        {"10014", "抱歉，您没有权限设置主题精华"},
        {"10015", "抱歉，您没有权限关闭或开启此主题"},
        {"10016", "抱歉，您已收藏，请勿重复收藏"},
        {"10017", "抱歉，您选择的主题已被推荐版块"},
        {"10018", "抱歉，您选择的主题已取消置顶"},
        {"10019", "抱歉，您选择的主题已处于关闭状态"},
        {"10020", "抱歉，您选择的主题已处于开启状态"},
        {"10021", "抱歉，您选择的主题已是精华"},
        {"10022", "抱歉，您选择的主题已取消精华"},
        {"10023", "抱歉，您指定的收藏不存在"},
        {"10024", "抱歉，您已赞过本主题"},
        {"10025", "抱歉，您已赞过此回帖"},
        {"10026", "未定义操作"},
        {"10027", "URL不合法"},
        {"10028", "用户已经存在"},
        {"10029", "登入过期"},
        {"10030", "登入校验失败，请重新登入"},
        {"10031", "用户不存在"},
        {"10032", "抱歉，您选择的主题已屏蔽"},
        {"10033", "抱歉，您选择的主题已解除屏蔽"},
        {"10034", "抱歉，登入签名验证失败"},
        {"10035", "抱歉，您的 IP 地址不在允许范围内，或您的账号被禁用，无法访问本站点"},
        {"10036", "抱歉，您所在的用户组无法进行此操作"},
        {"10037", "抱歉，你操作的积分类型，未在预定义的操作里"},
        {"10038", "该用户名已注册，请更换用户名或登录"},
        {"10039", "用户名不得超过15个字符"},
        {"10040", "用户名不得小于 3 个字符"},
        {"10041", "授权key不能为空"},
        {"10042", "登入失败，用户不存在"},
        {"10043", "该账号已注册，请更换用账号或登录"},
        {"10044", "抱歉，您没有权限在该版块发帖"},
        {"10045", "抱歉，该版块不存在"},
        {"10046", "抱歉，您没有编辑帖子的权限"},
        {"10047", "抱歉，您tid或pid有误"},
        {"10048", "抱歉，您没有删除帖子的权限"},
        {"10049", "抱歉，您没有回帖权限"},
        {"10050", "抱歉，您没有编辑回帖权限"},
        {"10051", "抱歉，您没有删除回帖权限"},
        {"10052", "抱歉，您没有屏蔽帖子权限"},
        {"10053", "抱歉，您没有提升帖子权限"},
        {"10054", "抱歉，您操作的积分类型未定义"},
        {"10055", "抱歉，您操作的积分余额不足"},
        {"10056", "抱歉，您操作的经验余额不足"},
        {"10057", "抱歉，您操作的总积分余额不足"},
        {"10058", "抱歉，系统繁忙,请稍后再试"},
        {"10059", "抱歉,操作积分的原因不能为空"},
        {"10060", "亲，你今天已经签到过了"},
        {"10061", "抱歉，你的openid有误!"},
        {"10062", "抱歉，你输入的时间格式有误"},
        {"10063", "抱歉，你未曾赞过"},
    };
    return map;
}

// The key is the method number alone, without the envelope's version. The class names are plain
// texts, so the compiler doesn't notice a misspelt or renamed class here; renaming a model means
// changing its entries too. Several methods may name one class, as 6-11 and 6-15 do.
const Value& OVPostApiStatusCode::getMethodClassMap() const {
    static const Value map = {
        {"0-1", "OVPostBaseModel"},
        {"0-3", "OVTweetUserHomeModelRsp"},
        {"0-4", "OVTweetUserDynamicModelRsp"},
        {"0-7", "OVPostBaseModel"},
        {"0-11", "OVTweetHostModelRsp"},
        {"0-12", "OVTweetMainHostModelRsp"},
        {"0-13", "OVTweetPraiseModelRsp"},
        {"0-14", "OVTweetDetailModelRsp"},
        {"0-16", "OVPostBaseModel"},
        {"0-18", "OVPostBaseModel"},
        {"1-1", "OVPostBaseModel"},
        {"1-3", "OVPostBaseModel"},
        {"1-5", "OVTweetUserAttentionModelRsp"},
        {"1-6", "OVTweetUserAttentionTeamModelRsp"},
        {"1-7", "OVTweetUserFansModelRsp"},
        {"1-9", "OVTweetUserFollowTypeModel"},
        {"2-1", "OVPostBaseModel"},
        {"2-2", "OVPostBaseModel"},
        {"2-3", "OVTweetCommentModelRsp"},
        {"3-1", "OVPostBaseModel"},
        {"3-2", "OVPostBaseModel"},
        {"3-3", "OVPostBaseModel"},
        {"3-4", "OVPostBaseModel"},
        {"4-1", "OVPostBaseModel"},
        {"4-2", "OVPostBaseModel"},
        {"4-4", "OVTweetStoreModelRsp"},
        {"5-1", ""},
        {"5-2", ""},
        {"6-4", "OVTweetMessageNoReadOfDynamicModelRsp"},
        {"6-5", "OVTweetMessageOfSystemBoardModelRsp"},
        {"6-7", "OVTweetMessageOfBoardCommentModelRsp"},
        {"6-8", "OVTweetMessageOfSystemSendGiftModelRsp"},
        {"6-9", "OVTweetMessageOfSendGiftModelRsp"},
        {"6-11", "OVTweetMessageOfUpdateModelRsp"},
        {"6-15", "OVTweetMessageOfUpdateModelRsp"},
        {"6-16", "OVMessageNoReadCountModelRsp"},
        {"6-17", "OVTweetMessageOfAtMeBoardModelRsp"},
        {"7-1", "OVPostBaseModel"},
        {"7-2", "OVTweetGiftModelRsp"},
        {"7-3", "OVTweetGiftOtherSendOrderModelRsp"},
        {"7-4", "OVTweetGiftOtherSendOrderDetailModelRsp"},
        {"7-5", "OVTweetGiftOtherSendCharmOrderModelRsp"},
        {"7-6", "OVTweetGiftOtherSendOrderModelRsp"},
        {"7-7", "OVTweetGiftOtherSendOrderDetailModelRsp"},
        {"7-8", "OVGiftUserPropertyModelRsp"},
        {"7-9", "OVTweetGiftOtherSendOrderModelRsp"},
        {"8-1", "OVPostBaseModel"},
        {"9-1", ""},
        {"12-1", "OVBattleModelRsp"},
        {"12-2", "OVTweetUserDynamicModelRsp"},
        {"12-3", "OVBattleInfoModelRsp"},
        {"12-4", "OVBattleMemberModelRsp"},
        {"12-5", "OVTweetGiftOtherSendOrderModelRsp"},
        {"12-6", "OVMatchModelRsp"},
        {"12-7", "OVMatchTodayModelRsp"},
        {"12-8", "OVBattleHonorModelRsp"},
        {"12-9", "OVPostBaseModel"},
        {"12-10", "OVTweetUserDynamicModelRsp"},
        {"50-1", "OVPostBaseModel"},
    };
    return map;
}

// For example, 10029 becomes the key "10029" and yields "登入过期". The renewal code 10093 has no
// entry, so it yields none, and callers need a text of their own for such codes.
std::optional<std::string> OVPostApiStatusCode::getDesWithCode(std::int64_t code) {
    const Value& map = sharedInstance().getStatusCodeMap();
    const auto it = map.find(std::to_string(code));
    // The end check has to come before the iterator is read, since an absent key leaves nothing to
    // dereference.
    if (it == map.end()) return std::nullopt;
    return it->get<std::string>();
}

// The match is exact: "4-4" gives "OVTweetStoreModelRsp", while "04-4" or "4-4 " gives none.
std::optional<std::string> OVPostApiStatusCode::getClassNameWithMethod(const std::string& method) {
    const Value& map = sharedInstance().getMethodClassMap();
    const auto it = map.find(method);
    if (it == map.end()) return std::nullopt;
    // Returns the name as a copy, so the caller holds no reference into the shared table.
    return it->get<std::string>();
}
