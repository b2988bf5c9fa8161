// Server try-sets and the server lists: choice, rotation, reordering and the
// stored per-Wi-Fi lists.
#include <gtest/gtest.h>

#include "XloginTestSupport.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"
#include "transport/RemortServerList.h"
#include "transport/TryServerSet.h"

namespace {
// One answer from either lookup form. The take helpers fill it through the out-parameters of
// getRemortHost and getNextRemortHost.
struct Endpoint {
    std::string host;
    std::uint16_t port = 0;
    std::uint16_t timeout = 0;
};

// Turns the out-parameter lookup into an optional: nullopt means the set had no host to give. With
// next set it asks getNextRemortHost, which unlike getRemortHost does not start over at slot 0.
// Tests that write take(x)->host rely on a filled slot being there, since dereferencing an empty
// optional is undefined.
std::optional<Endpoint> take(TryServerSet& set, bool next = false) {
    Endpoint e;
    bool ok = next ? set.getNextRemortHost(e.host, e.port, e.timeout) : set.getRemortHost(e.host, e.port, e.timeout);
    return ok ? std::optional<Endpoint>(e) : std::nullopt;
}

// Besides finding a host, this lookup settles the host type from the platform's netState, so tests
// that check wHostType or what setNowIp records must take a host first.
std::optional<Endpoint> take(RemortServerList& lists, bool next = false) {
    Endpoint e;
    bool ok = next ? lists.getNextRemortHost(e.host, e.port, e.timeout) : lists.getRemortHost(e.host, e.port, e.timeout);
    return ok ? std::optional<Endpoint>(e) : std::nullopt;
}

// Overwrites every slot after the set-up, so the result depends on the arguments alone. Positions
// past the end of slots get an empty host and port 0, which the lookups pass over.
TryServerSet setWithSlots(const std::vector<std::pair<std::string, std::uint16_t>>& slots) {
    TryServerSet set = TryServerSet::initIPListWithWifi(XloginServerDict{}, TryServerSet::Binary);
    for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i)
        set.setHostList(i < slots.size() ? slots[i].first : std::string(), i < slots.size() ? slots[i].second : 0, i);
    return set;
}

// Writes under the platform's data path, where initIPListWithFileName looks the name up. The
// ASSERT inside returns from this helper only, so after a failed write the calling test still runs
// on, already marked as failed.
void writeServerFile(const std::string& name, const std::map<std::string, std::string>& entries) {
    Value dict = Value::object();
    for (const auto& [key, value] : entries) dict[key] = value;
    ASSERT_TRUE(PropertyList::write(XyloginPlatformInfo::dataSafeFilePathWithName(name), dict));
}
}  // namespace

TEST(TryServerSetTest, HandsOutFilledSlotsInTurn) {
    auto full = setWithSlots({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    std::string order;
    // Seven lookups over five filled slots: a to e, then the index wraps and gives a and b again.
    for (int i = 0; i < 7; ++i) order += take(full)->host;
    EXPECT_EQ(order, "abcdeab");

    auto noFallback = setWithSlots({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    EXPECT_EQ(take(noFallback)->host, "a");
    // Uses up b, c and d, which leaves the index on the empty last slot.
    take(noFallback), take(noFallback), take(noFallback);
    // A first attempt past the last filled slot starts again at slot 0.
    EXPECT_EQ(take(noFallback)->host, "a");

    // Empty slots are stepped over in both directions of the wrap: d1 sits in slot 1, d2 in slot
    // 3, and the third lookup passes slots 4 and 0 to reach d1 again.
    auto domainsOnly = setWithSlots({{"", 0}, {"d1", 443}, {"", 0}, {"d2", 443}});
    EXPECT_EQ(take(domainsOnly)->host, "d1");
    EXPECT_EQ(take(domainsOnly)->host, "d2");
    EXPECT_EQ(take(domainsOnly)->host, "d1");
    auto none = setWithSlots({});
    // With nothing filled, the wrap-around search has to end with a refusal instead of circling.
    EXPECT_FALSE(take(none));

    auto empty = setWithSlots({});
    take(empty, true);
    EXPECT_EQ(empty.wNextHostIndex(), 0);  // the next-host form leaves the index where it was
    auto partly = setWithSlots({{"a", 1}, {"", 0}, {"b", 2}});
    // The first call gives slot 0, the second skips slot 1 and gives slot 2, so the index ends one
    // past that, at 3.
    take(partly), take(partly);
    EXPECT_EQ(partly.wNextHostIndex(), 3);
    // Slots 3 and 4 are empty. The next-host form does not go back to "a" as a first attempt
    // would, and its failure must not move the index.
    EXPECT_FALSE(take(partly, true));
    EXPECT_EQ(partly.wNextHostIndex(), 3);
}

TEST(TryServerSetTest, SlotsAreBoundedAndPortsParsed) {
    auto set = setWithSlots({});
    set.setHostList(std::string(40, 'h'), 80, 0);
    // A 40-character name is cut to 31 here, whereas RemortServerList::setHostType refuses a name
    // of 32 outright.
    EXPECT_EQ(set.slot(0).acHostName.size(), 31u);
    EXPECT_EQ(set.slot(0).wTimeout, 10);
    set.setHostListWithString(std::string("h"), std::string("x80"), 2);
    EXPECT_EQ(set.slot(2).wPort, 0);  // not a number: the slot is skipped
    // A valid port does not make a slot usable without a host.
    set.setHostListWithString(std::nullopt, std::string("80"), 4);
    EXPECT_FALSE(set.slot(4).used());
    set.setHostList(std::string("h"), 1, 9);  // outside the list: ignored
    // A port is the whole text or none: the slot is skipped, a table entry takes the default.
    const std::pair<std::string, std::uint16_t> ports[] = {
        {"8000", 8000}, {"8000x", 0}, {"", 0}, {"-1", 0}, {"0", 0}, {"65536", 0}, {" 8000", 0}, {"+8000", 0}};
    // Each text goes through both parsers. For "8000x" the slot gets port 0 while splitHostPort
    // falls back to the 443 passed in. 65536 is one past the 16-bit range, and a leading space or
    // plus sign, which the C conversion functions would accept, is refused too.
    for (const auto& [text, port] : ports) {
        // Slot 3 is reused on each pass, so a refused text must reset the port to 0 and not leave
        // the 8000 of the first pass behind.
        set.setHostListWithString(std::string("h"), text, 3);
        EXPECT_EQ(set.slot(3).wPort, port) << "\"" << text << "\"";
        EXPECT_EQ(TryServerSet::splitHostPort("h:" + text, 443), std::make_pair(std::string("h"), port ? port : std::uint16_t{443}))
            << "\"" << text << "\"";
    }
}

TEST(TryServerSetTest, ReorderingMovesTheAnsweringHostsToTheFront) {
    auto set = setWithSlots({{"X", 1}, {"", 0}, {"C", 443}, {"", 0}, {"D", 443}});
    // The second pair, B, goes to slot 0 and the first, A, to slot 2. C, which held slot 2 before,
    // becomes the default in slot 4, while X and D drop out. The dictionary mirrors this: IP1 is
    // slot 0, IP2 is slot 2 and DEFAULT_IP is slot 4.
    ASSERT_TRUE(set.updateDictIP(std::string("A"), 443, std::string("B"), 443));
    EXPECT_EQ(set.slot(0).acHostName, "B");
    EXPECT_EQ(set.slot(2).acHostName, "A");
    EXPECT_EQ(set.slot(4).acHostName, "C");
    EXPECT_EQ(set.ServerSetDict().at("IP1"), "B");
    EXPECT_EQ(set.ServerSetDict().at("IP2"), "A");
    EXPECT_EQ(set.ServerSetDict().at("DEFAULT_IP"), "C");
    EXPECT_TRUE(set.ServerSetDict().count("TIME"));

    auto same = setWithSlots({{"X", 1}, {"", 0}, {"A", 443}});
    // With one host only, A takes slot 0, slot 2 is emptied and IP2 has no entry. The former slot
    // 2 host still becomes the default, even though it is A itself.
    ASSERT_TRUE(same.updateDictIP(std::string("A"), 443, std::nullopt, 0));
    EXPECT_EQ(same.slot(0).acHostName, "A");
    EXPECT_FALSE(same.slot(2).used());
    EXPECT_EQ(same.slot(4).acHostName, "A");
    EXPECT_EQ(same.ServerSetDict().count("IP2"), 0u);
    EXPECT_EQ(same.ServerSetDict().at("DEFAULT_IP"), "A");

    // The first pair is required: a missing host or a port of 0 refuses the whole update.
    EXPECT_FALSE(same.updateDictIP(std::nullopt, 443, std::nullopt, 0));
    EXPECT_FALSE(same.updateDictIP(std::string("A"), 0, std::nullopt, 0));
}

TEST(TryServerSetTest, FileOrBuiltInTables) {
    // IP1 fills slot 0 and DEFAULT_IP slot 4. There is no IP2, so slot 2 stays unused. Slots 1 and
    // 3 take the two built-in domains whatever the file says.
    writeServerFile("ServerSetFor3G", {{"IP1", "10.0.0.1"}, {"PORT1", "8000"}, {"DEFAULT_IP", "10.0.0.9"}, {"DEFAULT_PORT", "9000"}});
    auto fromFile = TryServerSet::initIPListWithFileName("ServerSetFor3G", TryServerSet::Binary, 1, "");
    EXPECT_EQ(fromFile.slot(0).acHostName, "10.0.0.1");
    EXPECT_EQ(fromFile.slot(0).wPort, 8000);
    EXPECT_FALSE(fromFile.slot(2).used());
    EXPECT_EQ(fromFile.slot(4).wPort, 9000);
    auto domains = TryServerSet::defaultDomains(TryServerSet::Binary);
    ASSERT_EQ(domains.size(), 2u);
    // Which domain lands in which slot is left open, so only their difference is checked.
    EXPECT_NE(fromFile.slot(1).acHostName, fromFile.slot(3).acHostName);

    // A carrier whose table holds two entries: slot 4 repeats slot 0.
    auto mobile = TryServerSet::initIPListWithFileName("ServerSetNone", TryServerSet::Binary, 1, "中国移动");
    auto table = TryServerSet::defaultHosts(TryServerSet::Binary, 1, "中国移动");
    // Guards the premise of the next check: slot 4 repeats slot 0 because this table has no third
    // host to offer.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(mobile.slot(0).acHostName, mobile.slot(4).acHostName);
    EXPECT_EQ(mobile.slot(0).wPort, 443);
    auto http = TryServerSet::initIPListWithFileName("ServerSetNoneHttp", TryServerSet::Http, 2, "中国移动");
    EXPECT_EQ(http.slot(0).wPort, 80);
    EXPECT_EQ(TryServerSet::defaultHosts(TryServerSet::Http, 2, "中国移动").size(), 4u);  // Wi-Fi: the general table

    // setNowIp writes the file the next set-up reads.
    ASSERT_TRUE(mobile.setNowIp(std::string("10.1.1.1"), 443, std::nullopt, 0));
    auto reread = TryServerSet::initIPListWithFileName("ServerSetNone", TryServerSet::Binary, 1, "中国移动");
    EXPECT_EQ(reread.slot(0).acHostName, "10.1.1.1");
}

TEST(RemortServerListTest, FixedServerAndTimeOuts) {
    RemortServerList lists;
    EXPECT_FALSE(lists.setHostType(20, std::string(32, 'h'), 1));
    EXPECT_TRUE(lists.setHostType(20, std::string(31, 'h'), 1));
    ASSERT_TRUE(lists.setHostType(20, std::string("fixed.localhost"), 8443));
    auto first = take(lists);
    EXPECT_EQ(first->host, "fixed.localhost");
    EXPECT_EQ(first->port, 8443);
    EXPECT_EQ(first->timeout, 10);
    // The next-host form has a shorter default time-out, 5 against 10, until setHostTimeout
    // replaces both with one value.
    EXPECT_EQ(take(lists, true)->timeout, 5);
    lists.setHostTimeout(20);
    EXPECT_EQ(take(lists)->timeout, 20);
    EXPECT_EQ(take(lists, true)->timeout, 20);
}

TEST(RemortServerListTest, ResendsAlternateTransportsAndTakeTheNextHost) {
    auto& platform = XyloginPlatformInfo::shared();
    platform.netState = 1;
    // IP1 and IP2 land in slots 0 and 2 with a domain between them, so the second use of either
    // list yields a domain and not bin-2 or http-2. The files are written before the lists are
    // first used.
    writeServerFile("ServerSetFor3G", {{"IP1", "bin-1"}, {"PORT1", "1"}, {"IP2", "bin-2"}, {"PORT2", "2"}});
    writeServerFile("ServerSetFor3GHttp", {{"IP1", "http-1"}, {"PORT1", "1"}, {"IP2", "http-2"}, {"PORT2", "2"}});
    RemortServerList lists;
    EXPECT_EQ(take(lists)->host, "bin-1");
    EXPECT_EQ(lists.wHostType(), 1);
    std::vector<std::string> hosts;
    for (int resend = 0; resend < 3; ++resend) {
        // The switch toggles between binary (0) and HTTP (1), and each list keeps its own index.
        // The first take used binary slot 0, so the resends give HTTP slot 0, binary slot 1 and
        // HTTP slot 1.
        lists.switchNetworkType();
        // The transport number goes last in the text so that back() can check it.
        hosts.push_back(take(lists, true)->host + "@" + std::to_string(lists.wNetworkType()));
    }
    // HTTP, binary, HTTP: each list moves on by one per use.
    EXPECT_EQ(hosts[0].substr(0, 4), "http");
    EXPECT_EQ(hosts[0].back(), '1');
    EXPECT_EQ(hosts[1].back(), '0');
    // Slot 1 of the binary list: one of its two domain names.
    EXPECT_EQ(hosts[1].rfind("login-", 0), 0u);
    EXPECT_EQ(hosts[2].rfind("login-http-", 0), 0u);
    EXPECT_EQ(hosts[2].back(), '1');
    // Goes back to the binary transport and also rewinds its index: slot 1 was handed out last,
    // yet bin-1 comes next.
    lists.resetTryOrder();
    EXPECT_EQ(lists.wNetworkType(), 0);
    EXPECT_EQ(take(lists)->host, "bin-1");

    // With no network both forms refuse, although the lists still hold hosts.
    platform.netState = 0;
    EXPECT_FALSE(take(lists));
    EXPECT_FALSE(take(lists, true));
}

TEST(RemortServerListTest, WifiListsFollowTheAccessPoint) {
    auto& platform = XyloginPlatformInfo::shared();
    platform.netState = 2;
    platform.wifiBssid = std::nullopt;
    RemortServerList lists;
    ASSERT_TRUE(take(lists));
    EXPECT_EQ(lists.wHostType(), 2);
    // No readable access point: nothing is stored for a reply that names servers.
    EXPECT_TRUE(lists.setNowIp(std::string("10.0.0.1"), 443, std::nullopt, 0));
    EXPECT_FALSE(std::filesystem::exists(lists.wifiListPath()));

    // Six access points are stored, one more than the five that are kept, so the last update has
    // to push an entry out.
    for (int i = 0; i < 6; ++i) {
        platform.wifiBssid = "ap-" + std::to_string(i);
        // Makes the lists take up the new wifiBssid before the set is fetched and stored under it.
        ASSERT_TRUE(take(lists));
        auto* set = lists.getWifiTryServerSet(std::nullopt, TryServerSet::Binary);
        // Gives each stored entry its own known TIME, from 1000 to 1005, in place of the clock.
        set->mutableServerSetDict()["TIME"] = std::to_string(1000 + i);
        EXPECT_TRUE(lists.updateWifiTryServerSet(std::nullopt, TryServerSet::Binary, set));
    }
    auto stored = PropertyList::read(lists.wifiListPath());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["BIN"].size(), 5u);
}

TEST(RemortServerListTest, RepliesRecordServersOnlyForAKnownLink) {
    RemortServerList lists;
    // The call reports success even when it records nothing, so the return value alone does not
    // tell whether the servers were kept.
    EXPECT_TRUE(lists.setNowIp(std::string("10.0.0.1"), 443, std::string("10.0.0.2"), 443));
    EXPECT_EQ(lists.list(1, 0).ServerSetDict().count("IP1"), 0u);  // host type 0: nothing changes
    XyloginPlatformInfo::shared().netState = 1;
    ASSERT_TRUE(take(lists));
    // Now that the take has set the host type, the same call is recorded with the order seen in
    // updateDictIP: the second address in slot 0, the first in slot 2.
    EXPECT_TRUE(lists.setNowIp(std::string("10.0.0.1"), 443, std::string("10.0.0.2"), 443));
    EXPECT_EQ(lists.list(1, 0).ServerSetDict().at("IP1"), "10.0.0.2");
    EXPECT_EQ(lists.list(1, 0).slot(2).acHostName, "10.0.0.1");
}
