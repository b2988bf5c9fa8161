#pragma once
// The empty-state row of the bet pages' card sections: a white card 5 points
// in from both sides, the empty picture and the section's tip.
#include <string>

#include "core/NSObject.h"

class UITableView;
class UITableViewCell;

class OVEsportBetEmptyRow {
public:
    // The table must have "OVNoneDataCell" registered.
    static Ref<UITableViewCell> dequeue(UITableView& tableView, const std::string& tip);
};
