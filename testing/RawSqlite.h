#pragma once
// Plain SQLCipher calls for the benchmarks' raw side: the same work done without this project's
// database layer, to measure it against.

#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "testing/BenchSupport.h"

namespace kwo_bench {

inline void RawExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        Check(false, sql + ": " + (error ? error : ""));
}

// An existing ciphered file, opened with its key; `pragmas` (a statement text) run after the key.
inline sqlite3* RawOpen(const std::filesystem::path& file, const std::string& key,
                        const std::string& pragmas = std::string()) {
    sqlite3* db = nullptr;
    Check(
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK,
        "open " + file.string());
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    if (!pragmas.empty())
        RawExec(db, pragmas);
    return db;
}

// Every row of a table of one file into the same table of another, column by column with bound values.
inline void RawCopyTable(sqlite3* from, sqlite3* to, const std::string& table) {
    sqlite3_stmt* read = nullptr;
    Check(sqlite3_prepare_v2(from, ("SELECT * FROM " + table).c_str(), -1, &read, nullptr) == SQLITE_OK,
          table);
    const int n = sqlite3_column_count(read);
    std::string columns, values;
    for (int i = 0; i < n; ++i) {
        columns += std::string(i ? ", " : "") + "\"" + sqlite3_column_name(read, i) + "\"";
        values += std::string(i ? ", " : "") + "?";
    }
    sqlite3_stmt* write = nullptr;
    Check(sqlite3_prepare_v2(to,
                             ("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")").c_str(),
                             -1, &write, nullptr) == SQLITE_OK,
          sqlite3_errmsg(to));
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
        Check(sqlite3_step(write) == SQLITE_DONE, sqlite3_errmsg(to));
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    sqlite3_finalize(read);
}

// The raw side: every row of `tables` copied from the file `from` into `to` by plain SQLCipher statements
// in one transaction (`pragmas` run on both after the key); the seconds it took.
inline double RawCopyTables(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::string& key, std::initializer_list<const char*> tables,
                            const std::string& pragmas = std::string()) {
    const Clock::time_point start = Clock::now();
    sqlite3* source = RawOpen(from, key, pragmas);
    sqlite3* target = RawOpen(to, key, pragmas);
    RawExec(target, "BEGIN IMMEDIATE");
    for (const char* table : tables)
        RawCopyTable(source, target, table);
    RawExec(target, "COMMIT");
    sqlite3_close(target);
    sqlite3_close(source);
    return Seconds(start);
}

}  // namespace kwo_bench
