#pragma once
// The chat broker's journal of accepted messages. mosquitto acknowledges a
// publish before it writes its persistence file (at the end of the loop turn
// at the soonest, autosave_on_changes), so a broker killed in between loses a
// message its sender saw acknowledged. The plugin writes each accepted
// message here, synced to the disk (ChatBrokerRecordFile), before the broker
// acknowledges it; at the next start what the journal holds is published
// again (receivers drop what they have by sender and message id).
//
// An entry is forgotten once a persistence file holds it: the broker queued
// it for a subscriber (queued()) and then began a save. The broker writes
// each save into a new file, from its only thread and never while the plugin
// runs, and renames it into place: the file's birth time is when the save
// began (its modification time where the file system keeps no birth time:
// that save ran after the plugin's call too). Entries are stamped on the fine
// real-time clock, which file times never run ahead of.
//
// An entry that must reach a subscriber the broker may have forgotten (a
// subscription acknowledged before it was saved, lost at a kill) stays until
// the broker queued it; held() lists those of a topic for publishing again
// when its subscriber subscribes.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ChatBrokerRecordFile.h"

class ChatBrokerJournal {
public:
    using Entry = ChatBrokerRecordFile::Record;
    using Damage = ChatBrokerRecordFile::Damage;

    // `savedFile`: the broker's persistence file.
    ChatBrokerJournal(std::string path, std::string savedFile);

    // What an earlier run left (damaged and cut records dropped, told in
    // `damage`); they stay until the broker queued them and saved after
    // that, those whose topic `mustBeQueued` names are held until then.
    // False when the journal cannot be opened.
    bool open(std::vector<Entry>* left, Damage* damage, const std::function<bool(const std::string&)>& mustBeQueued);
    // Writes one message and syncs it; false when it could not (the broker
    // must then not acknowledge it). `mustBeQueued`: the message stays held
    // until queued() tells the broker queued it; otherwise the broker is
    // taken to have it at once.
    bool append(std::string_view topic, std::string_view payload, bool mustBeQueued);
    // The broker queued such a message for a subscriber now (the oldest held
    // one of that topic and payload is no longer held).
    void queued(std::string_view topic, std::string_view payload);
    // The held entries of `topic`, oldest first.
    std::vector<Entry> held(std::string_view topic) const;
    // Forgets the entries a save begun after they were queued holds.
    void prune();
    // Forgets every entry of `topic`: the broker forgot the session of its
    // subscriber (a clean-session login of the topic's client), with what it
    // had queued for it. False when the file cannot be written (they stay).
    bool forget(std::string_view topic);
    std::size_t size() const { return kept_.size(); }

private:
    struct Kept {
        Entry entry;
        bool queued = false;
        timespec at{};  // when the broker had it queued
    };
    // When the persistence file's save began; false without one.
    bool savedAt(timespec* began) const;
    // Keeps only `rest` (a part of kept_), in memory once it is on the disk.
    bool keepOnly(std::vector<Kept> rest);

    ChatBrokerRecordFile file_;
    std::string savedFile_;
    std::vector<Kept> kept_;
};
