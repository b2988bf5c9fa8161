#pragma once
// The reminder bell of the bet cards. The cell never writes the reminder
// table: it asks its owner to set or remove a reminder and then shows what
// the table holds for the signed-in player, so the bell never claims a
// reminder the owner did not store.
#include <functional>
#include <string>

#include "core/NSObject.h"

class OVEsportBetModel;
class UIImageView;

class OVEsportBetRemindBell {
public:
    static constexpr const char* kOnImage = "match_guess_remind";
    static constexpr const char* kOffImage = "match_guess_remind_notStart";

    using ClickBlock = std::function<void(const Ref<OVEsportBetModel>&, bool remind)>;

    // A bell in the top-right corner of its frame; a tap calls `action`.
    static Ref<UIImageView> make(const std::string& accessibilityLabel, std::function<void()> action);
    // Whether the signed-in player keeps a reminder of the bet.
    static bool isStored(const Ref<OVEsportBetModel>& bet);
    static void show(const Ref<UIImageView>& bell, bool on);
    // Asks `block` to set the reminder when none is stored, else to remove
    // it, then shows the stored state. Without a block nothing changes.
    static void toggle(const Ref<UIImageView>& bell, const Ref<OVEsportBetModel>& bet, const ClickBlock& block);
};
