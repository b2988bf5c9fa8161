/*
 * Writes page, duration and referrer; a referrer equal to the page is sent as "-".
 */
#include "analytics/PXOQSAPageView.h"

#include "core/Value.h"

void PXOQSAPageView::encode(Value& object) const {
    std::optional<std::string> shownRefer = refer;
    if (page) {
        object["pi"] = *page;
        if (refer && *refer == *page) shownRefer = "-";
    }
    object["du"] = duration;
    if (shownRefer) object["rf"] = *shownRefer;
}
