/*
 * Runs a whole fetch of earlier-period records on plain libraries, in one process, and measures
 * it. The helpers mostly come in pairs that undo each other, and RawEarlierFetch chains them: it
 * fills the table first, starts the clock, builds and wraps the business file, passes it through a
 * socket pair, unwraps it in the opposite order and stores what it read. The helpers share no
 * state; one random key, made per run, is handed to both the cipher and the signature. The records
 * read back hold pointers into the parsed text and the payee map, so those must outlive the final
 * store.
 */
#include "withholding/declare/bench/RawEarlierFetch.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string_view>
#include <thread>

#include "testing/BenchSupport.h"

namespace kwo_bench {

namespace {

// The pointer is only good while the string lives and is not resized.
const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::string Base64(const std::string& bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string FromBase64(const char* text, size_t size) {
    std::string out(3 * (size / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text), static_cast<int>(size));
    // A length that is not a multiple of four, or a foreign character, makes the decoder answer a
    // negative number.
    Check(n >= 0, "Base64");
    // The decoder counts padding as zero bytes, so they are cut off here: "QQ==" decodes to 3
    // bytes, has two '=' and leaves 1. The test on size keeps the index inside an empty or very
    // short text.
    size_t padding = 0;
    while (padding < 2 && size > padding && text[size - 1 - padding] == '=')
        ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

std::string FromBase64(const std::string& text) {
    return FromBase64(text.data(), text.size());
}

// A zip of the one entry, deflated at the quickest level as the bureau packs it.
std::string Zip(const std::string& name, const std::string& bytes) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    // Closing the archive gives up its hold on the source; this extra reference keeps the packed
    // bytes readable afterwards and is released by zip_source_free below.
    zip_source_keep(src);
    // The entry's source refers to the caller's bytes without copying them. They are read and
    // compressed only in zip_close, so they must stay unchanged until then.
    const zip_int64_t at =
        zip_file_add(za, name.c_str(), zip_source_buffer(za, bytes.data(), bytes.size(), 0), ZIP_FL_ENC_RAW);
    Check(at >= 0 && zip_set_file_compression(za, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 1) == 0,
          "zip");
    Check(zip_close(za) == 0, "zip written");
    std::string out;
    // The size is found by seeking to the end; without the seek back to the start the read would
    // find nothing.
    zip_source_open(src);
    zip_source_seek(src, 0, SEEK_END);
    out.resize(static_cast<size_t>(zip_source_tell(src)));
    zip_source_seek(src, 0, SEEK_SET);
    zip_source_read(src, out.data(), out.size());
    zip_source_close(src);
    zip_source_free(src);
    return out;
}

std::string Unzip(const std::string& archive, const char* name) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
    Check(za != nullptr, "zip opened");
    zip_stat_t st;
    zip_stat_init(&st);
    // The entry is found whatever its case or folder. Its recorded size sets the output's length,
    // and a read that yields fewer bytes fails.
    Check(zip_stat(za, name, ZIP_FL_NOCASE | ZIP_FL_NODIR, &st) == 0, "zip entry");
    zip_file_t* f = zip_fopen(za, name, ZIP_FL_NOCASE | ZIP_FL_NODIR);
    std::string out(static_cast<size_t>(st.size), '\0');
    Check(f && zip_fread(f, out.data(), out.size()) == static_cast<zip_int64_t>(out.size()), "zip read");
    zip_fclose(f);
    zip_close(za);
    return out;
}

// gzip as the bureau's answers are: Huffman coding alone, Base64 text repeats no strings worth finding.
std::string Gzip(const std::string& bytes) {
    z_stream z{};
    // Window bits of 15 + 16 ask zlib for a gzip header and trailer instead of its own.
    Check(deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_HUFFMAN_ONLY) == Z_OK, "deflate");
    // deflateBound gives room for the worst case, so a single call with Z_FINISH must reach the
    // end of the stream.
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = const_cast<Bytef*>(Bytes(bytes));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    Check(deflate(&z, Z_FINISH) == Z_STREAM_END, "deflated");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string Gunzip(const std::string& bytes) {
    z_stream z{};
    Check(inflateInit2(&z, 15 + 16) == Z_OK, "inflate");
    z.next_in = const_cast<Bytef*>(Bytes(bytes));
    z.avail_in = static_cast<uInt>(bytes.size());
    // A first guess that the loop doubles whenever it is full: 1000 bytes in start with 3024 out,
    // then 6048.
    std::string out(bytes.size() * 2 + 1024, '\0');
    int result = Z_OK;
    while (result == Z_OK) {
        if (z.total_out == out.size())
            out.resize(out.size() * 2);
        // Growing the string may move it, so the output pointer is worked out anew from total_out
        // on each round.
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        result = inflate(&z, Z_NO_FLUSH);
    }
    // Input that is cut short leaves the loop with Z_BUF_ERROR, so it fails here and is not taken
    // for a shorter text.
    Check(result == Z_STREAM_END, "inflated");
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Twelve bytes is OpenSSL's default nonce length for GCM, which is why neither Seal nor Open sets
// one.
constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;

// AES-256-GCM: the nonce, the sealed bytes, the tag.
std::string Seal(const std::string& plain, const unsigned char* key) {
    // GCM keeps the length of the text, so 100 bytes become 128: the nonce at 0 to 11, the sealed
    // bytes at 12 to 111, the tag at 112 to 127. Open relies on the same layout.
    std::string out(kNonce + plain.size() + kTag, '\0');
    unsigned char* o = reinterpret_cast<unsigned char*>(out.data());
    // The nonce must be new for each sealing, as GCM loses its protection when one is used twice
    // under a key.
    Check(RAND_bytes(o, kNonce) == 1, "nonce");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    // The tag exists only once the final step has run, so it is fetched last.
    Check(EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, o) == 1 &&
              EVP_EncryptUpdate(ctx, o + kNonce, &len, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx, o + kNonce + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTag, o + kNonce + plain.size()) == 1,
          "sealed");
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

std::string Open(const std::string& sealed, const unsigned char* key) {
    // Checked first, because the subtraction below is unsigned and would wrap on a shorter input.
    Check(sealed.size() >= kNonce + kTag, "sealed size");
    const size_t size = sealed.size() - kNonce - kTag;
    std::string out(size, '\0');
    const unsigned char* s = Bytes(sealed);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    std::string tag = sealed.substr(kNonce + size);
    // The tag has to be set before the final step, which compares it; the plain bytes are returned
    // only after that comparison has passed.
    Check(EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, s) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len, s + kNonce,
                                static_cast<int>(size)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &len) == 1,
          "opened");
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

// The HMAC-SHA256 of the SHA-256 digest of the text, as the answer's signature covers it.
std::string Signature(const std::string& text, const unsigned char* key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    // The key's length is fixed here, so callers must pass 32 bytes.
    HMAC(EVP_sha256(), key, 32, digest, size, mac, &macSize);
    return std::string(reinterpret_cast<const char*>(mac), macSize);
}

// The bytes through a loopback socket: one thread writes them, this one reads them.
std::string ThroughSocket(const std::string& bytes) {
    int pair[2];
    Check(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0, "socket pair");
    // A socket's buffer is limited: with one thread writing everything before reading, a large
    // answer would block for ever. Hence the second thread.
    std::thread writer([&] {
        size_t at = 0;
        while (at < bytes.size()) {
            // A write may take only part of what is offered, so the loop goes on from where it
            // stopped.
            const ssize_t n = ::write(pair[0], bytes.data() + at, bytes.size() - at);
            Check(n > 0, "socket write");
            at += static_cast<size_t>(n);
        }
        ::shutdown(pair[0], SHUT_WR);
    });
    std::string out;
    out.reserve(bytes.size());
    char buffer[1 << 16];
    // The loop ends at end of stream, which the writer's shutdown brings about; its descriptor is
    // closed only after the join, so without the shutdown this read would never return.
    for (ssize_t n; (n = ::read(pair[1], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    writer.join();
    ::close(pair[0]);
    ::close(pair[1]);
    return out;
}

void Exec(sqlite3* db, const std::string& sql) {
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
          [&] { return sql + ": " + sqlite3_errmsg(db); });
}

// A record as read back: the payee's id, its item and its amounts.
struct ReadRecord {
    // Both pointers are borrowed: the payee's id from the work's map, the item from the work's
    // records or from the parsed business file. Their owners must outlive the call to Store.
    const std::string* payee;
    const char* item;
    std::array<double, kEarlierAmountCount> amounts;
};

// Stores the records under the month, replacing every record of the agent, in one transaction.
void Store(sqlite3* db, int agent, const std::string& month, const std::vector<ReadRecord>& records) {
    std::string insert = "INSERT OR REPLACE INTO KWO_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, GXBZ";
    std::string marks = "?, ?, ?, ?, ?";
    // Names and marks grow together, one pair per amount: 5 fixed columns and 14 amounts make 19
    // parameters.
    for (const char* column : kEarlierColumns) {
        insert += std::string(", ") + column;
        marks += ", ?";
    }
    insert += ") VALUES (" + marks + ")";
    Exec(db, "BEGIN");
    // The month is not part of the condition, so rows stored under another month go too.
    Exec(db, "DELETE FROM KWO_YKYJ_WYLJB WHERE KJYWRID = " + std::to_string(agent));
    sqlite3_stmt* s = nullptr;
    Check(sqlite3_prepare_v2(db, insert.c_str(), -1, &s, nullptr) == SQLITE_OK, "insert prepared");
    for (const ReadRecord& r : records) {
        sqlite3_bind_int(s, 1, agent);
        // SQLITE_STATIC makes SQLite use the text where it lies, without a copy, so it must stay
        // in place until the row is stored.
        sqlite3_bind_text(s, 2, month.data(), static_cast<int>(month.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 3, r.payee->data(), static_cast<int>(r.payee->size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 4, r.item, -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 5, 1);
        // Parameters count from 1 and the first five are taken, so amount 0 is bound to 6 and
        // amount 13 to 19.
        for (size_t i = 0; i < kEarlierAmountCount; ++i)
            sqlite3_bind_double(s, static_cast<int>(i) + 6, r.amounts[i]);
        Check(sqlite3_step(s) == SQLITE_DONE, "record stored");
        // A statement must be reset before it takes new bindings for the next record.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    Exec(db, "COMMIT");
}

}  // namespace

double RawEarlierFetch(const RawFetchWork& work, const std::filesystem::path& folder) {
    unsigned char key[32];
    Check(RAND_bytes(key, sizeof key) == 1, "key");
    const std::string dbFile = (folder / "raw-earlier.db").string();
    // A database left by an earlier run would already hold the tables that the schema is about to
    // create.
    std::remove(dbFile.c_str());
    sqlite3* db = nullptr;
    Check(sqlite3_open(dbFile.c_str(), &db) == SQLITE_OK, "open");
    // The key must be given before anything touches the database, so it comes ahead of the schema.
    Check(sqlite3_key(db, "bench-key", 9) == SQLITE_OK, "key");
    for (const std::string& create : work.schema)
        Exec(db, create);
    // The month before's records stand as the client's table holds them when its fetch begins.
    std::vector<ReadRecord> before;
    before.reserve(work.records.size());
    for (const EarlierRecord& r : work.records) {
        // The look-up key is type, tab, number, the form in which the payee map is filled. A
        // record without a payee ends the run already here, before the clock starts.
        const auto payee = work.payees.find(r.type + '\t' + r.number);
        Check(payee != work.payees.end(), "payee of a record");
        before.push_back({&payee->second, r.item.c_str(), r.amounts});
    }
    // These rows stand under a month of their own, so that the timed store has as many old rows to
    // delete as it writes new ones.
    Store(db, work.agent, "000000", before);
    before = {};

    const Clock::time_point start = Clock::now();
    // Made: the business file of the records.
    std::string business = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><wqsbsjLb>";
    business.reserve(business.size() + 500 * work.records.size());
    char number[32];
    // Text goes in as it is, without escaping, so it must hold no markup characters.
    auto element = [&](const char* name, std::string_view text) {
        business += '<';
        business += name;
        business += '>';
        business += text;
        business += "</";
        business += name;
        business += '>';
    };
    for (const EarlierRecord& r : work.records) {
        business += "<wqsbsj>";
        element("sfzjlxdm", r.type);
        element("sfzjhm", r.number);
        element("sdxmDm", r.item);
        for (size_t i = 0; i < kEarlierAmountCount; ++i) {
            // Two decimals, so 8000 is written as 8000.00. to_chars adds no terminator, hence the
            // length taken from its end pointer; a number too long for the buffer leaves the
            // element empty.
            const auto [end, ec] =
                std::to_chars(number, number + sizeof number, r.amounts[i], std::chars_format::fixed, 2);
            element(kEarlierAmounts[i], std::string_view(number, ec == std::errc() ? end - number : 0));
        }
        business += "</wqsbsj>";
    }
    business += "</wqsbsjLb></taxML>";
    // Packed: the archive in the answer document, the document in the JSON answer, the answer sealed.
    std::string answer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><xzjgbz>1</xzjgbz><ywbw>" +
                         Base64(Zip("ywbw.xml", business)) + "</ywbw></taxML>";
    business = std::string();
    std::string body = R"({"type":"SUCCESS","data":")" + Base64(answer) + "\"}";
    answer = std::string();
    std::string sealed = Base64(Seal(Gzip(body), key));
    body = std::string();
    // The signature covers the Base64 text as it is sent, so the receiving side can check it
    // before unpacking anything.
    const std::string signature = Signature(sealed, key);
    // Sent, and read back the other way round.
    std::string received = ThroughSocket(sealed);
    sealed = std::string();
    Check(Signature(received, key) == signature, "signature");
    body = Gunzip(Open(FromBase64(received), key));
    received = std::string();
    // The parsed JSON is a temporary that lives to the end of this statement, long enough for the
    // reference into it to be decoded without a copy.
    answer = FromBase64(nlohmann::json::parse(body).at("data").get_ref<const std::string&>());
    body = std::string();
    std::vector<ReadRecord> records;
    {
        // The parser works inside the answer's own buffer and changes it, so the document must be
        // gone before the answer is emptied; this block sees to that. The business file is
        // unpacked into its own string first.
        pugi::xml_document document;
        Check(static_cast<bool>(document.load_buffer_inplace(answer.data(), answer.size(),
                                                             pugi::parse_default | pugi::parse_embed_pcdata)),
              "answer parsed");
        const pugi::xml_node root = document.child("taxML");
        Check(root.child("xzjgbz").text().as_int() == 1, "answer succeeded");
        const char* ywbw = root.child("ywbw").text().get();
        business = Unzip(FromBase64(ywbw, std::strlen(ywbw)), "ywbw.xml");
    }
    answer = std::string();
    // This document also points into its buffer, and the records' items point there too, so both
    // it and the business text stay untouched until Store is done.
    pugi::xml_document file;
    Check(static_cast<bool>(file.load_buffer_inplace(business.data(), business.size(),
                                                     pugi::parse_default | pugi::parse_embed_pcdata)),
          "business file parsed");
    std::string document;
    records.reserve(work.records.size());
    for (pugi::xml_node record : file.child("taxML").child("wqsbsjLb").children("wqsbsj")) {
        document = record.child("sfzjlxdm").text().get();
        document += '\t';
        document += record.child("sfzjhm").text().get();
        const auto payee = work.payees.find(document);
        // An unknown payee is passed over here, but the count after the loop then falls short and
        // ends the run.
        if (payee == work.payees.end())
            continue;
        ReadRecord& r = records.emplace_back();
        r.payee = &payee->second;
        r.item = record.child("sdxmDm").text().get();
        // A missing element reads as empty text, which strtod turns into 0.
        for (size_t i = 0; i < kEarlierAmountCount; ++i)
            r.amounts[i] = std::strtod(record.child(kEarlierAmounts[i]).text().get(), nullptr);
    }
    Check(records.size() == work.records.size(), "every record read back");
    // Stored.
    Store(db, work.agent, work.month, records);
    // The time is taken after the commit and before the database is closed, so closing is not
    // counted.
    const double seconds = Seconds(start);
    sqlite3_close(db);
    return seconds;
}

}  // namespace kwo_bench
