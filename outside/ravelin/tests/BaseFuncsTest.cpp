/*
 * Exercises the IBaseFuncs service through its interface alone, with real files under the
 * fixture's folder dir_, real environment variables, a thread and child processes. Refusals come
 * back as false, an empty text or a zero date, often with a reason in GetLastErrorText, and output
 * arguments are often filled with old content first to show that a refusal clears them. Keys and
 * limits are read from the environment or Ravelin.ini when a call needs them, so a test can change
 * them between two calls. The environment outlives a test, so a variable set here has to be unset
 * before the test ends.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/services/BaseFuncsIntf.h"
#include "outside/ravelin/tests/RavelinFixture.h"

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::DateTime;

namespace {

class BaseFuncsTest : public RavelinTest {
  protected:
    // The base fixture is set up before the service is fetched. A fatal failure here keeps the
    // test body from running, so no body sees a null funcs_.
    void SetUp() override {
        RavelinTest::SetUp();
        funcs_ = Default<kwo::IBaseFuncs>();
        ASSERT_TRUE(funcs_);
    }

    // An archive with the given entries, written with libzip as any other program would.
    void MakeZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
        int error = 0;
        zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        for (const auto& [name, content] : entries) {
            // The last argument 0 makes libzip borrow the content, and it reads it only in
            // zip_close, so the entries must stay alive and unchanged until then.
            zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
            // The name goes in as given, which is what lets a test write entries such as
            // "../evil.txt". An ASSERT in this helper leaves only the helper; the calling test
            // runs on.
            ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
        }
        // Until the close succeeds there is no archive on disk.
        ASSERT_EQ(zip_close(z), 0);
    }

    // The parse result is dereferenced unchecked, so pass only literals that are valid amounts.
    static Amount Money(const char* text) { return *Amount::Parse(text); }

    kwo::Ref<kwo::IBaseFuncs> funcs_;
};

TEST_F(BaseFuncsTest, ParameterTexts) {
    // The value holds both separators of a parameter text, ";" and "=", and must still come back
    // whole.
    std::string text = funcs_->SetParamValue("", "SERVICEDLL", "/opt/a;b=c.so");
    text = funcs_->SetParamValue(text, "ExecuteType", "1");
    EXPECT_EQ(funcs_->GetParamValue(text, "SERVICEDLL"), "/opt/a;b=c.so");
    EXPECT_TRUE(funcs_->HasParam(text, "ExecuteType"));
    text = funcs_->DeleteParamValue(text, "ExecuteType");
    EXPECT_FALSE(funcs_->HasParam(text, "ExecuteType"));
    EXPECT_EQ(funcs_->GetParamValue(text, "Missing"), "");

    // Fields count from 0 and empty ones keep their place: in "a|b||d" field 2 is the gap between
    // the bars and field 3 is "d". An index past the end, here 4, gives an empty text too.
    EXPECT_EQ(funcs_->GetDelimitedField("a|b||d", 1, "|"), "b");
    EXPECT_EQ(funcs_->GetDelimitedField("a|b||d", 2, "|"), "");
    EXPECT_EQ(funcs_->GetDelimitedField("a|b||d", 3, "|"), "d");
    EXPECT_EQ(funcs_->GetDelimitedField("a|b||d", 4, "|"), "");
}

TEST_F(BaseFuncsTest, ZipRoundTrip) {
    fs::create_directories(dir_ / "in");
    WriteFile(dir_ / "in" / "a.txt", "alpha");
    WriteFile(dir_ / "in" / "申报表.xml", "<root>数据</root>");
    // The list mixes both kinds of line break and ends with one; neither may add an empty or
    // mangled name.
    std::string list =
        (dir_ / "in" / "a.txt").string() + "\r\n" + (dir_ / "in" / "申报表.xml").string() + "\n";
    ASSERT_TRUE(funcs_->ZipFiles(list, (dir_ / "pack.zip").string())) << funcs_->GetLastErrorText();

    std::string files;
    ASSERT_TRUE(funcs_->UnzipFile((dir_ / "pack.zip").string(), (dir_ / "out").string(), files))
        << funcs_->GetLastErrorText();
    // Full paths come back in the order of the archive, joined by a line feed with none after the
    // last. The entries carry the file names without their source folder.
    EXPECT_EQ(files, (dir_ / "out" / "a.txt").string() + "\n" + (dir_ / "out" / "申报表.xml").string());
    EXPECT_EQ(ReadFile(dir_ / "out" / "a.txt"), "alpha");
    EXPECT_EQ(ReadFile(dir_ / "out" / "申报表.xml"), "<root>数据</root>");

    // One missing input fails the whole call, and no half-made archive stays behind.
    EXPECT_FALSE(funcs_->ZipFiles((dir_ / "in" / "none.txt").string(), (dir_ / "bad.zip").string()));
    EXPECT_FALSE(fs::exists(dir_ / "bad.zip"));
}

TEST_F(BaseFuncsTest, ArchivesWhoseEntriesLeaveTheFolderAreRefusedWhole) {
    // In turn: a climb, an absolute path, a climb after a descent ("sub/../../evil.txt" ends one
    // level above the target), a backslash and a drive letter.
    for (const char* bad :
         {"../evil.txt", "/tmp/evil.txt", "sub/../../evil.txt", "..\\evil.txt", "C:evil.txt"}) {
        SCOPED_TRACE(bad);
        fs::path zip = dir_ / "slip.zip";
        // The harmless entry comes first, so an unpacker that checked names while writing would
        // already have left good.txt behind.
        MakeZip(zip, {{"good.txt", "fine"}, {bad, "owned"}});
        // Filled beforehand to show that a refusal empties the list.
        std::string files = "stale";
        EXPECT_FALSE(funcs_->UnzipFile(zip.string(), (dir_ / "target" / "x").string(), files));
        EXPECT_NE(funcs_->GetLastErrorText().find("不安全"), std::string::npos);
        EXPECT_EQ(files, "");
        EXPECT_FALSE(fs::exists(dir_ / "target" / "x" / "good.txt")) << "nothing is written";
        // From target/x, "../evil.txt" would land here.
        EXPECT_FALSE(fs::exists(dir_ / "target" / "evil.txt"));
        EXPECT_FALSE(fs::exists(dir_ / "evil.txt"));
    }
    std::string files;
    // Two dots inside a name are no step upwards, so "a..b.txt" has to be accepted; a plain search
    // for ".." would refuse it.
    MakeZip(dir_ / "ok.zip", {{"sub/inner.txt", "in"}, {"a..b.txt", "dots"}});
    EXPECT_TRUE(funcs_->UnzipFile((dir_ / "ok.zip").string(), (dir_ / "ok").string(), files));
    EXPECT_EQ(ReadFile(dir_ / "ok" / "sub" / "inner.txt"), "in");
}

TEST_F(BaseFuncsTest, EncryptionRoundTripAndRefusals) {
    std::string plain = "纳税人识别号=91110000;金额=1234.56\n";
    // The NUL is added as a counted string because a literal would end at it; content behind a NUL
    // must survive as well.
    plain += std::string(1, '\0') + "binary";
    WriteFile(dir_ / "plain.dat", plain);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        fs::path enc = dir_ / "enc.dat", dec = dir_ / "dec.dat";
        ASSERT_TRUE(funcs_->EncryptFile((dir_ / "plain.dat").string(), enc.string(), mode, "pmzr6184"));
        std::string sealed = ReadFile(enc);
        // Sealed content opens with this four-byte mark, and the plain text must not show through
        // behind it.
        EXPECT_EQ(sealed.substr(0, 4), "KWOE");
        EXPECT_EQ(sealed.find("纳税人"), std::string::npos);
        ASSERT_TRUE(funcs_->DecryptFile(enc.string(), dec.string(), mode, "pmzr6184"))
            << funcs_->GetLastErrorText();
        EXPECT_EQ(ReadFile(dec), plain);
        // Removed so that the check at the end of the round speaks only of the refused calls that
        // follow.
        fs::remove(dec);

        // The key differs in its last character only, and the refusal has to name the key or a
        // change as the reason.
        EXPECT_FALSE(funcs_->DecryptFile(enc.string(), dec.string(), mode, "pmzr6185"));
        EXPECT_NE(funcs_->GetLastErrorText().find("密钥不正确或内容已被修改"), std::string::npos);
        // The mode is bound to the content: what was sealed in mode 0 does not open in mode 1, nor
        // the other way round.
        EXPECT_FALSE(funcs_->DecryptFile(enc.string(), dec.string(), 1 - mode, "pmzr6184"));
        // One bit is flipped at a time, in a fresh copy: twice shortly after the mark, once in the
        // middle and once in the last byte. A change anywhere among these must refuse the whole
        // file.
        for (size_t at : {size_t{5}, size_t{10}, sealed.size() / 2, sealed.size() - 1}) {
            std::string changed = sealed;
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            WriteFile(enc, changed);
            EXPECT_FALSE(funcs_->DecryptFile(enc.string(), dec.string(), mode, "pmzr6184")) << at;
        }
        EXPECT_FALSE(fs::exists(dec)) << "a refused file writes nothing";
    }

    // Files are encrypted a piece at a time: an empty file, one just over a piece and one of several
    // pieces read back whole, also when the file is encrypted in place.
    for (size_t size : {size_t{0}, (size_t{1} << 20) + 7, (size_t{3} << 20) + 1}) {
        SCOPED_TRACE(size);
        std::string big(size, '\0');
        // The second term makes neighbouring blocks of 4096 bytes differ: byte 0 is 0, byte 4096
        // is 1. With i * 131 alone the pattern would repeat every 256 bytes and a shifted block
        // could go unnoticed.
        for (size_t i = 0; i < size; ++i)
            big[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
        const fs::path file = dir_ / "big.dat", back = dir_ / "big.back";
        WriteFile(file, big);
        // Source and target are the same path, so the source must not be cut short before it has
        // been read.
        ASSERT_TRUE(funcs_->EncryptFile(file.string(), file.string(), 1, "pmzr6184"))
            << funcs_->GetLastErrorText();
        // Despite its name this receives the opened text.
        std::string sealed;
        // Files and texts share one layout, so what EncryptFile wrote can be opened by
        // DecryptText; a change to one side has to be made to the other.
        ASSERT_TRUE(funcs_->DecryptText(ReadFile(file), 1, "pmzr6184", sealed))
            << "the layout of EncryptText";
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of content.
        EXPECT_TRUE(sealed == big);
        ASSERT_TRUE(funcs_->DecryptFile(file.string(), back.string(), 1, "pmzr6184"));
        EXPECT_TRUE(ReadFile(back) == big);
    }
    EXPECT_FALSE(funcs_->EncryptFile((dir_ / "missing.dat").string(), (dir_ / "y").string(), 0, "k"));
    EXPECT_FALSE(fs::exists(dir_ / "y")) << "nothing is written for a file that cannot be read";
    // Only modes 0 and 1 are accepted, and an empty key text is refused.
    EXPECT_FALSE(funcs_->EncryptFile((dir_ / "plain.dat").string(), (dir_ / "x").string(), 2, "k"));
    EXPECT_FALSE(funcs_->EncryptFile((dir_ / "plain.dat").string(), (dir_ / "x").string(), 0, ""));

    std::string a, b, back;
    ASSERT_TRUE(funcs_->EncryptText("same", 0, "k", a));
    ASSERT_TRUE(funcs_->EncryptText("same", 0, "k", b));
    // Equal text, mode and key still give different results, so sealed texts cannot be compared to
    // learn whether their contents are equal.
    EXPECT_NE(a, b) << "a fresh nonce every time";
    ASSERT_TRUE(funcs_->DecryptText(b, 0, "k", back));
    EXPECT_EQ(back, "same");
    // Input too short to be sealed content is answered with false like any other refusal.
    EXPECT_FALSE(funcs_->DecryptText("short", 0, "k", back));
}

// The keys of the texts used before are kept for the next time: more texts than are kept, in both
// modes and in turn, each still opening only what was sealed under it in its mode.
TEST_F(BaseFuncsTest, KeysKeptFromEarlierTextsOpenOnlyTheirOwn) {
    std::vector<std::string> sealed;
    auto text = [](int i) { return "key-" + std::to_string(i); };
    // The second round asks for the same twelve key texts after all of them have been used, so it
    // meets keys still kept as well as keys that had to make room. Only the first round's results
    // are stored for opening later.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 12; ++i) {
            std::string out;
            // Even numbers are sealed in mode 0 and odd ones in mode 1, so both modes are mixed
            // among the kept keys.
            ASSERT_TRUE(funcs_->EncryptText("content " + std::to_string(i), i % 2, text(i), out));
            if (round == 0)
                sealed.push_back(out);
        }
    }
    // Opened in reverse, so the order of use differs from the order of sealing.
    for (int i = 11; i >= 0; --i) {
        SCOPED_TRACE(i);
        std::string back;
        ASSERT_TRUE(funcs_->DecryptText(sealed[static_cast<size_t>(i)], i % 2, text(i), back))
            << funcs_->GetLastErrorText();
        EXPECT_EQ(back, "content " + std::to_string(i));
        // Adding 2 keeps the parity and so the mode: item 11 is tried with key-1, also mode 1.
        // Only the key text is wrong.
        EXPECT_FALSE(funcs_->DecryptText(sealed[static_cast<size_t>(i)], i % 2, text((i + 2) % 12), back));
        // Now the text is right and the mode is wrong. A kept key found by its text alone would be
        // handed to the wrong mode.
        EXPECT_FALSE(funcs_->DecryptText(sealed[static_cast<size_t>(i)], 1 - i % 2, text(i), back));
    }
    std::string out;
    EXPECT_FALSE(funcs_->EncryptText("x", 0, "", out)) << "an empty key text stays refused";
}

TEST_F(BaseFuncsTest, RowIdsVerifyOnlyUnchangedAndUnderTheirKey) {
    // An id is 40 characters: 24 of a random part, then 16 of a tag computed over them.
    std::string id = funcs_->MakeRowId();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_NE(id, funcs_->MakeRowId());
    EXPECT_TRUE(funcs_->VerifyRowId(id));
    // The first and last character of the random part (0, 23) and of the tag (24, 39).
    for (size_t at : {size_t{0}, size_t{23}, size_t{24}, size_t{39}}) {
        std::string changed = id;
        // The replacement is itself a valid digit, so the tag has to catch the change, not a check
        // of the characters.
        changed[at] = changed[at] == '0' ? '1' : '0';
        EXPECT_FALSE(funcs_->VerifyRowId(changed)) << at;
    }
    EXPECT_FALSE(funcs_->VerifyRowId(""));
    EXPECT_FALSE(funcs_->VerifyRowId(funcs_->NewUniqueID()));
    // The verifier of a whole read says what VerifyRowId says, under the key of when it was made.
    const std::function<bool(std::string_view)> verify = funcs_->RowIdVerifier();
    std::string lower = id;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only agreement with VerifyRowId is asked for, on well-formed, lower-case, padded, shortened,
    // empty and foreign texts; whether a given form is accepted is left to VerifyRowId.
    for (const std::string& text : {id, lower, " " + id + " ", id.substr(1), std::string(),
                                    funcs_->NewUniqueID(), std::string(40, 'G')})
        EXPECT_EQ(verify(text), funcs_->VerifyRowId(text)) << text;

    // A new key takes effect at the next call: ids made under the earlier one stop verifying, and
    // new ones verify under it.
    setenv("KWO_ROWID_KEY", "another-key", 1);
    EXPECT_FALSE(funcs_->VerifyRowId(id));
    EXPECT_TRUE(funcs_->VerifyRowId(funcs_->MakeRowId()));
    // The earlier verifier holds on to the key it was made with, so one long read is judged under
    // one key. A verifier made now uses the new key and refuses the same id.
    EXPECT_TRUE(verify(id));
    EXPECT_FALSE(funcs_->RowIdVerifier()(id));
    unsetenv("KWO_ROWID_KEY");

    // A key in the settings file replaces the earlier one just as the variable did.
    WriteFile(dir_ / "Ravelin.ini", "[RowId]\nKey=from-settings\n");
    EXPECT_FALSE(funcs_->VerifyRowId(id));
}

// The tag of a row id is the first 8 bytes of HMAC-SHA256 over its random part, whichever key is in
// force and however often ids are made under it.
TEST_F(BaseFuncsTest, RowIdTagIsTheKeyedMacOfItsRandomPart) {
    // Works the tag out independently with OpenSSL. The MAC runs over the 24 characters as
    // written, not over the bytes they may stand for, and its first 8 bytes become 16 upper-case
    // hex digits, which with the 24 make up the 40.
    auto expectedTag = [](const std::string& key, const std::string& random) {
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(random.data()), random.size(), mac, &len);
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        // High half first: a byte of 0xA7 gives "A7".
        for (unsigned int i = 0; i < 8; ++i)
            hex += std::string{kDigits[mac[i] >> 4], kDigits[mac[i] & 15]};
        return hex;
    };
    // Mixes ids made in bulk with ids made singly, since both ways must use the same key and tag.
    // The ASSERT inside leaves only this lambda, not the test.
    auto expectIdsUnder = [&](const std::string& key) {
        std::vector<std::string> ids = funcs_->MakeRowIds(300);
        EXPECT_EQ(ids.size(), 300u);
        for (int i = 0; i < 3; ++i)
            ids.push_back(funcs_->MakeRowId());
        std::set<std::string> distinct;
        for (const std::string& id : ids) {
            ASSERT_EQ(id.size(), 40u);
            EXPECT_EQ(id.substr(24), expectedTag(key, id.substr(0, 24))) << key;
            EXPECT_TRUE(funcs_->VerifyRowId(id));
            distinct.insert(id);
        }
        // The set drops duplicates, so equal sizes mean that all 303 ids differ.
        EXPECT_EQ(distinct.size(), ids.size());
    };
    EXPECT_TRUE(funcs_->MakeRowIds(0).empty());
    expectIdsUnder("qobrenk4820");
    // The file is rewritten between batches; anything kept for a key must be dropped as soon as
    // the setting changes, or the next batch would carry tags of the old key.
    WriteFile(dir_ / "Ravelin.ini", "[RowId]\nKey=from-settings\n");
    expectIdsUnder("from-settings");
    WriteFile(dir_ / "Ravelin.ini", "[RowId]\nKey=changed-at-once\n");
    expectIdsUnder("changed-at-once");
    // The settings file still holds its key here, so this also shows that the variable goes before
    // the file.
    setenv("KWO_ROWID_KEY", "from-environment", 1);
    expectIdsUnder("from-environment");
    unsetenv("KWO_ROWID_KEY");
    fs::remove(dir_ / "Ravelin.ini");
    // With the variable and the file both gone, the key of the first batch applies again.
    expectIdsUnder("qobrenk4820");
}

TEST_F(BaseFuncsTest, RoundMoneyTakesHalvesAwayFromZero) {
    // 1.005 and 2.675 are exact halves only in decimal arithmetic; as binary doubles both lie
    // slightly below the half and would round down. 1.0049 shows that rounding happens once: going
    // through 1.005 first would give 1.01. Asking for more digits than the value has leaves it
    // unchanged.
    struct Case {
        int digits;
        const char* value;
        const char* expected;
    } cases[] = {
        {2, "1.005", "1.01"}, {2, "-1.005", "-1.01"}, {2, "2.675", "2.68"},    {2, "1.0049", "1.00"},
        {0, "2.5", "3"},      {0, "-2.5", "-3"},      {4, "0.1234", "0.1234"}, {6, "7.1234", "7.1234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcs_->RoundMoney(c.digits, Money(c.value)), Money(c.expected))
            << c.value << "/" << c.digits;
    }
    // Formatting pads to the digits asked for and rounds by the same rule, so -0.005 becomes
    // -0.01.
    EXPECT_EQ(funcs_->FormatMoney(2, Money("1234.5")), "1234.50");
    EXPECT_EQ(funcs_->FormatMoney(2, Money("-0.005")), "-0.01");
}

TEST_F(BaseFuncsTest, JsonMembersAsText) {
    const std::string element = R"({"sr":"1,234.50","sbrs":12,"ok":true,"bz":null,"sub":{"a":1}})";
    EXPECT_EQ(funcs_->GetJsonText(element, "sr"), "1,234.50");
    EXPECT_EQ(funcs_->GetJsonText(element, "sbrs"), "12");
    EXPECT_EQ(funcs_->GetJsonText(element, "ok"), "true");
    // A null member and a missing one both read as an empty text, so a caller cannot tell them
    // apart by the result.
    EXPECT_EQ(funcs_->GetJsonText(element, "bz"), "");
    EXPECT_EQ(funcs_->GetJsonText(element, "missing"), "");
    EXPECT_EQ(funcs_->GetJsonText(element, "sub"), R"({"a":1})");
    // An array has no members by name: the answer is empty and the last error says why.
    EXPECT_EQ(funcs_->GetJsonText("[1,2]", "sr"), "");
    EXPECT_FALSE(funcs_->GetLastErrorText().empty());
    EXPECT_EQ(funcs_->GetJsonText("{broken", "sr"), "");
}

TEST_F(BaseFuncsTest, FilePathsForExports) {
    const fs::path folder = fs::path(::testing::TempDir()) / "checkpath";
    fs::create_directories(folder);
    // The file itself need not exist, only its folder.
    EXPECT_TRUE(funcs_->CheckFilePath((folder / "员工申报情况汇总.xlsx").string()));
    EXPECT_FALSE(funcs_->CheckFilePath((folder / "missing" / "a.xlsx").string()));
    // A folder is no file to export to; blank names and names with control characters are refused
    // as well.
    EXPECT_FALSE(funcs_->CheckFilePath(folder.string()));
    EXPECT_FALSE(funcs_->CheckFilePath("  "));
    EXPECT_FALSE(funcs_->CheckFilePath((folder / "a\nb.xlsx").string()));
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    if (::access(folder.c_str(), W_OK) != 0) {  // root writes everywhere
        EXPECT_FALSE(funcs_->CheckFilePath((folder / "a.xlsx").string()));
    }
    // Write permission is given back because the folder has a fixed name in the temporary
    // directory and a later run uses it again.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(BaseFuncsTest, MonthsAndDates) {
    EXPECT_EQ(funcs_->MonthFirstDay("202402"), *DateTime::FromParts(2024, 2, 1));
    EXPECT_EQ(funcs_->MonthLastDay("202402"), *DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(funcs_->MonthLastDay("202302"), *DateTime::FromParts(2023, 2, 28));
    EXPECT_EQ(funcs_->MonthLastDay("202312"), *DateTime::FromParts(2023, 12, 31));
    EXPECT_EQ(funcs_->PrevMonth("202401"), "202312");
    EXPECT_EQ(funcs_->PrevMonth("202410"), "202409");
    // Malformed months give a zero date or an empty text, not an exception. "202413" has the right
    // length but no such month.
    for (const char* bad : {"2024-1", "202413", "", "abcdef"}) {
        EXPECT_TRUE(funcs_->MonthFirstDay(bad).IsZero()) << bad;
        EXPECT_EQ(funcs_->PrevMonth(bad), "") << bad;
    }
    // The query screens walk their month lists with these and read the shown months back.
    struct PeriodCase {
        const char* period;
        const char* prev;
        const char* next;
    };
    // The year turns in both directions: 201901 goes back to 201812 and 201912 on to 202001. Wrong
    // forms and month 00 give empty texts.
    for (const PeriodCase& c : std::initializer_list<PeriodCase>{{"201901", "201812", "201902"},
                                                                 {"201912", "201911", "202001"},
                                                                 {"2019-1", "", ""},
                                                                 {"201900", "", ""},
                                                                 {"", "", ""}}) {
        EXPECT_EQ(funcs_->PrevPeriod(c.period), c.prev) << c.period;
        EXPECT_EQ(funcs_->NextPeriod(c.period), c.next) << c.period;
    }
    EXPECT_EQ(funcs_->UnformatDateStr("2019年03月"), "201903");
    EXPECT_EQ(funcs_->UnformatDateStr("2019年03月05日"), "20190305");
    EXPECT_EQ(funcs_->UnformatDateStr("2019-03-05"), "20190305");
    // A prompt from a selection box, a month 13 and a 30 February all give an empty text, so the
    // parts are checked as a date and not just stripped of their signs.
    for (const char* bad : {"－请选择－", "2019年13月", "2019年02月30日", ""})
        EXPECT_EQ(funcs_->UnformatDateStr(bad), "") << bad;
    EXPECT_EQ(funcs_->PeriodFirstDay("201902"), *DateTime::FromParts(2019, 2, 1));
    // The dashed form is taken too, but only with a two-digit month: "2020-2" gives a zero date.
    EXPECT_EQ(funcs_->PeriodLastDay("2020-02"), *DateTime::FromParts(2020, 2, 29));
    EXPECT_TRUE(funcs_->PeriodLastDay("2020-2").IsZero());

    EXPECT_EQ(funcs_->FormatDateStr("202403", "yyyy年MM月"), "2024年03月");
    // One-digit parts are read and come out padded.
    EXPECT_EQ(funcs_->FormatDateStr("2024-3-5", "yyyyMMdd"), "20240305");
    EXPECT_EQ(funcs_->FormatDateStr("not a date", "yyyy"), "");

    DateTime fallback = DateTime::NoDate();
    // StrToDateEx drops the time of day, while StrToDateTimeEx keeps it. The fallback is returned
    // only when the text is no date.
    EXPECT_EQ(funcs_->StrToDateEx("2024-03-05 10:11:12", fallback), *DateTime::FromParts(2024, 3, 5));
    EXPECT_EQ(funcs_->StrToDateTimeEx("2024-03-05 10:11:12", fallback),
              *DateTime::FromParts(2024, 3, 5, 10, 11, 12));
    EXPECT_EQ(funcs_->StrToDateEx("abc", fallback), fallback);
    EXPECT_EQ(funcs_->RequestDateText(), DateTime::Today().DateText());
}

TEST_F(BaseFuncsTest, IdentifiersAndStamps) {
    std::string a = funcs_->NewUniqueID(), b = funcs_->NewUniqueID();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    // Drawn directly one after the other, so a number taken from a coarse clock alone would
    // repeat.
    std::string s1 = funcs_->NewSerialNo(), s2 = funcs_->NewSerialNo();
    EXPECT_NE(s1, s2);
    EXPECT_TRUE(funcs_->IsNumeric(s1));
    std::string stamp = funcs_->GetTimeStamp();
    EXPECT_EQ(stamp.size(), 17u);
    EXPECT_TRUE(funcs_->IsNumeric(stamp));
    EXPECT_FALSE(funcs_->GetLocalIP().empty());
}

TEST_F(BaseFuncsTest, TemporaryFilesAreNewAndInTheDataFolder) {
    // The extension may come with or without its dot; the result has exactly one either way.
    std::string a = funcs_->GetTempFileName(".~tmp"), b = funcs_->GetTempFileName("xml");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path(), dir_ / "tmp");
    EXPECT_EQ(fs::path(a).extension(), ".~tmp");
    EXPECT_EQ(fs::path(b).extension(), ".xml");
    EXPECT_TRUE(fs::exists(a)) << "the name is taken at once, so no other caller gets it";
    // An extension that holds path steps would lead out of the folder, so no name is made and the
    // reason is kept.
    EXPECT_EQ(funcs_->GetTempFileName("/../x"), "");
    EXPECT_FALSE(funcs_->GetLastErrorText().empty());
}

TEST_F(BaseFuncsTest, GzipAndDigest) {
    std::string data(100000, 'x');
    data += "尾";
    std::string back;
    ASSERT_TRUE(funcs_->GUnzip(funcs_->GZip(data), back));
    EXPECT_EQ(back, data);
    EXPECT_FALSE(funcs_->GUnzip("not gzip", back));
    std::string truncated = funcs_->GZip(data);
    // Half a stream still inflates to some text; without its end it must be reported as a failure,
    // not returned as a shorter content.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(funcs_->GUnzip(truncated, back));

    // The digest is SHA-256 written in Base64, so 32 bytes become 44 characters.
    EXPECT_EQ(funcs_->ContentDigest("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

// Digests are made one after another on a kept context: each is the digest of its own text alone,
// whatever was digested before it, on this thread or another.
TEST_F(BaseFuncsTest, DigestsStandAloneOneAfterAnother) {
    // The lengths matter: nothing at all, a short text, 56 bytes (where SHA-256 padding no longer
    // fits the first block), a million bytes and a text in UTF-8. Bytes left in the context by one
    // would spoil the next.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
        {"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
        {std::string(1000000, 'a'), "zcduXJkU+5KBocfihNc+Z/GAmkiklyAOBG05zMcRLNA="},
        {"子女教育#2019##张一#201#", "qVUF6ngTOnSw8oBjk0oRAwqjkZVOqXz816PYg2cPpRY="},
    };
    // The second round lets the first case follow the last one.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [text, digest] : cases)
            EXPECT_EQ(funcs_->ContentDigest(text), digest) << text.substr(0, 20) << " in round " << round;
    }
    std::vector<std::string> other;
    // A new thread takes the cases backwards. It is joined before its results are read, so the
    // vector needs no lock.
    std::thread([&] {
        for (auto it = cases.rbegin(); it != cases.rend(); ++it)
            other.push_back(funcs_->ContentDigest(it->first));
    }).join();
    ASSERT_EQ(other.size(), cases.size());
    // The results are in reverse: with five cases, the first one belongs to cases[4].
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(other[i], cases[cases.size() - 1 - i].second);
}

TEST_F(BaseFuncsTest, GzipThatInflatesBeyondTheLimitIsRefusedWhileInflating) {
    // Zeros just past the default limit of 64 MiB shrink to some 64 KB of gzip.
    std::string bomb;
    {
        // One byte over 64 MiB (67108864). The inner block frees these zeros before the inflating
        // starts.
        const std::string zeros((size_t{64} << 20) + 1, '\0');
        bomb = funcs_->GZip(zeros);
    }
    ASSERT_FALSE(bomb.empty());
    // Old content shows that a refusal leaves an empty text, not a part of what was inflated.
    std::string back = "old";
    EXPECT_FALSE(funcs_->GUnzip(bomb, back));
    EXPECT_TRUE(back.empty());
    EXPECT_NE(funcs_->GetLastErrorText().find("超过了67108864字节的限制"), std::string::npos)
        << funcs_->GetLastErrorText();
    // The limit is a setting: a text just over it is refused, one at it is taken.
    setenv("KWO_GUNZIP_MAX_BYTES", "1000", 1);
    // 1001 bytes are one too many and 1000 just fit; the limit itself is still allowed.
    EXPECT_FALSE(funcs_->GUnzip(funcs_->GZip(std::string(1001, 'a')), back));
    EXPECT_TRUE(funcs_->GUnzip(funcs_->GZip(std::string(1000, 'a')), back));
    EXPECT_EQ(back.size(), 1000u);
    unsetenv("KWO_GUNZIP_MAX_BYTES");
}

TEST_F(BaseFuncsTest, IniValues) {
    std::string ini = (dir_ / "conf" / "dkdjinfo.ini").string();
    // A value that is not there gives the caller's default.
    EXPECT_EQ(funcs_->ReadIniValue(ini, "info", "pid", "none"), "none");
    ASSERT_TRUE(funcs_->WriteIniString(ini, "info", "pid", "123"));
    ASSERT_TRUE(funcs_->WriteIniString(ini, "info", "ver", "版本2"));
    ASSERT_TRUE(funcs_->WriteIniString(ini, "other", "pid", "9"));
    // Section and key are matched without regard to case, so this replaces the value 123 and adds
    // no second section or key.
    ASSERT_TRUE(funcs_->WriteIniString(ini, "INFO", "PID", "456"));
    EXPECT_EQ(funcs_->ReadIniValue(ini, "info", "pid", ""), "456");
    EXPECT_EQ(funcs_->ReadIniValue(ini, "Info", "ver", ""), "版本2");
    EXPECT_EQ(funcs_->ReadIniValue(ini, "other", "pid", ""), "9");
    // The exact layout: the first spelling and order are kept, and an empty line parts the
    // sections.
    EXPECT_EQ(ReadFile(ini), "[info]\npid=456\nver=版本2\n\n[other]\npid=9\n");
    // A line break in a value would start a new line of the file and could pass for another key,
    // so it is refused.
    EXPECT_FALSE(funcs_->WriteIniString(ini, "info", "pid", "two\nlines"));
}

TEST_F(BaseFuncsTest, TextHelpers) {
    EXPECT_EQ(funcs_->XmlElementText("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;");
    // Each quote is doubled on its own; a pair already there becomes four, so the text must be
    // quoted once only.
    EXPECT_EQ(funcs_->QuoteSQLText("O'Brien''s"), "O''Brien''''s");

    // Runs of digits compare by their number: "9" comes before "10", "A9" before "A10", and "010"
    // after "9". An empty text comes first.
    struct Cmp {
        const char* a;
        const char* b;
        int sign;
    } cmps[] = {{"9", "10", -1}, {"A9", "A10", -1}, {"10", "10", 0},
                {"B1", "A2", 1}, {"", "1", -1},     {"010", "9", 1}};
    for (const Cmp& c : cmps) {
        int r = funcs_->CompareJobNumber(c.a, c.b);
        // Reduces the result to its sign, as only the sign is checked: 5 gives 1 - 0 = 1 and -3
        // gives 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    for (const char* yes : {"0", "12345678901"})
        EXPECT_TRUE(funcs_->IsNumeric(yes)) << yes;
    // Digits only: a sign, a decimal point or a blank makes the text not numeric.
    for (const char* no : {"", "12a", "-1", "1.5", " 1"})
        EXPECT_FALSE(funcs_->IsNumeric(no)) << no;

    // "*" stands for a run of characters and "?" for one, and letter case does not count.
    EXPECT_TRUE(funcs_->MatchesMask("张三丰", "*三*"));
    EXPECT_TRUE(funcs_->MatchesMask("ABC", "a?c"));
    EXPECT_FALSE(funcs_->MatchesMask("ABC", "*d*"));
    EXPECT_TRUE(funcs_->TextToBool(funcs_->BoolToText(true)));
    EXPECT_FALSE(funcs_->TextToBool(funcs_->BoolToText(false)));
    EXPECT_EQ(funcs_->BoolToInt(true), 1);
    EXPECT_EQ(funcs_->BoolToInt(false), 0);

    // A flag of a parameter text: its value read as a truth, false when the key is absent.
    EXPECT_TRUE(funcs_->GetParamFlag("QL=1;ZD=0;", "QL"));
    EXPECT_FALSE(funcs_->GetParamFlag("QL=1;ZD=0;", "ZD"));
    EXPECT_TRUE(funcs_->GetParamFlag("QL=true;", "QL"));
    EXPECT_FALSE(funcs_->GetParamFlag("", "QL"));

    // Outside texts on one line: trimmed, control characters as blanks, the rest untouched.
    EXPECT_EQ(funcs_->CleanText("  张三\t丰\r\n "), "张三 丰");
    // The literal is split because "\x01b" would be read as one longer escape. The last control
    // character becomes a blank and is then trimmed away.
    EXPECT_EQ(funcs_->CleanText("a\x01"
                                "b\x7f"),
              "a b");
    EXPECT_EQ(funcs_->CleanText("O'Brien"), "O'Brien");
    EXPECT_EQ(funcs_->CleanText(""), "");
}

TEST_F(BaseFuncsTest, AFileHeldOpenByAnotherProcessIsInUse) {
    fs::path file = dir_ / "report.xlsx";
    WriteFile(file, "x");
    EXPECT_FALSE(funcs_->IsFileInUse(file.string()));
    EXPECT_TRUE(funcs_->CheckTargetFile(file.string()));

    // Two pipes order the processes: over one the child reports that it has the file open, the
    // other holds it there until the parent lets go.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child must close its own copy of the writing end, or its read below would not see
        // the end of the pipe and would wait forever.
        close(release[1]);
        int fd = open(file.c_str(), O_RDONLY);
        char c = fd >= 0 ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);  // until the parent closes its end
        // Leaves without running the exit handlers and the rest of the test run inherited from the
        // parent.
        _exit(0);
    }
    close(release[0]);
    char c = 0;
    // Blocks until the child has opened the file; asked earlier, the check below could find it
    // still free.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_TRUE(funcs_->IsFileInUse(file.string()));
    EXPECT_FALSE(funcs_->CheckTargetFile(file.string()));
    EXPECT_NE(funcs_->GetLastErrorText().find("文件正在被使用"), std::string::npos);
    // Closing the last writing end ends the child's read. Waiting for its exit then makes sure its
    // descriptor is gone before the file is checked again.
    close(release[1]);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_FALSE(funcs_->IsFileInUse(file.string()));

    // A lock file of an office program beside the document counts as use, even though no process
    // holds the document open.
    WriteFile(dir_ / ".~lock.report.xlsx#", "office");
    EXPECT_TRUE(funcs_->IsFileInUse(file.string()));
    EXPECT_FALSE(funcs_->CheckTargetFile((dir_ / "no-such-folder" / "a.txt").string()));
}

TEST_F(BaseFuncsTest, ShellHelpers) {
    // The tax month is the month before the one given, across the year as well; a malformed month
    // gives an empty text.
    struct Month {
        const char* month;
        const char* taxMonth;
    } months[] = {{"201901", "201812"}, {"202603", "202602"}, {"2026", ""}, {"202613", ""}};
    for (const Month& m : months)
        EXPECT_EQ(funcs_->GetTaxMonth(m.month), m.taxMonth) << m.month;

    for (const char* yes : {"91310000MA1FL0AB2X", "123456789012345"})
        EXPECT_TRUE(funcs_->IsValidTaxNo(yes)) << yes;
    for (const char* no : {"", "9131-0000", "9131 0000", "税号1"})
        EXPECT_FALSE(funcs_->IsValidTaxNo(no)) << no;
    EXPECT_TRUE(funcs_->IsMobileNo("13812345678"));
    for (const char* no : {"1381234567", "138123456789", "23812345678", "1381234567a", ""})
        EXPECT_FALSE(funcs_->IsMobileNo(no)) << no;

    // Mode 1 works from the left, cutting or adding zeros at the end: "310000" and "31" both
    // become "3100". Mode 0 works from the right: "7" becomes "007" and "12345" becomes "345". An
    // empty code stays empty instead of turning into zeros.
    struct Code {
        const char* code;
        int length, mode;
        const char* formatted;
    } codes[] = {{"310000", 4, 1, "3100"},
                 {"31", 4, 1, "3100"},
                 {"", 4, 1, ""},
                 {"7", 3, 0, "007"},
                 {"12345", 3, 0, "345"}};
    for (const Code& c : codes)
        EXPECT_EQ(funcs_->FormatCode(c.code, c.length, c.mode), c.formatted) << c.code;
}

TEST_F(BaseFuncsTest, ProgramsStartByArgumentVectorWithoutAShell) {
    // A name a shell would split and run stays one argument.
    fs::path marker = dir_ / "made; touch pasted";
    ASSERT_TRUE(funcs_->WinExecute({"/usr/bin/touch", marker.string()})) << funcs_->GetLastErrorText();
    // The call does not wait for the program, so the file is looked for up to 2000 times, a
    // millisecond apart.
    for (int i = 0; i < 2000 && !fs::exists(marker); ++i)
        usleep(1000);
    EXPECT_TRUE(fs::exists(marker));
    // A shell would have split the name at the semicolon and touched "pasted" in the working
    // folder, so that place is checked as well as the fixture's.
    EXPECT_FALSE(fs::exists(dir_ / "pasted"));
    EXPECT_FALSE(fs::exists("pasted"));

    // A bare name is not searched for in PATH; the program has to be given by its path and exist,
    // and an empty vector is refused.
    EXPECT_FALSE(funcs_->WinExecute({"touch", "x"}));
    EXPECT_FALSE(funcs_->WinExecute({(dir_ / "missing").string()}));
    EXPECT_FALSE(funcs_->WinExecute({}));
    // Helper programs of other installations are not shipped: nothing starts.
    EXPECT_FALSE(funcs_->ProgramByName("Vantor.exe"));
    EXPECT_FALSE(funcs_->ProgramByName("../bin/sh"));
}

TEST_F(BaseFuncsTest, NumberTextsCompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // Trailing zeros and outer blanks do not count, and "1e3" is read as 1000. A text that is no
    // number comes before any number, and two such texts compare as texts.
    const Case cases[] = {{"2", "10", -1},    {"10", "2", 1},   {"2.50", "2.5", 0}, {" 3", "3", 0},
                          {"-1", "0", -1},    {"", "0", -1},    {"abc", "1", -1},   {"1", "abc", 1},
                          {"abc", "abd", -1}, {"1e3", "999", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(funcs_->CompareNumText(c.a, c.b), c.result) << c.a << " : " << c.b;
}

TEST_F(BaseFuncsTest, AmountsInCapitalNumerals) {
    // A run of zeros inside the number is spoken once, as in 1001. The closing 整 appears when no
    // fen follow, a missing jiao before fen is marked by 零 (1.05), and a zero yuan part is left
    // out when there are smaller units. 345.605 is first rounded to 345.61.
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"0", "零元整"},
        {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
        {"1001", "壹仟零壹元整"},
        {"100000", "壹拾万元整"},
        {"100200300.07", "壹亿零贰拾万零叁佰元零柒分"},
        {"10000000000", "壹佰亿元整"},
        {"10.50", "壹拾元伍角整"},
        {"1.05", "壹元零伍分"},
        {"0.30", "叁角整"},
        {"0.05", "伍分"},
        {"345.605", "叁佰肆拾伍元陆角壹分"},
        {"-20.10", "负贰拾元壹角整"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcs_->JEHJDX(*Amount::Parse(c.amount)), c.words) << c.amount;
}

TEST_F(BaseFuncsTest, ExportFilesMustBeWritable) {
    // The name is passed by reference and comes back changed: trimmed, with the extension added.
    std::string name = "  " + (dir_ / "out").string() + " ";
    EXPECT_TRUE(funcs_->CheckExportFileEx(name, ".xlsx"));
    EXPECT_EQ(name, (dir_ / "out.xlsx").string());
    // An extension already there is recognised in any letter case and kept as written, not added
    // twice.
    name = (dir_ / "out.XLSX").string();
    EXPECT_TRUE(funcs_->CheckExportFileEx(name, ".xlsx"));
    EXPECT_EQ(name, (dir_ / "out.XLSX").string());

    fs::path locked = dir_ / "locked.xlsx";
    WriteFile(locked, "x");
    // Replaces all permissions with read for the owner, so the file exists but cannot be opened
    // for writing.
    fs::permissions(locked, fs::perms::owner_read);
    if (::access(locked.c_str(), W_OK) != 0) {  // not as root
        EXPECT_FALSE(funcs_->CheckExportFile(locked.string()));
        EXPECT_EQ(funcs_->GetLastErrorText(), "文件[" + locked.string() + "]不能写入。");
    }
    EXPECT_FALSE(funcs_->CheckExportFile((dir_ / "no-such-folder" / "a.xlsx").string()));
    EXPECT_FALSE(funcs_->CheckExportFile(""));
}

}  // namespace
