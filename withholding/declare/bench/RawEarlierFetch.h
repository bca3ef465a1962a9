#pragma once
// The raw libraries' side of the earlier months' fetch: the same records the bureau answered, made into
// the business file, packed as the bureau packs its answer (zip, Base64, the answer document, Base64,
// gzip, AES-GCM, Base64 and its HMAC), sent through a loopback socket, read back the same way (the
// answer's and the business file's XML parsed, each record's payee looked up by its document) and stored
// into SQLCipher with prepared statements in one transaction. Bench code only.

#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace kwo_bench {

// The amounts of an earlier-period record in the order of the business file's elements.
inline constexpr const char* kEarlierAmounts[] = {
    "ljsre",    "ljmssr",     "ljzxkcHj", "ljqtkcHj", "ljjmse",     "ljyiyujse",  "ljznjyzc",
    "ljsylrzc", "ljzfdklxzc", "ljzfzjzc", "ljjxjyzc", "ljzxfjkcHj", "ljzykcdjze", "ljfy"};
// The columns of the earlier-period table they are stored in, in the same order.
inline constexpr const char* kEarlierColumns[] = {"SRE",    "MSSR",   "ZXKC",     "QTKC",     "JMSE",
                                                  "YKJSE",  "ZNJYZC", "SYLRZC",   "ZFDKLXZC", "ZFZJZC",
                                                  "JXJYZC", "ZXFJKC", "ZYKCDJZE", "FY"};
inline constexpr size_t kEarlierAmountCount = std::size(kEarlierAmounts);

struct EarlierRecord {
    std::string type;    // document type
    std::string number;  // document number
    std::string item;    // income item
    std::array<double, kEarlierAmountCount> amounts{};
};

struct RawFetchWork {
    int agent = 0;
    std::string month;                   // the income month the records are stored under ("yyyyMM")
    std::vector<EarlierRecord> records;  // what the bureau answered
    // Document type, a tab and the number -> the payee's id: the payee list the client has loaded.
    std::unordered_map<std::string, std::string> payees;
    // The statements that create the earlier-period table and its indexes, as the client's database has
    // them.
    std::vector<std::string> schema;
};

// The seconds the raw side takes for the whole fetch; its database lives in `folder`, where the month
// before's records stand first, as the client's table holds them.
double RawEarlierFetch(const RawFetchWork& work, const std::filesystem::path& folder);

}  // namespace kwo_bench
