#pragma once
// The raw work of a month's wage rows imported from a workbook: libzip and expat reading the sheet's
// cells, each row checked as the import checks it (a known document type, a payee of that document in a
// normal state in the month, readable amounts of two decimals within the payee's recorded caps, one row
// a payee), the standard deduction and the deduction totals worked out, each row given its row id
// (random bytes and their HMAC, OpenSSL), and the good rows bound into the wage table's INSERT.

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "declaring/rows/KindTable.h"
#include "outside/spreadsheet/testing/RawSheetEvents.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

// A payee as the raw import finds one by document type and number.
struct RawPayee {
    std::string nsrid;
    bool normalInMonth = true;
};

// What the raw import knows before it starts, as the project's import does: the template's captions
// with the table columns they fill, the document type names with their codes, the agent's payees by
// "code_number", and the payees' recorded deduction caps by table column.
struct RawWageSetting {
    std::map<std::string, std::string> columnOfCaption;
    std::unordered_map<std::string, std::string> documentCodes;
    std::unordered_map<std::string, RawPayee> payees;
    std::unordered_map<std::string, std::map<std::string, double>> caps;  // by payee id
    std::string rowIdKey;
    std::string month = "202406", item = "0101";
    int agent = 7;
};

// A good row: its payee, row id, note and the table's amounts by column.
struct RawWageRow {
    std::string nsrid, rowId, note;
    std::vector<double> amounts;
};

// The good rows of `workbook` as `setting` checks them against `table`'s columns; `refused` counts the
// others.
inline std::vector<RawWageRow> RawWageRows(const std::string& workbook, const kwo::KindTable& table,
                                           const RawWageSetting& setting, int& refused) {
    const std::vector<std::vector<std::string>> cells = kwo::test::RawSheetCells(workbook);
    auto columnIndex = [&table](const std::string& name) {
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (table.columns[c].name == name)
                return static_cast<int>(c);
        return -1;
    };
    // The header row, and each of its columns' table column.
    size_t header = 0;
    int kind = -1, number = -1, note = -1;
    std::vector<int> target;
    for (; header < cells.size() && kind < 0; ++header) {
        target.assign(cells[header].size(), -1);
        for (size_t c = 0; c < cells[header].size(); ++c) {
            const std::string& caption = cells[header][c];
            const std::string key = caption.starts_with("*") ? caption.substr(1) : caption;
            if (key == "证照类型")
                kind = static_cast<int>(c);
            else if (key == "证照号码")
                number = static_cast<int>(c);
            const auto column = setting.columnOfCaption.find(key);
            if (column == setting.columnOfCaption.end())
                continue;
            const int at = columnIndex(column->second);
            if (at >= 0 && (table.columns[at].format == kwo::ColumnFormat::Amount ||
                            table.columns[at].format == kwo::ColumnFormat::Decimal))
                target[c] = at;
            else if (column->second == "BZ")
                note = static_cast<int>(c);
        }
    }
    Check(kind >= 0 && number >= 0, "the workbook's header row");
    const int jcfy = columnIndex("JCFY"), kcjjchj = columnIndex("KCJJCHJ"),
              bqzxkchj = columnIndex("BQZXKCHJ"), bqqtkchj = columnIndex("BQQTKCHJ");
    std::vector<int> ownDeductions, otherDeductions;
    for (const char* name : {"JBYLAOBXF", "JBYLBXF", "SYBXF", "ZFGJJ"})
        ownDeductions.push_back(columnIndex(name));
    for (const char* name : {"NJ", "SYJKBX", "SYYLBX", "QT"})
        otherDeductions.push_back(columnIndex(name));

    std::vector<RawWageRow> rows;
    rows.reserve(cells.size() - header);
    std::unordered_set<std::string> seen;
    refused = 0;
    for (size_t r = header; r < cells.size(); ++r) {
        const std::vector<std::string>& row = cells[r];
        auto cell = [&row](int c) {
            return c >= 0 && static_cast<size_t>(c) < row.size() ? row[c] : std::string();
        };
        bool empty = true, sendable = true;
        for (const std::string& text : row) {
            empty = empty && text.empty();
            sendable = sendable && text.find("_x0000_") == std::string::npos;
        }
        if (empty)
            continue;
        const auto code = setting.documentCodes.find(cell(kind));
        const std::string documentNumber = cell(number);
        const auto payee = code == setting.documentCodes.end() || documentNumber.empty()
                               ? setting.payees.end()
                               : setting.payees.find(code->second + "_" + documentNumber);
        if (!sendable || payee == setting.payees.end() || !payee->second.normalInMonth) {
            ++refused;
            continue;
        }
        RawWageRow good{payee->second.nsrid, {}, cell(note), std::vector<double>(table.columns.size())};
        bool readable = true;
        for (size_t c = 0; c < row.size() && c < target.size(); ++c) {
            if (target[c] < 0 || row[c].empty())
                continue;
            double value = 0;
            const auto [end, error] = std::from_chars(row[c].data(), row[c].data() + row[c].size(), value);
            readable = readable && error == std::errc() && end == row[c].data() + row[c].size() &&
                       std::isfinite(value) && value >= 0;
            good.amounts[target[c]] = std::round(value * 100) / 100;
        }
        if (const auto caps = setting.caps.find(good.nsrid); caps != setting.caps.end())
            for (const auto& [column, cap] : caps->second)
                readable = readable && good.amounts[columnIndex(column)] <= cap;
        if (!readable || !seen.insert(good.nsrid).second) {
            ++refused;
            continue;
        }
        double own = 0, other = 0;
        for (int c : ownDeductions)
            own += good.amounts[c];
        for (int c : otherDeductions)
            other += good.amounts[c];
        good.amounts[jcfy] = 5000;
        good.amounts[bqzxkchj] = own;
        good.amounts[bqqtkchj] = other;
        good.amounts[kcjjchj] = 5000 + own + other;
        rows.push_back(std::move(good));
    }

    // The row ids: 12 random bytes in hexadecimal and the first 8 bytes of their HMAC-SHA256.
    std::vector<unsigned char> random(12 * rows.size());
    Check(RAND_bytes(random.data(), static_cast<int>(random.size())) == 1, "random bytes");
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* keyed = EVP_MAC_CTX_new(mac);
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    Check(EVP_MAC_init(keyed, reinterpret_cast<const unsigned char*>(setting.rowIdKey.data()),
                       setting.rowIdKey.size(), params) == 1,
          "HMAC key");
    auto hex = [](const unsigned char* bytes, size_t count, std::string& out) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        for (size_t i = 0; i < count; ++i) {
            out += kDigits[bytes[i] >> 4];
            out += kDigits[bytes[i] & 15];
        }
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string& id = rows[i].rowId;
        id.reserve(40);
        hex(&random[12 * i], 12, id);
        unsigned char tag[EVP_MAX_MD_SIZE];
        size_t length = 0;
        EVP_MAC_CTX* ctx = EVP_MAC_CTX_dup(keyed);
        Check(EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(id.data()), id.size()) == 1 &&
                  EVP_MAC_final(ctx, tag, &length, sizeof tag) == 1,
              "HMAC");
        EVP_MAC_CTX_free(ctx);
        hex(tag, 8, id);
    }
    EVP_MAC_CTX_free(keyed);
    EVP_MAC_free(mac);
    return rows;
}

// `rows` bound into `insertSQL` of `table` on `db`, every column as the wage manager writes it.
inline void InsertRawWageRows(sqlite3* db, const std::string& insertSQL, const kwo::KindTable& table,
                              const RawWageSetting& setting, const std::vector<RawWageRow>& rows) {
    enum class Source { Agent, Flag, Zero, Payee, RowId, Item, Note, Month, Start, End, Amount };
    std::vector<Source> sources;
    for (const kwo::TableColumn& c : table.columns) {
        const std::string& n = c.name;
        sources.push_back(n == "KJYWRID"                           ? Source::Agent
                          : n == "GXBZ"                            ? Source::Flag
                          : n == "NSRID"                           ? Source::Payee
                          : n == "WYID"                            ? Source::RowId
                          : n == "SDXM"                            ? Source::Item
                          : n == "BZ"                              ? Source::Note
                          : n == "QSRQ"                            ? Source::Start
                          : n == "ZZRQ"                            ? Source::End
                          : c.format == kwo::ColumnFormat::Integer ? Source::Zero
                          : c.format == kwo::ColumnFormat::Text    ? Source::Month
                                                                   : Source::Amount);
    }
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v2(db, insertSQL.c_str(), -1, &stmt, nullptr) == SQLITE_OK, "prepare");
    for (const RawWageRow& row : rows) {
        for (size_t c = 0; c < sources.size(); ++c) {
            const int p = static_cast<int>(c) + 1;
            auto text = [&](const std::string& v) {
                sqlite3_bind_text(stmt, p, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            };
            switch (sources[c]) {
                case Source::Agent:
                    sqlite3_bind_int(stmt, p, setting.agent);
                    break;
                case Source::Flag:
                    sqlite3_bind_int(stmt, p, 1);
                    break;
                case Source::Zero:
                    sqlite3_bind_int(stmt, p, 0);
                    break;
                case Source::Payee:
                    text(row.nsrid);
                    break;
                case Source::RowId:
                    text(row.rowId);
                    break;
                case Source::Item:
                    text(setting.item);
                    break;
                case Source::Note:
                    text(row.note);
                    break;
                case Source::Month:
                    text(setting.month);
                    break;
                case Source::Start:
                    sqlite3_bind_text(stmt, p, "2024-06-01", 10, SQLITE_STATIC);
                    break;
                case Source::End:
                    sqlite3_bind_text(stmt, p, "2024-06-30", 10, SQLITE_STATIC);
                    break;
                case Source::Amount:
                    sqlite3_bind_double(stmt, p, row.amounts[c]);
                    break;
            }
        }
        Check(sqlite3_step(stmt) == SQLITE_DONE, "insert");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

}  // namespace kwo_bench
