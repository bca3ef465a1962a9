#pragma once
// The declaration files made for a record ahead of its declaration, kept so that declaring it sends
// them rather than making them again, as long as nothing they were made from changed: the record's
// values, the database (any write through the connection, or a commit by another one) and the files
// themselves (each still there with its size and time). Kept files serve one declaration.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "declaring/DatabaseState.h"
#include "declaring/DeclareInfo.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

class TMadeFiles {
  public:
    // Keeps `files`, just made for `info` from the database `db`.
    void Keep(IKWO_DeclareInfo* info, IDBMechanism* db, const std::vector<std::string>& files);
    // The kept files into `files` when they still stand for `info` and `db`; they are forgotten either
    // way. False when there are none or something changed.
    bool Take(IKWO_DeclareInfo* info, IDBMechanism* db, std::vector<std::string>& files);
    void Forget();

  private:
    struct File {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
    };
    // Every value of the record, in property order.
    static std::string RecordText(IKWO_DeclareInfo* info);
    static bool Describe(const std::string& path, File& file);

    std::string record_;
    std::string database_;
    std::vector<File> files_;
};

}  // namespace kwo
