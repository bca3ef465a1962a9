#pragma once
// Copies of a whole encrypted database file: the frame's backups and restores.

#include <string>

#include "framework/services/TesseraIntf.h"

namespace kwo {

// A consistent copy of the database file at `source` (opening with `key`) as the new file `target`,
// enciphered with the same key, while other connections may be writing: the copy is one committed
// state. The copy is written beside `target` and renamed into place, so `target` is whole or absent.
KWO_TESSERA_API bool BackupDatabaseFile(const std::string& source, const std::string& key,
                                        const std::string& target, std::string& errorText) noexcept;
// Writes the content of the backup `backup` (opening with `key`) into the database file `target` in
// one transaction; connections open on `target` see the restored data after it. `target` is unchanged
// when the backup does not open.
KWO_TESSERA_API bool RestoreDatabaseFile(const std::string& backup, const std::string& key,
                                         const std::string& target, std::string& errorText) noexcept;

}  // namespace kwo
