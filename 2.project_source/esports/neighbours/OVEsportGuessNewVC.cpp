/*
 * Registers the guessing screen and gives its table to the enclosing page container.
 */
#include "esports/neighbours/OVEsportGuessNewVC.h"

#include "core/ClassRegistry.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVEsportGuessNewVC);

Ref<UIScrollView> OVEsportGuessNewVC::streachScrollView() { return tableView(); }
