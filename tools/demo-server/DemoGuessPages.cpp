/*
 * Hands three fixed HTML pages of the match guessing to the fake web server, each under its own
 * path, when install() is called.
 */
#include "demo-server/DemoGuessPages.h"

#include <string>

#include "support/fakes/FakeMakerWebServer.h"

namespace {

constexpr const char* kGuessRulesPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>竞猜规则</title></head>
<body><h1>竞猜规则</h1>
<p>1. 比赛开始前可对竞猜项进行支持，比赛开始后停止支持。</p>
<p>2. 每次支持不低于本场最低数额，不高于本场最高数额。</p>
<p>3. 猜中后按支持时的赔率返还魂币或支持券；竞猜取消时全额退还。</p>
<p>4. 单个选项多次支持只计算为 1 次竞猜。</p></body></html>
)HTML";

// The %STATE% mark goes to the web server as written; nothing here fills it in. The store page
// carries the same mark.
constexpr const char* kSoulCoinIntroPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>魂币说明</title></head>
<body><h1>什么是魂币</h1><p>魂币是赛事竞猜的虚拟货币，可在魂币商店兑换礼包。</p>
<h2>如何获得</h2><p>每日签到、首次访问竞猜页、猜中比赛都可获得魂币；支持券由活动发放。</p>
<p>%STATE%</p></body></html>
)HTML";

constexpr const char* kSoulCoinStorePage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>魂币商店</title></head>
<body><h1>魂币商店</h1>
<ul>
<li>星辉魂币礼包：600 魂币，兑换 1 张限定头像框</li>
<li>赛季应援包：1200 魂币，含战队应援贴纸一套</li>
<li>支持券十连：300 魂币，得支持券 10 张</li>
<li>决赛观赛席位：2000 魂币，限量 50 份</li>
</ul><p>%STATE%</p></body></html>
)HTML";

}  // namespace

// The page texts are constants that last as long as the program, so web may outlive this call
// without losing them.
void DemoGuessPages::install(testsupport::FakeMakerWebServer& web) {
    web.addPage(kRulesPath, kGuessRulesPage);
    web.addPage(kIntroPath, kSoulCoinIntroPage);
    web.addPage(kStorePath, kSoulCoinStorePage);
}
