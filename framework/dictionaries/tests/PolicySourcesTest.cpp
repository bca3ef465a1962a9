// The policy tables the calculation reads (the composite parameters, the special additional deduction
// standards and the formulas): every shipped row starts in a month and names the document it comes
// from, every formula names its document, the loader keeps a standard's document by month, and
// docs/Dictionaries.md lists the rows as the files hold them.

#include <gtest/gtest.h>

#include <regex>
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

// A document docs/Dictionaries.md lists: its name as a source cites it, the day it is in force from
// (empty where the list gives none) and the first income month the client applies it to.
struct Document {
    std::string name, inForce, firstMonth;
};

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|')) {
        const size_t first = cell.find_first_not_of(' ');
        cells.push_back(
            first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
    return cells;
}

std::vector<Document> ListedDocuments() {
    const std::string doc =
        testing::ReadText(std::filesystem::path(KWO_SOURCE_DIR) / "docs" / "Dictionaries.md");
    std::vector<Document> documents;
    for (const std::string& line :
         DocumentedLines(doc, {"document", "in force from", "first income month"})) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() == 3)
            documents.push_back({cells[0], cells[1], cells[2]});
    }
    return documents;
}

// The listed documents a source names.
std::vector<const Document*> Named(const std::vector<Document>& documents, const std::string& source) {
    std::vector<const Document*> named;
    for (const Document& d : documents)
        if (source.find(d.name) != std::string::npos)
            named.push_back(&d);
    return named;
}

// The month of a day the source gives right after an opening parenthesis ("（2015年9月8日起"), else "".
std::string MonthInForce(const std::string& source) {
    static const std::regex day("（([0-9]{4})年([0-9]{1,2})月[0-9]{1,2}日起");
    std::smatch m;
    if (!std::regex_search(source, m, day))
        return "";
    const int month = std::stoi(m[2].str());
    return m[1].str() + (month < 10 ? "0" : "") + std::to_string(month);
}

std::string MonthAfter(const std::string& month) {
    int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4)) + 1;
    if (m == 13) {
        ++year;
        m = 1;
    }
    return std::to_string(year) + (m < 10 ? "0" : "") + std::to_string(m);
}

TEST(PolicySources, TheListedDocumentsStartInTheMonthOfTheirDay) {
    const std::vector<Document> documents = ListedDocuments();
    ASSERT_GE(documents.size(), 30u);
    for (const Document& d : documents) {
        SCOPED_TRACE(d.name);
        if (!d.firstMonth.empty()) {
            EXPECT_TRUE(IsMonth(d.firstMonth));
        }
        if (!d.inForce.empty()) {
            ASSERT_EQ(d.inForce.size(), 10u);
            EXPECT_EQ(d.firstMonth, d.inForce.substr(0, 4) + d.inForce.substr(5, 2));
        }
    }
}

TEST(PolicySources, EveryShippedRowStartsInAMonthAndNamesItsDocument) {
    // What the project holds without a document found for it, each by key and first month.
    const std::set<std::string> unknown = {"ZHCS.txt NCXYSJSBL "};
    const std::vector<Document> documents = ListedDocuments();
    ASSERT_FALSE(documents.empty());
    std::set<std::string> found, cited;
    for (const PolicyFile& f : kPolicyFiles) {
        SCOPED_TRACE(f.file);
        const DictTable table = DictTable::Load(testing::ShippedDicts() / f.file, f.columns);
        ASSERT_GT(table.RowCount(), 0u);
        for (size_t row = 0; row < table.RowCount(); ++row) {
            const std::string key = table.Cell(row, table.Column(f.keyColumn));
            const std::string from = table.Cell(row, table.Column("from"));
            const std::string& source = table.Cell(row, table.Column("source"));
            SCOPED_TRACE(key + " " + from + " " + source);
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
            // A listed document, and the row starts in the first month of one of those it names.
            const std::vector<const Document*> named = Named(documents, source);
            EXPECT_FALSE(named.empty());
            std::set<std::string> months;
            for (const Document* d : named) {
                months.insert(d->firstMonth);
                cited.insert(d->name);
            }
            EXPECT_TRUE(months.contains(from)) << "none of the documents it names starts in the row's month";
            // A day the source gives for itself is the row's month.
            if (const std::string month = MonthInForce(source); !month.empty()) {
                EXPECT_EQ(from, month);
            }
        }
    }
    EXPECT_EQ(found, unknown);
    EXPECT_FALSE(cited.empty());
}

// The formulas: every rate table and item formula names a listed document, and an item that starts
// the month after its document's day says so and does.
TEST(PolicySources, EveryShippedFormulaNamesItsDocument) {
    const FormulaConfig config = FormulaConfig::Load(testing::ShippedDicts() / "JSGS.formula");
    const std::vector<Document> documents = ListedDocuments();
    ASSERT_FALSE(documents.empty());
    const std::set<std::string> unknown = {"item 0402,0403 to 201812"};
    std::set<std::string> found;
    auto check = [&](const std::string& name, const MonthRange& period, const std::string& source) {
        const std::string named = name + (period.from.empty() ? "" : " from " + period.from) +
                                  (period.to.empty() ? "" : " to " + period.to);
        SCOPED_TRACE(named + " " + source);
        if (source.starts_with(kUnknownSource)) {
            found.insert(named);
            return;
        }
        EXPECT_FALSE(Named(documents, source).empty());
        if (source.find("本表自其次月起") != std::string::npos) {
            ASSERT_FALSE(MonthInForce(source).empty());
            EXPECT_EQ(period.from, MonthAfter(MonthInForce(source)));
        }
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
