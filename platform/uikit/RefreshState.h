#pragma once
// The states of a pull-to-refresh header or load-more footer.
enum class RefreshState {
    Idle = 1,     // at rest
    Pulling,      // pulled far enough: letting go refreshes
    Refreshing,   // the refreshing block ran; waiting for endRefreshing
    WillRefresh,  // about to refresh (kept for subclasses; the control itself never stays there)
    NoMoreData,   // a footer after the last page
};
