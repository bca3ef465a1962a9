// The policy tables the calculation reads (the composite parameters, the special additional deduction
// standards and the formulas): every shipped row starts in a month and names the document it comes
// from, every formula names its document, the loader keeps a standard's document by month, and
// docs/Dictionaries.md lists the rows as the files hold them.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/dictionaries/DictTable.h"
#include "framework/dictionaries/FormulaConfig.h"
#include "framework/dictionaries/ZHCSCodeDict.h"
#include "framework/dictionaries/tests/DictFixture.h"

namespace kwo {
namespace {

// A value the project holds without a document found for it says so in its source.
constexpr std::string_view kUnknownSource = "依据待查";

bool IsMonth(const std::string& text) {
    return text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos &&
           std::stoi(text.substr(4)) >= 1 && std::stoi(text.substr(4)) <= 12;
}

struct PolicyFile {
    const char* file;
    std::vector<std::string> columns;  // as docs/Dictionaries.md heads its table, "source" last
    const char* keyColumn;
};

const PolicyFile kPolicyFiles[] = {
    {"ZHCS.txt", {"key", "from", "to", "value", "source"}, "key"},
    {"ZXFJKCBZ.txt", {"kind", "from", "amount", "source"}, "kind"},
};

// The rows of a shipped file as lines of the documentation's table.
std::vector<std::string> TableLines(const DictTable& table, const PolicyFile& f) {
    std::vector<std::string> lines;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        std::string line = "|";
        for (const std::string& column : f.columns) {
            const std::string& cell = table.Cell(row, table.Column(column));
            line += " " + (column == f.keyColumn ? "`" + cell + "`" : cell) + " |";
        }
        // An empty cell is written "|  |", as the table shows it.
        lines.push_back(line);
    }
    return lines;
}

// The body of the documentation's table headed by `columns`.
std::vector<std::string> DocumentedLines(const std::string& doc, const std::vector<std::string>& columns) {
    std::string head = "|";
    for (const std::string& c : columns)
        head += " " + c + " |";
    std::istringstream in(doc);
    std::string line;
    std::vector<std::string> lines;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (!inTable) {
            inTable = line == head;
            if (inTable)
                std::getline(in, line);  // the separator
            continue;
        }
        if (!line.starts_with("|"))
            break;
        lines.push_back(line);
    }
    return lines;
}

TEST(PolicySources, EveryShippedRowStartsInAMonthAndNamesItsDocument) {
    // What the project holds without a document found for it, each by key and first month.
    const std::set<std::string> unknown = {"ZHCS.txt NCXYSJSBL "};
    std::set<std::string> found;
    for (const PolicyFile& f : kPolicyFiles) {
        SCOPED_TRACE(f.file);
        const DictTable table = DictTable::Load(testing::ShippedDicts() / f.file, f.columns);
        ASSERT_GT(table.RowCount(), 0u);
        for (size_t row = 0; row < table.RowCount(); ++row) {
            const std::string key = table.Cell(row, table.Column(f.keyColumn));
            const std::string from = table.Cell(row, table.Column("from"));
            const std::string& source = table.Cell(row, table.Column("source"));
            SCOPED_TRACE(key + " " + from);
            const std::string name = std::string(f.file) + " " + key + " " + from;
            if (source.starts_with(kUnknownSource)) {
                found.insert(name);
                continue;
            }
            EXPECT_TRUE(IsMonth(from));
            if (const int to = table.Column("to"); to >= 0 && !table.Cell(row, to).empty()) {
                EXPECT_TRUE(IsMonth(table.Cell(row, to)));
                EXPECT_LE(from, table.Cell(row, to));
            }
            // A document: a law, regulation, circular or announcement.
            EXPECT_TRUE(source.find("号") != std::string::npos || source.find("法") != std::string::npos ||
                        source.find("条例") != std::string::npos)
                << source;
        }
    }
    EXPECT_EQ(found, unknown);
}

// The formulas: every rate table and item formula names its document.
TEST(PolicySources, EveryShippedFormulaNamesItsDocument) {
    const FormulaConfig config = FormulaConfig::Load(testing::ShippedDicts() / "JSGS.formula");
    const std::set<std::string> unknown = {"item 0402,0403 to 201812"};
    std::set<std::string> found;
    auto check = [&](const std::string& name, const MonthRange& period, const std::string& source) {
        const std::string named = name + (period.from.empty() ? "" : " from " + period.from) +
                                  (period.to.empty() ? "" : " to " + period.to);
        EXPECT_FALSE(source.empty()) << named;
        if (source.starts_with(kUnknownSource))
            found.insert(named);
    };
    ASSERT_FALSE(config.Tables().empty());
    for (const NamedRateTable& table : config.Tables())
        check("table " + table.name, table.period, table.source);
    for (const ItemFormula& item : config.Items()) {
        std::string codes;
        for (const std::string& code : item.codes)
            codes += (codes.empty() ? "" : ",") + code;
        check("item " + codes, item.period, item.source);
    }
    EXPECT_EQ(found, unknown);
}

TEST(PolicySources, TheDocumentationListsTheRowsAsTheFilesHoldThem) {
    const std::string doc =
        testing::ReadText(std::filesystem::path(KWO_SOURCE_DIR) / "docs" / "Dictionaries.md");
    ASSERT_FALSE(doc.empty());
    for (const PolicyFile& f : kPolicyFiles) {
        const std::vector<std::string> lines =
            TableLines(DictTable::Load(testing::ShippedDicts() / f.file, f.columns), f);
        std::string expected;
        for (const std::string& line : lines)
            expected += line + "\n";
        EXPECT_EQ(DocumentedLines(doc, f.columns), lines)
            << f.file << "'s rows, as docs/Dictionaries.md lists them:\n"
            << expected;
    }
}

// The loader keeps each standard's document by month: the dividend held more than a year half taxed
// until 2012 by 财税〔2005〕102号, a quarter until 2015-08 by 财税〔2012〕85号, exempt from 2015-09 by
// 财税〔2015〕101号.
TEST(PolicySources, TheLoaderGivesTheDocumentOfAStandardsMonth) {
    Ref<TZHCSCodeDict> standards(new TZHCSCodeDict(testing::TestSources{}.Make()));
    standards->Load();
    struct Case {
        const char* month;
        const char* share;
        const char* document;
    };
    for (const Case& c : {Case{"200505", "1", "个人所得税法"},
                          {"201212", "0.5", "财税〔2005〕102号"},
                          {"201301", "0.25", "财税〔2012〕85号"},
                          {"201508", "0.25", "财税〔2012〕85号"},
                          {"201509", "0", "财税〔2015〕101号"},
                          {"202406", "0", "财税〔2015〕101号"}}) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(standards->GetZHCSBySDYF("GXHLJSBL.2", c.month), *Amount::Parse(c.share));
        EXPECT_TRUE(standards->SourceBySDYF("GXHLJSBL.2", c.month).starts_with(c.document))
            << standards->SourceBySDYF("GXHLJSBL.2", c.month);
    }
    EXPECT_EQ(standards->SourceBySDYF("GXHLJSBL.2", "199312"), "");
}

}  // namespace
}  // namespace kwo
