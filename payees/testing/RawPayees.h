#pragma once
// The raw side of the benchmarks that load an agent's saved payees: every payee read with plain
// SQLCipher the way the payee manager reads them (both tables joined, then the month states), kept in
// memory (each row's texts in one string) with an index by id and one by document; or only counted by
// their states. A benchmark
// including it defines SQLITE_HAS_CODEC.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/tessera/DBMechanism.h"
#include "payees/intf/NsrFields.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

// A payee row as the raw side keeps it: its columns' texts one after another, where each ends, and its
// month states' the same way.
struct RawPayee {
    std::string texts;
    std::vector<uint32_t> ends;
    std::string states;
    std::vector<uint32_t> stateEnds;

    std::string_view Column(size_t c) const {
        const uint32_t begin = c == 0 ? 0 : ends[c - 1];
        return std::string_view(texts).substr(begin, ends[c] - begin);
    }
};

struct RawPayees {
    std::vector<RawPayee> rows;
    std::unordered_map<std::string, size_t> byId, byDocument;
};

// Every saved payee of `agent` in `db`.
inline RawPayees RawLoadPayees(sqlite3* db, int64_t agent) {
    auto prepare = [db](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK,
              [db] { return std::string(sqlite3_errmsg(db)); });
        return st;
    };
    std::string zb, fb;
    for (const auto& d : kwo::kNsrFields)
        (d.table == kwo::NsrTable::ZB ? zb : fb) +=
            std::string(", ") + (d.table == kwo::NsrTable::ZB ? "z." : "f.") + d.name;
    int idColumn = -1, typeColumn = -1, numberColumn = -1, at = 0;
    for (const auto& d : kwo::kNsrFields)
        if (d.table == kwo::NsrTable::ZB) {
            const std::string name = d.name;
            idColumn = name == "NSRID" ? at : idColumn;
            typeColumn = name == "ZZLX" ? at : typeColumn;
            numberColumn = name == "ZZHM" ? at : numberColumn;
            ++at;
        }
    RawPayees payees;
    sqlite3_stmt* all = prepare("SELECT " + zb.substr(2) + fb +
                                " FROM NSRJCXXZB z LEFT JOIN NSRJCXXFB f ON f.KJYWRID = z.KJYWRID "
                                "AND f.NSRID = z.NSRID WHERE z.KJYWRID = ? ORDER BY z.rowid");
    sqlite3_bind_int64(all, 1, agent);
    while (sqlite3_step(all) == SQLITE_ROW) {
        RawPayee& p = payees.rows.emplace_back();
        const int columns = sqlite3_column_count(all);
        p.ends.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, c));
            p.texts.append(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(all, c)));
            p.ends.push_back(static_cast<uint32_t>(p.texts.size()));
        }
        payees.byId.emplace(p.Column(static_cast<size_t>(idColumn)), payees.rows.size() - 1);
        payees.byDocument.emplace(std::string(p.Column(static_cast<size_t>(typeColumn))) + "\t" +
                                      std::string(p.Column(static_cast<size_t>(numberColumn))),
                                  payees.rows.size() - 1);
    }
    sqlite3_finalize(all);
    sqlite3_stmt* states = prepare(
        "SELECT NSRID, SDYF, BDYF, NSRZT, SFGY, SFCJLSGL, SFGD FROM NSRJCXXBDB WHERE KJYWRID = ? ORDER BY "
        "NSRID, SDYF");
    sqlite3_bind_int64(states, 1, agent);
    while (sqlite3_step(states) == SQLITE_ROW) {
        const auto found = payees.byId.find(reinterpret_cast<const char*>(sqlite3_column_text(states, 0)));
        if (found == payees.byId.end())
            continue;
        RawPayee& p = payees.rows[found->second];
        for (int c = 1; c < 7; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(states, c));
            p.states.append(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(states, c)));
            p.stateEnds.push_back(static_cast<uint32_t>(p.states.size()));
        }
    }
    sqlite3_finalize(states);
    return payees;
}

// The same from the ciphered file under `key`, on a connection of the raw side's own, opened, keyed and
// set up as the project's connections are: a key of 64 hex digits (an installation's own) is the
// cipher's key as it stands, any other a passphrase.
// The database file opened with plain SQLCipher as the client opens it (a 64-digit key is a raw key).
inline sqlite3* RawOpenPayees(const std::filesystem::path& file, const std::string& key) {
    const bool digits = key.size() == 64 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                            return std::isxdigit(c) != 0;
                        });
    const std::string cipherKey = digits ? "x'" + key + "'" : key;
    sqlite3* raw = nullptr;
    Check(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK, "raw open");
    Check(sqlite3_key(raw, cipherKey.data(), static_cast<int>(cipherKey.size())) == SQLITE_OK, "raw key");
    Check(sqlite3_exec(raw, kwo::tessera::kConnectionPragmas, nullptr, nullptr, nullptr) == SQLITE_OK,
          [raw] { return "raw pragmas: " + std::string(sqlite3_errmsg(raw)); });
    return raw;
}

inline RawPayees RawLoadPayees(const std::filesystem::path& file, const std::string& key, int64_t agent) {
    sqlite3* raw = RawOpenPayees(file, key);
    RawPayees payees = RawLoadPayees(raw, agent);
    sqlite3_close(raw);
    return payees;
}

// How many saved payees of `agent` in `db` a condition over the payee table's columns selects.
inline int64_t RawCountPayees(sqlite3* db, int64_t agent, const std::string& condition) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT count(*) FROM NSRJCXXZB WHERE KJYWRID = ? AND (" + condition + ")";
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK,
          [db] { return std::string(sqlite3_errmsg(db)); });
    sqlite3_bind_int64(st, 1, agent);
    Check(sqlite3_step(st) == SQLITE_ROW, [db] { return std::string(sqlite3_errmsg(db)); });
    const int64_t n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

}  // namespace kwo_bench
