#pragma once
// Shared by the list screen tests: a clean application, screen, device and
// analytics client before every test; a window showing a controller; a
// fake paged server that answers on the virtual clock; and a list screen
// that follows the refresh and load-more cycle of the list base.
#include <functional>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "device/analytics/AnalyticsClient.h"
#include "list/OVBaseMoreViewController.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

inline const bool kListTestResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        AnalyticsClient::resetForTesting();
    });
    return true;
}();

inline Ref<UIWindow> showListInWindow(const Ref<UIViewController>& root) {
    auto window = New<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

// One row of the fake server.
class ListTestRow : public NSObject {
public:
    explicit ListTestRow(int id) : id(id) {}
    int id;
};

// Pages of `total` rows numbered from 0, answered `delay` seconds after the
// request on the run loop's clock.
class FakePagedServer {
public:
    using Reply = std::function<void(std::vector<Ref<NSObject>> page)>;
    int total = 45;
    double delay = 0.3;
    std::vector<std::pair<std::size_t, std::size_t>> requests;  // (offset, limit)

    void fetch(std::size_t offset, std::size_t limit, Reply reply) {
        requests.emplace_back(offset, limit);
        std::vector<Ref<NSObject>> page;
        for (std::size_t i = offset; i < offset + limit && i < static_cast<std::size_t>(total); ++i) {
            page.push_back(New<ListTestRow>(static_cast<int>(i)));
        }
        RunLoop::main().postAfter(delay, [reply = std::move(reply), page = std::move(page)] { reply(page); });
    }
};

// A list screen written the way the app's list screens are: refresh from
// offset 0, load more from the row count, a footer only after a full page.
class PagedListScreen : public OVBaseMoreViewController {
public:
    static constexpr std::size_t kPageSize = 20;
    FakePagedServer server;

    void viewDidLoad() override {
        OVBaseMoreViewController::viewDidLoad();
        Weak<PagedListScreen> weak = weakSelf<PagedListScreen>();
        addHeaderRefreshBlock([weak] {
            if (auto self = weak.lock()) self->load(true);
        });
    }

    void load(bool refresh) {
        Weak<PagedListScreen> weak = weakSelf<PagedListScreen>();
        server.fetch(refresh ? 0 : dataArray().size(), kPageSize, [weak, refresh](std::vector<Ref<NSObject>> page) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            const bool full = page.size() == kPageSize;
            if (refresh) {
                self->setDataArray(std::move(page));
            } else {
                auto& rows = self->dataArray();
                rows.insert(rows.end(), page.begin(), page.end());
            }
            if (full) {
                self->addFooterRefreshBlock([weak] {
                    if (auto s = weak.lock()) s->load(false);
                });
            } else {
                self->removeFooterView();
            }
            self->tableView()->reloadData();
        });
    }

    std::vector<int> rowIds() {
        std::vector<int> ids;
        for (const auto& row : dataArray()) ids.push_back(std::static_pointer_cast<ListTestRow>(row)->id);
        return ids;
    }

    void tableViewWillDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) override {
        auto row = std::static_pointer_cast<ListTestRow>(dataArray()[static_cast<std::size_t>(indexPath.row())]);
        cell.textLabel()->setText("第" + std::to_string(row->id + 1) + "条");
    }
};

// 0, 1, …, n − 1.
inline std::vector<int> listRowRange(int n) {
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(i);
    return ids;
}
