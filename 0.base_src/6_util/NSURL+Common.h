#pragma once
// Query splitting and the backup-exclusion marker on URLs (category Common).
#include <map>
#include <string>

class NSURL;

namespace NSURL_Common {

// Marks the file as excluded from the device backup (on systems from 5.0.1
// on); false when no file exists at the URL's path or the mark cannot be set.
bool addSkipBackupAttributeToItemAtURL(const NSURL& fileUrl);
// The query's pieces split at "&" and then at their first "=", still
// percent-encoded: "a=b=c" keeps "b=c". Pieces without "=" are skipped; a
// later name replaces an earlier one. No query gives an empty map.
std::map<std::string, std::string> queryParams(const NSURL& url);

}  // namespace NSURL_Common
