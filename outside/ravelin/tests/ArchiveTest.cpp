#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "outside/ravelin/Archive.h"
#include "outside/ravelin/ChunkedDeflate.h"

namespace fs = std::filesystem;
using kwo::ravelin::UnpackArchive;
using kwo::ravelin::UnpackLimits;

namespace {

const fs::path kCorpus = fs::path(KWO_SOURCE_DIR) / "tests/fuzz/corpus/unpack";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of an archive with the given entries, written with libzip as any other program would.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, content.data(), content.size(), 0),
                     ZIP_FL_ENC_UTF_8);
    zip_close(z);
    zip_source_open(out);
    zip_source_seek(out, 0, SEEK_END);
    std::string bytes(static_cast<size_t>(zip_source_tell(out)), '\0');
    zip_source_seek(out, 0, SEEK_SET);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

std::set<std::string> Tree(const fs::path& root) {
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root))
        found.insert(fs::relative(e.path(), root).string());
    return found;
}

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kwo-archive-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "sandbox");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Unpacks into sandbox/out and answers the refusal's message (empty when it was unpacked).
    std::string Refusal(const std::string& bytes, UnpackLimits limits = {}) {
        try {
            UnpackArchive(bytes, root_ / "sandbox" / "out", limits, "反馈包");
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    fs::path root_;
};

TEST_F(ArchiveTest, HostileArchivesAreRefusedWholeAndLeaveNothing) {
    // Each of these was crafted against an unpacker: names that climb out, absolute names, backslashes
    // (also inside a GBK name), links, names twice (also by letter case), a file where a folder is, long
    // names, dot steps, drive letters, a NUL inside a name, an encrypted entry, a size that lies and a
    // good entry followed by one whose checksum is wrong.
    size_t seen = 0;
    for (const auto& file : fs::directory_iterator(kCorpus)) {
        SCOPED_TRACE(file.path().filename().string());
        ++seen;
        const std::string message = Refusal(Read(file.path()), {1 << 20, 100});
        EXPECT_NE(message, "");
        EXPECT_EQ(message.rfind("反馈包", 0), 0u) << message;
        EXPECT_EQ(Tree(root_), std::set<std::string>{"sandbox"}) << "nothing is left, inside or out";
    }
    EXPECT_GE(seen, 16u);
}

TEST_F(ArchiveTest, SizesAndCountsAreCappedAsDeclaredAndAsInflated) {
    const std::string zeros(4 << 20, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        UnpackLimits limits;
        const char* reason;
    } cases[] = {
        {"one entry too large", Zip({{"a.xml", zeros}}), {1 << 20, 10}, "超过了允许的大小"},
        {"together too large", Zip({{"a.xml", zeros}, {"b.xml", zeros}}), {6 << 20, 10}, "超过了允许的大小"},
        {"too many entries", Zip({{"a", "1"}, {"b", "2"}, {"c", "3"}}), {1 << 20, 2}, "文件过多（3个）"},
        {"not an archive", "PK\x03\x04 no archive", {1 << 20, 10}, "不是有效的压缩文件"},
        {"inflating too far for its size", Zip({{"a.xml", zeros}}), {64 << 20, 10}, "压缩比过高"},
        {"a path longer than the system takes",
         Zip({{[] {
                   std::string deep;
                   for (int i = 0; i < 3000; ++i)
                       deep += "d/";
                   return deep + "f";
               }(),
               "x"}}),
         {1 << 20, 10},
         "的路径过长"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(Refusal(c.bytes, c.limits).find(c.reason), std::string::npos) << Refusal(c.bytes, c.limits);
        EXPECT_EQ(Tree(root_), std::set<std::string>{"sandbox"});
    }
}

TEST_F(ArchiveTest, AGoodArchiveIsUnpackedInOrderBesideWhatWasThere) {
    const fs::path out = root_ / "sandbox" / "out";
    fs::create_directories(out);
    std::ofstream(out / "request.xml") << "<r/>";
    const auto files = UnpackArchive(
        Zip({{"SB_HEAD.xml", "<head/>"}, {"fk/申报反馈.xml", "<fk/>"}, {"fk/", ""}}), out, {}, "反馈包");
    ASSERT_EQ(files, (std::vector<fs::path>{out / "SB_HEAD.xml", out / "fk/申报反馈.xml"}));
    EXPECT_EQ(Read(out / "fk/申报反馈.xml"), "<fk/>");
    EXPECT_EQ(Tree(out), (std::set<std::string>{"request.xml", "SB_HEAD.xml", "fk", "fk/申报反馈.xml"}));
    EXPECT_EQ(fs::status(out / "SB_HEAD.xml").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // A name already there is never replaced: the archive is refused and the earlier file stays.
    EXPECT_NE(Refusal(Zip({{"new.xml", "n"}, {"request.xml", "forged"}})).find("已存在"), std::string::npos);
    EXPECT_EQ(Read(out / "request.xml"), "<r/>");
    EXPECT_FALSE(fs::exists(out / "new.xml"));
    EXPECT_EQ(Tree(out).size(), 4u);
}

}  // namespace

TEST_F(ArchiveTest, TheStagingLeftByAKilledUnpackIsRemovedByTheNextOne) {
    const fs::path out = root_ / "sandbox" / "out";
    // One left by a process that is gone, one in the old form, and one of a process that runs.
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path stale = out / (".unpack-" + std::to_string(gone) + "-abc123");
    const fs::path old = out / ".unpack-Xy12Zq";
    const fs::path running = out / (".unpack-" + std::to_string(::getppid()) + "-def456");
    for (const fs::path& p : {stale, old, running}) {
        fs::create_directories(p);
        std::ofstream(p / "half.xml") << "<a";
    }
    EXPECT_EQ(Refusal(Zip({{"a.xml", "<a/>"}})), "");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(running / "half.xml"));
    EXPECT_EQ(Read(out / "a.xml"), "<a/>");
}

// However hard a gzip text packs, it gives back exactly the bytes packed: a text that repeats itself,
// bytes that repeat nothing (Base64 of random bytes), a single byte and none.
TEST(Packing, EveryPackingGivesBackTheBytesPacked) {
    using kwo::ravelin::Packing;
    std::string repeated;
    for (int i = 0; i < 5000; ++i)
        repeated += "<ljsre>" + std::to_string(i % 97) + ".00</ljsre>";
    std::string unrepeated;
    uint32_t x = 2463534242u;
    static constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 100000; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        unrepeated += kBase64[x % 64];
    }
    for (Packing packing : {Packing::Smallest, Packing::Quick, Packing::Unrepeated}) {
        for (const std::string& bytes : {repeated, unrepeated, std::string("a"), std::string()}) {
            const std::string gz = kwo::ravelin::GZip(bytes, packing);
            EXPECT_EQ(kwo::ravelin::GUnzip(gz, bytes.size()), bytes) << static_cast<int>(packing);
        }
    }
}

// An archive made piece by piece opens to the bytes added, in many pieces and in none, as one made
// whole does.
TEST(Packing, AnArchiveMadePieceByPieceOpensToItsBytes) {
    std::string records;
    for (int i = 0; i < 200000; ++i)
        records += "<wqsbsj><sfzjhm>11010119900101" + std::to_string(1000 + i % 9000) + "</sfzjhm></wqsbsj>";
    for (const std::string& bytes : {records, std::string("<a/>"), std::string()}) {
        kwo::ravelin::ZipStream stream("ywbw.xml");
        for (size_t at = 0; at < bytes.size(); at += 77777)
            stream.Add(std::string_view(bytes).substr(at, 77777));
        const std::string archive = stream.Finish();
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
        zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        ASSERT_NE(zip, nullptr) << zip_error_strerror(&error);
        ASSERT_EQ(zip_get_num_entries(zip, 0), 1);
        EXPECT_STREQ(zip_get_name(zip, 0, 0), "ywbw.xml");
        zip_file_t* file = zip_fopen_index(zip, 0, 0);
        ASSERT_NE(file, nullptr);
        std::string read(bytes.size() + 1, '\0');
        const zip_int64_t got = zip_fread(file, read.data(), read.size());
        read.resize(static_cast<size_t>(std::max<zip_int64_t>(got, 0)));
        zip_fclose(file);
        zip_close(zip);
        EXPECT_EQ(read, bytes);
    }
}

namespace {

// Rows of a document as a month of payees writes them: they repeat their markup, not their figures.
std::string Rows(size_t bytes) {
    std::string text;
    uint32_t x = 2463534242u;
    while (text.size() < bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        text += "<zhsdykyjbgbLjMx><sfzjhm>" + std::to_string(x) + "</sfzjhm><ljsre>" +
                std::to_string(x % 100000) + ".00</ljsre></zhsdykyjbgbLjMx>\r\n";
    }
    text.resize(bytes);
    return text;
}

std::string InflateRaw(const std::string& deflated, size_t size) {
    std::string out(size, '\0');
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u) << "nothing follows the final block";
    out.resize(out.size() - stream.avail_out);
    inflateEnd(&stream);
    return out;
}

// An entry of an archive as it is stored (its deflated bytes) with its method, sizes and CRC before them;
// empty when the archive or the entry cannot be read.
std::string StoredEntry(const fs::path& archive, zip_uint64_t index) {
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z)
        return {};
    std::string stored;
    zip_stat_t st;
    zip_file_t* entry = nullptr;
    if (zip_stat_index(z, index, 0, &st) == 0 && (entry = zip_fopen_index(z, index, ZIP_FL_COMPRESSED))) {
        stored = std::to_string(st.comp_method) + " " + std::to_string(st.size) + " " +
                 std::to_string(st.comp_size) + " " + std::to_string(st.crc) + "\n";
        std::string bytes(static_cast<size_t>(st.comp_size), '\0');
        if (zip_fread(entry, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()))
            stored += bytes;
        else
            stored.clear();
        zip_fclose(entry);
    }
    zip_close(z);
    return stored;
}

}  // namespace

// A file deflated in pieces on several threads inflates as one stream to exactly its bytes, with its
// size and CRC, whether it ends inside a piece, on a piece's end, on a round's end, or is empty.
TEST_F(ArchiveTest, AFileDeflatedInChunksInflatesAsOneStreamToItsBytes) {
    constexpr size_t kChunk = 32 * 1024;  // the smallest piece: its dictionary is a whole piece
    for (const size_t size :
         {size_t{0}, size_t{1}, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk, 6 * kChunk, 7 * kChunk + 123}) {
        SCOPED_TRACE(size);
        const std::string bytes = Rows(size);
        const fs::path file = root_ / "rows.xml";
        std::ofstream(file, std::ios::binary) << bytes;
        const kwo::ravelin::DeflatedFile deflated = kwo::ravelin::DeflateInChunks(file, 6, kChunk, 3);
        EXPECT_EQ(deflated.size, size);
        EXPECT_EQ(deflated.crc,
                  crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
        EXPECT_EQ(InflateRaw(deflated.bytes, size + 1), bytes);
    }
    EXPECT_THROW(kwo::ravelin::DeflateInChunks(root_ / "none.xml", 6, kChunk, 3), std::runtime_error);
}

// Bytes deflated as they are written make the stream their file makes, however the writer cut them:
// pieces smaller than a chunk, across chunks, of several chunks at once, ending on a chunk's end.
TEST_F(ArchiveTest, BytesDeflatedAsTheyAreWrittenMakeTheStreamOfTheirFile) {
    constexpr size_t kChunk = 32 * 1024;
    const struct {
        size_t size;
        size_t cut;
    } cases[] = {{0, 1},          {1, 1},          {kChunk, 1000},           {kChunk, kChunk},
                 {kChunk + 1, 7}, {5 * kChunk, 3}, {5 * kChunk, 2 * kChunk}, {7 * kChunk + 123, 40'000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " in pieces of " + std::to_string(c.cut));
        const std::string bytes = Rows(c.size);
        std::ofstream(root_ / "rows.xml", std::ios::binary) << bytes;
        const kwo::ravelin::DeflatedFile whole =
            kwo::ravelin::DeflateInChunks(root_ / "rows.xml", 6, kChunk, 3);
        kwo::ravelin::ChunkedDeflater deflater(6, kChunk, 3);
        for (size_t at = 0; at < bytes.size(); at += c.cut)
            deflater.Append(std::string_view(bytes).substr(at, c.cut));
        const kwo::ravelin::DeflatedFile written = deflater.Finish();
        EXPECT_EQ(written.bytes, whole.bytes);
        EXPECT_EQ(written.size, whole.size);
        EXPECT_EQ(written.crc, whole.crc);
        EXPECT_EQ(InflateRaw(written.bytes, c.size + 1), bytes);
    }
}

// A document deflated as it was written goes into the archive as it was deflated: its entry is the one
// its file alone makes. One deflated for other bytes than its file now holds is not taken: the
// archive holds the file.
TEST_F(ArchiveTest, ADocumentDeflatedAsWrittenIsZippedAsItsFileWouldBe) {
    const std::string large = Rows((size_t{16} << 20) + 4567);
    const fs::path document = root_ / "TaxMLBd_A061005019.xml";
    std::ofstream(document, std::ios::binary) << large;
    std::ofstream(root_ / "small.xml", std::ios::binary) << "<a/>";
    kwo::ravelin::ZipFiles({document, root_ / "small.xml"}, root_ / "alone.zip");

    std::unique_ptr<kwo::ravelin::ChunkedDeflater> deflater = kwo::ravelin::EntryDeflater();
    for (size_t at = 0; at < large.size(); at += 65'537)
        deflater->Append(std::string_view(large).substr(at, 65'537));
    std::vector<kwo::ravelin::WrittenDeflated> written;
    written.push_back({document, deflater->Finish()});
    kwo::ravelin::ZipFiles({document, root_ / "small.xml"}, root_ / "written.zip", written);
    for (const zip_uint64_t entry : {0u, 1u}) {
        SCOPED_TRACE(entry);
        const std::string alone = StoredEntry(root_ / "alone.zip", entry);
        EXPECT_FALSE(alone.empty());
        EXPECT_EQ(StoredEntry(root_ / "written.zip", entry), alone);
    }

    // Taken as it stands, not read back: a deflate of other bytes of the file's size is what the
    // archive holds (the writer's promise is that it gave every byte it wrote).
    std::string other = large;
    other.replace(0, 5, "<row>");
    std::unique_ptr<kwo::ravelin::ChunkedDeflater> otherDeflater = kwo::ravelin::EntryDeflater();
    otherDeflater->Append(other);
    kwo::ravelin::ZipFiles({document}, root_ / "taken.zip", {{document, otherDeflater->Finish()}});
    EXPECT_EQ(
        Read(kwo::ravelin::UnzipFile(root_ / "taken.zip", root_ / "sandbox" / "taken", UnpackLimits{}).at(0)),
        other);

    // The file rewritten longer after it was deflated.
    const std::string longer = large + Rows(1000);
    std::ofstream(document, std::ios::binary) << longer;
    kwo::ravelin::ZipFiles({document, root_ / "small.xml"}, root_ / "changed.zip", written);
    const std::vector<fs::path> files =
        kwo::ravelin::UnzipFile(root_ / "changed.zip", root_ / "sandbox" / "out", UnpackLimits{});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(Read(files[0]), longer);
}

// An archive of a large document beside a small one, as a declaration's are zipped: the large one is
// deflated in pieces, and both come back as they were through the unpacker's own checks (sizes, CRC).
TEST_F(ArchiveTest, ALargeDocumentIsZippedInChunksAndUnpackedAsItWas) {
    const std::string large = Rows((size_t{16} << 20) + 4567);
    std::ofstream(root_ / "TaxMLBd_A061005019.xml", std::ios::binary) << large;
    std::ofstream(root_ / "small.xml", std::ios::binary) << "<a/>";
    kwo::ravelin::ZipFiles({root_ / "TaxMLBd_A061005019.xml", root_ / "small.xml"}, root_ / "forms.zip");
    const std::vector<fs::path> files =
        kwo::ravelin::UnzipFile(root_ / "forms.zip", root_ / "sandbox" / "out", UnpackLimits{});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(Read(files[0]), large);
    EXPECT_EQ(Read(files[1]), "<a/>");
    int error = 0;
    zip_t* z = zip_open((root_ / "forms.zip").c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(z, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(st.comp_size, st.size / 2);
    zip_close(z);
}
