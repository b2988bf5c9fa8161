#pragma once
// The keyed archive of the ticket records: each record becomes a dictionary
// of its archive keys ("sig", "sigKey", "dwAppid", ...) with "$class" naming
// the record, so the ticket file is a property list before encryption.
// Restoring accepts archives without the keys added later ("dwSigTime",
// "dwValidTime", "sigDesc", "sFaceUrl") and refuses records of the wrong shape.
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class MemSig;
class MemUserAppidSig;
class XloginUserInfo;

class MemSigArchive {
public:
    using SigDictionary = std::map<std::string, Ref<MemUserAppidSig>>;

    static Value archiveSig(const MemSig& sig);
    static Ref<MemSig> unarchiveSig(const Value& value);
    static Value archiveUserInfo(const XloginUserInfo& info);
    static Ref<XloginUserInfo> unarchiveUserInfo(const Value& value);
    static Value archiveUser(const MemUserAppidSig& user);
    static Ref<MemUserAppidSig> unarchiveUser(const Value& value);

    // The whole ticket dictionary as a binary property list, and back; none
    // when the bytes are not such an archive.
    static Bytes archiveDictionary(const SigDictionary& dictionary);
    static std::optional<SigDictionary> unarchiveDictionary(const Bytes& bytes);
};
