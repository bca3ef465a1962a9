#include "bureau/DeclarationDesk.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <pugixml.hpp>

#include "bureau/PackageZip.h"
#include "bureau/XmlBounds.h"
#include "framework/core/Amount.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "transport/BureauScheme.h"
#include "transport/NetUtils.h"

namespace kwo::localbureau {

namespace {

// Opens each entry of a zip in turn and hands it to `take` (its stat and its open file), until `take`
// answers false; false when the zip or an entry cannot be opened.
bool ForEachZipEntry(const std::string& bytes,
                     const std::function<bool(const zip_stat_t&, zip_file_t*)>& take) {
    zip_t* za = OpenZipBytes(bytes);
    if (!za)
        return false;
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        zip_file_t* f = zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) == 0
                            ? zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0)
                            : nullptr;
        if (!f) {
            ok = false;
            break;
        }
        const bool more = take(st, f);
        zip_fclose(f);
        if (!more)
            break;
    }
    zip_close(za);
    return ok;
}

// The entries (name, bytes) of a zip; false when the bytes are none, or, with `tooLarge` set, when its
// entries say they open to more than kMaxPackageBytes, or are more than kMaxPackageEntries: each is made
// the size it says before it is read.
bool ReadZip(const std::string& bytes, std::vector<std::pair<std::string, std::string>>& entries,
             bool& tooLarge) {
    bool read = true;
    zip_uint64_t total = 0;
    size_t count = 0;
    const bool opened = ForEachZipEntry(bytes, [&](const zip_stat_t& st, zip_file_t* f) {
        total += st.size;
        if (st.size > kMaxPackageBytes || total > kMaxPackageBytes || ++count > kMaxPackageEntries) {
            tooLarge = true;
            return read = false;
        }
        std::string content(static_cast<size_t>(st.size), '\0');
        read = zip_fread(f, content.data(), st.size) == static_cast<zip_int64_t>(st.size);
        entries.emplace_back(st.name, std::move(content));
        return read;
    });
    return opened && read;
}

// The tax still due that the forms declare, summed as they stream by: their totals ("hjYbtse"), and
// the main form's rows ("ybtse").
struct DeclaredSums {
    std::string mainDocument;
    Amount totals, rows;  // each value rounded to the fen before it is added
    bool anyTotal = false;
    FigureCollector figures;  // of the main form
    // While one form is read:
    XML_Parser parser = nullptr;
    XmlCount count;
    bool inMain = false;
    FormElement open = FormElement::Other;  // the summed element being read, if any
    std::string text;
};

void XMLCALL SumStart(void* data, const XML_Char* name, const XML_Char**) {
    auto* sums = static_cast<DeclaredSums*>(data);
    if (!sums->count.Start()) {
        XML_StopParser(sums->parser, XML_FALSE);
        return;
    }
    const FormElement element = FormElementOf(name);
    if (sums->inMain)
        sums->figures.Start(element);
    if (element == FormElement::TaxDueTotal || (sums->inMain && element == ElementOf(Figure::Ybtse)))
        sums->open = element;
    else
        return;
    sums->text.clear();
}

void XMLCALL SumText(void* data, const XML_Char* text, int length) {
    auto* sums = static_cast<DeclaredSums*>(data);
    if (sums->inMain)
        sums->figures.Text(text, length);
    if (sums->open != FormElement::Other && sums->text.size() < 64)
        sums->text.append(text, static_cast<size_t>(length));
}

void XMLCALL SumEnd(void* data, const XML_Char* name) {
    auto* sums = static_cast<DeclaredSums*>(data);
    sums->count.End();
    const FormElement element = FormElementOf(name);
    if (sums->inMain)
        sums->figures.End(element);
    if (sums->open == FormElement::Other || element != sums->open)
        return;
    if (std::optional<Amount> value = Amount::Parse(sums->text)) {
        if (sums->open == FormElement::TaxDueTotal) {
            sums->totals += value->Round(2);
            sums->anyTotal = true;
        } else {
            sums->rows += value->Round(2);
        }
    }
    sums->open = FormElement::Other;
}

// What the zip of the forms in a business request may hold: as many entries as any category's forms
// and more, all of them together no more than kMaxFormsBytes, and no more than kMaxFormsExpansion times
// the zip's own bytes or the package's as it was posted, whichever is fewer (forms of real figures pack
// far less tightly than that; the package is a zip again of the forms' zip in Base64, which packs a zip
// of repeated bytes to a few kilobytes). The forms stream by and none of them stays, so their bound is
// the time the bureau spends reading them, not its memory: a million payees' month opens to about 2 GB of
// forms from a zip of some 60 MB. What the entries say they open to is held to the bound before any of
// them is read, and what they do open to as they are read.
inline constexpr zip_int64_t kMaxFormEntries = 64;
inline constexpr size_t kMaxFormsExpansion = 400;
inline constexpr size_t kMaxFormsBytes = 32 * kMaxPackageBytes;

// Why the forms cannot be read within the bounds; empty when they were read.
enum class FormsRead { Read, Unreadable, PastBounds };

// The names of the zip's entries, each read a piece at a time through an XML parser that keeps
// nothing but the sums: `badName` naming the first entry that is not well-formed XML. The forms of a
// month of many payees are large; neither they nor a tree of them stay in memory, and what they open
// to is bounded as it is read (a small zip may open to gigabytes of empty elements).
FormsRead CheckZipForms(const std::string& bytes, size_t posted, std::vector<std::string>& names,
                        std::string& badName, DeclaredSums& sums) {
    bool read = true;
    bool past = false;
    size_t total = 0;
    zip_uint64_t said = 0;
    const size_t allowed = std::min(kMaxFormsBytes, std::min(bytes.size(), posted) * kMaxFormsExpansion);
    zip_int64_t entries = 0;
    std::string piece(size_t{1} << 16, '\0');
    const bool opened = ForEachZipEntry(bytes, [&](const zip_stat_t& st, zip_file_t* f) {
        said += (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (++entries > kMaxFormEntries || said > allowed) {
            past = true;
            return false;
        }
        XML_Parser parser = XML_ParserCreate(nullptr);
        bool wellFormed = parser != nullptr;
        sums.inMain = sums.mainDocument == st.name;
        sums.open = FormElement::Other;
        sums.parser = parser;
        // The forms are bounded by the bytes they open to: a million payees' rows are tens of millions of
        // elements, none of which stays.
        sums.count = XmlCount(XmlCount::kUnbounded);
        if (parser) {
            XML_SetUserData(parser, &sums);
            XML_SetElementHandler(parser, SumStart, SumEnd);
            XML_SetCharacterDataHandler(parser, SumText);
        }
        zip_int64_t got = 0;
        while (wellFormed && !past && (got = zip_fread(f, piece.data(), piece.size())) > 0) {
            total += static_cast<size_t>(got);
            past = total > allowed;
            wellFormed = !past && XML_Parse(parser, piece.data(), static_cast<int>(got), 0) == XML_STATUS_OK;
        }
        past = past || !sums.count.Within();
        read = got >= 0;
        wellFormed = wellFormed && read && !past && XML_Parse(parser, nullptr, 0, 1) == XML_STATUS_OK;
        past = past || !sums.count.Within();
        if (parser)
            XML_ParserFree(parser);
        sums.parser = nullptr;
        names.emplace_back(st.name);
        if (read && !wellFormed && !past)
            badName = st.name;
        return read && badName.empty() && !past;
    });
    if (past)
        return FormsRead::PastBounds;
    return opened && read ? FormsRead::Read : FormsRead::Unreadable;
}

std::string Param(const std::string& tag, const std::string& key) {
    size_t start = 0;
    while (start < tag.size()) {
        size_t end = tag.find(';', start);
        if (end == std::string::npos)
            end = tag.size();
        const std::string pair = tag.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == key)
            return pair.substr(eq + 1);
        start = end + 1;
    }
    return {};
}

std::string Field(const std::map<std::string, std::string>& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

}  // namespace

namespace {

// The entries of a package's bytes, opened with the body key when sealed (`kind`, the field SJJMFS).
// With `release` (the bytes' own string), the bytes are let go as soon as they are opened: a month of
// many payees is a package of tens of megabytes, and its opened form as large again.
bool OpenPackageBytes(const std::string& bytes, const std::string& kind, const std::string& bodyKey,
                      std::vector<std::pair<std::string, std::string>>& entries, bool& large,
                      std::string* release) {
    // "0004" is the forced bureau seal; a package sealed by a certificate kind whose route is the
    // bureau's own seal opens the same way, and one of any other kind stays closed.
    if (!kind.empty()) {
        IServiceFactory* f = GetServiceFactory();
        Ref<IBaseFuncs> base = f ? f->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
        std::string plain;
        if (!base || !base->DecryptText(bytes, bureau::kBodyMode, bodyKey, plain))
            return kind != "0004" && ReadZip(bytes, entries, large);
        if (release)
            *release = std::string();
        return ReadZip(plain, entries, large);
    }
    return ReadZip(bytes, entries, large);
}

}  // namespace

bool OpenRequestPackage(const std::map<std::string, std::string>& fields, const std::string& bodyKey,
                        std::vector<std::pair<std::string, std::string>>& entries, bool* tooLarge) {
    bool ignored = false;
    bool& large = tooLarge ? *tooLarge : ignored;
    large = false;
    // A month of many payees makes a package of many megabytes: it is read where the request holds it.
    static const std::string kNoFile;
    const auto file = fields.find("FILE");
    return OpenPackageBytes(file == fields.end() ? kNoFile : file->second, Field(fields, "SJJMFS"), bodyKey,
                            entries, large, nullptr);
}

namespace {

// The text of the first element of that name anywhere below `node`, where the document holds it.
std::string_view TextViewOf(pugi::xml_node node, const char* name) {
    pugi::xml_node found = node.find_node([&](pugi::xml_node n) { return std::strcmp(n.name(), name) == 0; });
    return found ? std::string_view(found.text().get()) : std::string_view();
}

std::string TextOf(pugi::xml_node node, const char* name) {
    return std::string(TextViewOf(node, name));
}

std::string Element(const char* name, const std::string& value) {
    std::string out = std::string("<") + name + ">";
    AppendXmlEscaped(out, value, "&<>");
    return out + "</" + name + ">";
}

// The tax still due that a declaration's documents declare, in yuan with two decimals: the sum of
// their totals ("hjYbtse"), else of the main document's rows ("ybtse"); a refund is nothing to pay.
std::string DeclaredTax(const DeclaredSums& sums) {
    const Amount due = sums.anyTotal ? sums.totals : sums.rows;
    return (due > Amount() ? due : Amount()).Format(2);
}

// The declaration's tax was paid: a debit took it or a part of it, or its own payment feedback says
// that tax was paid.
bool TaxPaid(const ReceivedDeclaration& d) {
    if (d.debited)
        return true;
    const std::optional<Amount> paid = Amount::Parse(d.verdict.ykje);
    return d.verdict.payment && d.verdict.kkSfcg == 1 && paid && *paid > Amount();
}

}  // namespace

DeclarationDesk::DeclarationDesk() {
    categories_.push_back({"SB0701",
                           "BDA0611062",
                           "A061005019",
                           {"TaxMLBd_A061005019.xml", "TaxMLBd_A061001054.xml", "TaxMLBd_BDA0610855.xml",
                            "TaxMLBd_A061001051.xml"}});
}

void DeclarationDesk::LearnCategory(ReportCategory category) {
    std::lock_guard lock(mutex_);
    for (ReportCategory& known : categories_)
        if (known.bblb == category.bblb) {
            known = std::move(category);
            return;
        }
    categories_.push_back(std::move(category));
}

void DeclarationDesk::RecordPayment(const std::string& wysbh, int kkSfcg, const std::string& ykje,
                                    const std::string& kkfkxx) {
    std::lock_guard lock(mutex_);
    if (ReceivedDeclaration* d = Find(wysbh)) {
        d->debited = true;
        d->verdict.payment = true;
        d->verdict.kkSfcg = kkSfcg;
        d->verdict.ykje = ykje;
        d->verdict.kkfkxx = kkfkxx;
    }
}

void DeclarationDesk::KeepFiguresIn(std::shared_ptr<const FiguresFolder> folder) {
    std::lock_guard lock(mutex_);
    figuresFolder_ = std::move(folder);
}

void DeclarationDesk::SetVerdict(DeclarationVerdict verdict) {
    std::lock_guard lock(mutex_);
    verdict_ = std::move(verdict);
}

void DeclarationDesk::SetPackageFault(PackageFault fault) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
}

std::vector<ReceivedDeclaration> DeclarationDesk::Received() const {
    std::lock_guard lock(mutex_);
    return declarations_;
}

std::vector<ReceivedDeclaration> DeclarationDesk::Standing(const std::string& djxh, const std::string& from,
                                                           const std::string& to) const {
    std::lock_guard lock(mutex_);
    // month and report category -> the declaration standing for it
    std::map<std::pair<std::string, std::string>, const ReceivedDeclaration*> standing;
    for (const ReceivedDeclaration& d : declarations_) {
        const std::string month = d.qsrq.substr(0, 6);
        if (d.djxh == djxh && !d.invalidated && (d.verdict.sfcg == 1 || d.verdict.sfcg == 3) &&
            month.size() == 6 && month >= from && month <= to)
            standing[{month, d.bblb}] = &d;
    }
    std::vector<ReceivedDeclaration> out;
    out.reserve(standing.size());
    for (const auto& [key, d] : standing)
        out.push_back(*d);
    return out;
}

bool DeclarationDesk::WaitForDeclarations(size_t count, int timeoutMs) {
    std::unique_lock lock(mutex_);
    return received_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return declarations_.size() >= count; });
}

ReceivedDeclaration* DeclarationDesk::Find(const std::string& wysbh) {
    for (ReceivedDeclaration& d : declarations_)
        if (d.wysbh == wysbh)
            return &d;
    return nullptr;
}

ReceivedDeclaration* DeclarationDesk::FindOf(const std::string& wysbh, const std::string& djxh) {
    ReceivedDeclaration* d = Find(wysbh);
    return d && d->djxh == djxh ? d : nullptr;
}

bool DeclarationDesk::DeclaredBy(const std::string& wysbh, const std::string& djxh) const {
    std::lock_guard lock(mutex_);
    for (const ReceivedDeclaration& d : declarations_)
        if (d.wysbh == wysbh)
            return d.djxh == djxh;
    return false;
}

void DeclarationDesk::Answer(const std::string& action, std::map<std::string, std::string>& fields,
                             const std::string& bodyKey, DeskAnswer& answer,
                             std::chrono::system_clock::time_point received) {
    if (action == "6012")
        Declare(fields, bodyKey, answer, received);
    else if (action == "6022")
        Feedback(fields, answer);
    else if (action == "6047")
        Invalidate(fields, bodyKey, answer);
}

namespace {

// A declaration's request as it is opened: the envelope of its package and the business request inside
// it. A month of many payees makes a large package: each form of it (the package's entries, the
// envelope, the business request, the zip of the forms) is let go as soon as the next is made, and the
// envelope and the business request inside it are read where they lie rather than copied.
struct OpenedDeclaration {
    std::string envelope, bodyText;
    pugi::xml_document technic;
    pugi::xml_document business;
    size_t posted = 0;  // the package's bytes as they came
};

// Why the request's head does not name a declaration of the category; empty when it does.
std::string HeadRefusal(const std::map<std::string, std::string>& fields, const std::string& wysbh,
                        const std::string& tag, const ReportCategory& category) {
    if (wysbh.empty() || Field(fields, "ZIPFILENAME") != wysbh + ".zip")
        return "申报请求头信息不完整。";
    if (category.bblb.empty() || Param(tag, "QSRQ").size() != 8 || Param(tag, "ZZRQ").size() != 8)
        return "申报请求TAG信息不完整。";
    if (wysbh.rfind(category.bblb + "_", 0) != 0)
        return "申报编号与报表类别不符。";
    return {};
}

// Opens the package (the multipart field FILE, taken out of the fields) down to its business request;
// why it does not open, empty when it does.
std::string OpenDeclaration(std::map<std::string, std::string>& fields, const std::string& bodyKey,
                            OpenedDeclaration& opened) {
    std::string_view body;
    {
        std::vector<std::pair<std::string, std::string>> entries;
        bool tooLarge = false;
        std::string package;
        if (const auto file = fields.find("FILE"); file != fields.end())
            package = std::move(file->second);
        opened.posted = package.size();
        const bool open =
            OpenPackageBytes(package, Field(fields, "SJJMFS"), bodyKey, entries, tooLarge, &package);
        package = std::string();
        if (!open)
            return tooLarge ? "申报数据包解开后超过了" + std::to_string(kMaxPackageBytes) + "字节的限制。"
                            : std::string("申报数据包无法解开。");
        bool found = false;
        for (auto& e : entries)
            if (e.first.rfind("technic_file_", 0) == 0) {
                opened.envelope = std::move(e.second);
                found = true;
            }
        entries.clear();
        entries.shrink_to_fit();
        if (found && !XmlWithinBounds(opened.envelope))
            return "申报数据包中的" + XmlBoundsRefusal();
        if (!found || !opened.technic.load_buffer_inplace(opened.envelope.data(), opened.envelope.size()))
            return "申报数据包中没有可读的报文。";
        // The body's CDATA is split where the business request holds a CDATA end of its own.
        const auto parts = opened.technic.document_element().child("body").children();
        if (std::distance(parts.begin(), parts.end()) == 1) {
            body = parts.begin()->value();
        } else {
            for (pugi::xml_node part : parts)
                opened.bodyText += part.value();
            body = opened.bodyText;
        }
    }
    if (!XmlWithinBounds(body))
        return "申报业务" + XmlBoundsRefusal();
    // The parser writes into the text it reads in place: the envelope's own bytes, or the joined body.
    if (!opened.business.load_buffer_inplace(const_cast<char*>(body.data()), body.size(), pugi::parse_default,
                                             pugi::encoding_utf8))
        return "申报业务报文格式错误。";
    return {};
}

// Why the business request is not the one the request's head names; empty when it is.
std::string BusinessRefusal(const pugi::xml_document& business, const std::string& wysbh,
                            const ReportCategory& category, const std::string& qsrq) {
    if (TextOf(business, "jywysbh") != wysbh)
        return "申报业务报文与请求的申报编号不符。";
    if (TextOf(business, "yzpzzlDm") != category.yzpzzlDm || TextOf(business, "ywlxDm") != category.ywlxDm)
        return "申报业务报文的报表种类与报表类别不符。";
    const std::string sssqq = TextOf(business, "sssqq");
    if (sssqq.size() != 10 || sssqq.substr(0, 4) + sssqq.substr(5, 2) + sssqq.substr(8, 2) != qsrq)
        return "申报业务报文的所属期与请求不符。";
    return {};
}

// Reads the forms of the business request as they stream by (the opened request let go first): their
// names into `documents`, their sums and the main form's rows into `sums`. Why they cannot be read,
// empty when they were.
std::string StreamForms(OpenedDeclaration& opened, std::vector<std::string>& documents,
                        std::string& badDocument, DeclaredSums& sums) {
    const std::string forms = DecodeBase64(TextViewOf(opened.business, "ywbw"));
    opened.business.reset();
    opened.technic.reset();
    opened.envelope = std::string();
    opened.bodyText = std::string();
    const FormsRead outcome = CheckZipForms(forms, opened.posted, documents, badDocument, sums);
    if (outcome == FormsRead::PastBounds)
        return "申报表的压缩包超过了限制（至多" + std::to_string(kMaxFormEntries) + "个文件，解开后至多" +
               std::to_string(kMaxFormsBytes) + "字节且不超过压缩包或申报数据包的" +
               std::to_string(kMaxFormsExpansion) + "倍，" + XmlBoundsRefusal() + "），申报未被受理。";
    if (outcome != FormsRead::Read || documents.empty())
        return "申报业务报文中没有申报表。";
    return {};
}

// Why the forms read are not the category's; empty when each is a well-formed form of it.
std::string DocumentsRefusal(const std::vector<std::string>& documents, const std::string& badDocument,
                             const ReportCategory& category) {
    for (const std::string& name : documents) {
        if (name == badDocument)
            return "申报表" + name + "格式错误。";
        if (std::find(category.documents.begin(), category.documents.end(), name) == category.documents.end())
            return "申报表" + name + "不属于该报表类别。";
    }
    return {};
}

// The rows of a declaration's main form, kept in the files of the figures folder as the form streams
// by; with no folder they stay in the figures. The file is gone again unless the declaration is kept.
// Each step throws std::runtime_error when the folder's disk refuses it.
class KeptRows {
  public:
    KeptRows(std::shared_ptr<const FiguresFolder> folder, FigureCollector& figures)
        : folder_(std::move(folder)) {
        if (!folder_)
            return;
        writing_ = folder_->Begin();
        figures.SpillTo([w = writing_.get()](std::string_view rows) { w->Add(rows); });
    }
    void Finish(const std::string& wysbh, DeclaredFigures& figures) {
        if (writing_)
            folder_->Finish(*writing_, wysbh, figures);
    }
    void Keep(const DeclaredFigures& figures) {
        if (writing_)
            folder_->Keep(*writing_, figures);
    }

  private:
    std::shared_ptr<const FiguresFolder> folder_;
    std::unique_ptr<FiguresFolder::Writing> writing_;
};

}  // namespace

ReportCategory DeclarationDesk::CategoryOfTag(const std::string& bblb) const {
    std::lock_guard lock(mutex_);
    ReportCategory category;
    for (const ReportCategory& known : categories_)
        if ((known.tagBblb.empty() ? known.bblb : known.tagBblb) == bblb)
            category = known;
    return category;
}

void DeclarationDesk::Declare(std::map<std::string, std::string>& fields, const std::string& bodyKey,
                              DeskAnswer& answer, std::chrono::system_clock::time_point receivedAt) {
    auto refuse = [&](const std::string& reason) {
        answer.result = "9001";
        answer.message = reason;
    };
    // What the bureau's own disk refuses, the request brought to no effect.
    auto onDisk = [&](const auto& step) {
        try {
            step();
            return true;
        } catch (const std::runtime_error& e) {
            answer.takeBack = true;
            refuse(e.what());
            return false;
        }
    };
    const std::string wysbh = Field(fields, "WYSBH");
    const std::string tag = Field(fields, "TAG");
    const ReportCategory category = CategoryOfTag(Param(tag, "BBLB"));
    if (std::string why = HeadRefusal(fields, wysbh, tag, category); !why.empty())
        return refuse(why);
    OpenedDeclaration opened;
    if (std::string why = OpenDeclaration(fields, bodyKey, opened); !why.empty())
        return refuse(why);
    const std::string qsrq = Param(tag, "QSRQ");
    if (std::string why = BusinessRefusal(opened.business, wysbh, category, qsrq); !why.empty())
        return refuse(why);
    std::vector<std::string> documents;
    std::string badDocument;
    DeclaredSums sums;
    sums.mainDocument = category.documents.empty() ? "" : category.documents.front();
    std::shared_ptr<const FiguresFolder> folder;
    {
        std::lock_guard lock(mutex_);
        folder = figuresFolder_;
    }
    std::optional<KeptRows> rows;
    if (!onDisk([&] { rows.emplace(std::move(folder), sums.figures); }))
        return;
    if (std::string why = StreamForms(opened, documents, badDocument, sums); !why.empty())
        return refuse(why);
    if (std::string why = DocumentsRefusal(documents, badDocument, category); !why.empty())
        return refuse(why);
    ReceivedDeclaration received;
    received.wysbh = wysbh;
    received.qsrq = qsrq;
    received.sblxDm = Param(tag, "sblxDm");
    received.bblb = category.bblb;
    received.agent = wysbh.substr(category.bblb.size() + 1,
                                  wysbh.find('_', category.bblb.size() + 1) - category.bblb.size() - 1);
    received.documents = std::move(documents);
    received.djxh = Field(fields, "DJXH");
    {
        DeclaredFigures figures = sums.figures.Take();
        figures.declaredTax = DeclaredTax(sums);
        if (!onDisk([&] { rows->Finish(wysbh, figures); }))
            return;
        received.figures = std::make_shared<const DeclaredFigures>(std::move(figures));
    }
    received.sbsj =
        std::chrono::duration_cast<std::chrono::milliseconds>(receivedAt.time_since_epoch()).count();
    std::lock_guard lock(mutex_);
    received.verdict = VerdictOf(received);
    if (Find(wysbh) == nullptr) {
        if (!onDisk([&] { rows->Keep(*received.figures); }))
            return;
        declarations_.push_back(std::move(received));
    }
    received_.notify_all();
}

DeclarationVerdict DeclarationDesk::VerdictOf(const ReceivedDeclaration& received) const {
    DeclarationVerdict verdict = verdict_;
    if (taxFromDocuments_)
        verdict.ykkhj = received.figures->declaredTax;
    bool declared = false;
    for (const ReceivedDeclaration& d : declarations_)
        declared |= d.bblb == received.bblb && d.djxh == received.djxh && d.qsrq == received.qsrq &&
                    !d.invalidated && (d.verdict.sfcg == 1 || d.verdict.sfcg == 3);
    if (received.sblxDm == "0" && declared) {
        verdict = DeclarationVerdict{};
        verdict.sfcg = 0;
        verdict.fkxx = "36661014：该税款所属期已申报";
    } else if (received.sblxDm == "1" && !declared) {
        verdict = DeclarationVerdict{};
        verdict.sfcg = 0;
        verdict.fkxx = "该所属期没有可更正的申报记录。";
    } else if (received.sblxDm == "1" && taxFromDocuments_) {
        // An amendment declares the month's whole tax: what the month's earlier declarations paid is
        // not asked again, and a lower tax leaves nothing to pay.
        Amount paid;
        for (const ReceivedDeclaration& d : declarations_)
            if (d.bblb == received.bblb && d.djxh == received.djxh && d.qsrq == received.qsrq &&
                d.verdict.payment && d.verdict.kkSfcg == 1)
                paid += Amount::Parse(d.verdict.ykje).value_or(Amount());
        const Amount due = Amount::Parse(verdict.ykkhj).value_or(Amount()) - paid;
        verdict.ykkhj = (due > Amount() ? due : Amount()).Format(2);
        if (paid > Amount() && !(due > Amount()) && verdict.sfcg == 1) {
            // The tax paid covers the amendment: its feedback says so (nothing to pay, nothing debited
            // by it, so the paid tax counts once for a later amendment), and the month is not offered
            // for payment again.
            verdict.payment = true;
            verdict.kkSfcg = 1;
            verdict.ykje = "0.00";
            verdict.kkfkxx = "已缴税款足额，无需补缴。";
        }
    }
    return verdict;
}

void DeclarationDesk::Feedback(const std::map<std::string, std::string>& fields, DeskAnswer& answer) {
    const std::string wysbh = Field(fields, "WYSBH");
    const std::string zfpch = Field(fields, "ZFPCH");
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> documents;
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML>";
    // Another agent's declaration is none of the caller's: it learns nothing of it and changes nothing.
    ReceivedDeclaration* d = FindOf(wysbh, Field(fields, "DJXH"));
    if (!d) {
        documents.emplace_back("sbfk.xml", head + "<sbfkbody><fkxx>" + Element("jywysbh", wysbh) +
                                               Element("sfcg", "6") +
                                               Element("fkxx", "税务机关未收到该申报，请重新申报。") +
                                               "</fkxx></sbfkbody></taxML>");
    } else if (!d->zfpch.empty() && d->zfpch == zfpch) {
        const DeclarationVerdict& v = d->verdict;
        documents.emplace_back("zffk.xml", head + "<zffk>" + Element("WYSBH", wysbh) +
                                               Element("ZFPCH", zfpch) + Element("FKXX", v.zffkxx) +
                                               Element("SFCG", std::to_string(v.zfSfcg)) + "</zffk></taxML>");
        if (v.zfSfcg == 1)
            d->invalidated = true;
    } else {
        const DeclarationVerdict& v = d->verdict;
        documents.emplace_back("sbfk.xml",
                               head + "<sbfkbody><fkxx>" + Element("jywysbh", wysbh) +
                                   Element("sfcg", v.sfcgText.empty() ? std::to_string(v.sfcg) : v.sfcgText) +
                                   Element("fkxx", v.fkxx) + "</fkxx></sbfkbody></taxML>");
        if (v.payment && (v.sfcg == 1 || v.sfcg == 3))
            documents.emplace_back("kkfk.xml", head + "<kkfkbody><kkfk>" + Element("jywysbh", wysbh) +
                                                   Element("sfcg", std::to_string(v.kkSfcg)) +
                                                   Element("fkxx", v.kkfkxx) + Element("ykkhj", v.ykkhj) +
                                                   Element("ykje", v.ykje) + "</kkfk></kkfkbody></taxML>");
    }
    std::string package = ZipEntries(documents);
    std::string number = wysbh;
    std::string digest = bureau::Md5Hex(package);
    switch (fault_) {
        case PackageFault::Broken:
            package = "PK\x03\x04 broken feedback package";
            digest = bureau::Md5Hex(package);
            break;
        case PackageFault::WrongDigest:
            digest = std::string(32, '0');
            break;
        case PackageFault::OtherDeclaration:
            number = "SB0701_OTHER_20000101000000000_0_01";
            break;
        case PackageFault::None:
            break;
    }
    answer.files.emplace_back(digest + "_" + number + ".zip", package);
}

void DeclarationDesk::Invalidate(const std::map<std::string, std::string>& fields, const std::string& bodyKey,
                                 DeskAnswer& answer) {
    const std::string wysbh = Field(fields, "WYSBH");
    const std::string zfpch = Field(fields, "ZFPCH");
    std::vector<std::pair<std::string, std::string>> entries;
    if (zfpch.empty() || !OpenRequestPackage(fields, bodyKey, entries) || entries.empty()) {
        answer.result = "9001";
        answer.message = "作废请求不完整。";
        return;
    }
    bool names = false;
    for (const auto& [name, bytes] : entries) {
        pugi::xml_document d;
        names |= XmlWithinBounds(bytes) && d.load_buffer(bytes.data(), bytes.size()) &&
                 bytes.find(wysbh) != std::string::npos;
    }
    std::lock_guard lock(mutex_);
    ReceivedDeclaration* d = FindOf(wysbh, Field(fields, "DJXH"));
    if (!names || !d || d->invalidated || !(d->verdict.sfcg == 1 || d->verdict.sfcg == 3)) {
        answer.result = "9001";
        answer.message = "未找到可作废的申报记录。";
        return;
    }
    if (!d->verdict.zfRefusal.empty()) {
        answer.result = "9001";
        answer.message = d->verdict.zfRefusal;
        return;
    }
    if (TaxPaid(*d)) {
        answer.result = "9001";
        answer.message = "该申报税款已缴纳，不能作废。";
        return;
    }
    d->zfpch = zfpch;
}

}  // namespace kwo::localbureau
