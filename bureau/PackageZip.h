#pragma once
// The zips the local bureau answers with and reads: the packages of the multipart answers and the
// archives the desks put into their JSON answers.

#include <zip.h>

#include "outside/ravelin/Archive.h"

#include <string>
#include <utility>
#include <vector>

namespace kwo::localbureau {

// A zip of the entries (name, bytes) in order, names exactly as given.
std::string ZipEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                       ravelin::Packing packing = ravelin::Packing::Smallest);
// The data of a multipart answer: a zip with SB_HEAD.xml (text of the caller's).
std::string ZipWithHead(const std::string& headXml);
// The zip in `bytes` (which must outlive it), opened for reading; null when the bytes are no zip. The
// caller closes it with zip_close.
zip_t* OpenZipBytes(const std::string& bytes);
// The content of one entry of a zip; false when the bytes are no zip or lack the entry.
bool ReadZipEntry(const std::string& zip, const std::string& entry, std::string& content);

}  // namespace kwo::localbureau
