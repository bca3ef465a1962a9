#pragma once
// The declaration file generator that every declaring module shares: for one operation it writes the
// module's business documents and the envelope that carries them, the invalidation request and its
// envelope, the feedback request, or the encrypted query copy (and the report copy kept in the logs).
// It writes files only; sending them and changing the declaration's state belong to the workflow,
// which creates one generator per operation, calls one public operation, reads GetErrorInfo after a
// false result and frees the generator.
//
// A module derives from it with its values (TReportModuleValues) and its business documents: the
// documents are written by GenerateBusinessReportFile, the module's main document (WriteMainDocumentAt)
// once more for the query copy by GenerateQueryDocument. Both build their elements with pugixml through
// TXmlDocumentFile (TaxmlWriter.h), so every text is escaped; GBK documents fail on a text GBK lacks, naming
// its owner.
//
// Files go to the running sub-application's temporary folder (kept private to the user), the query
// copies to its query-data folder and the report copies to Logs/Reports of its data folder. Every
// public operation answers true on success, else false with code and message in GetErrorInfo; nothing
// throws out of it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "declaring/DeclarationHead.h"
#include "declaring/DeclareInfo.h"
#include "declaring/DeclaringTexts.h"
#include "declaring/DocumentContext.h"
#include "declaring/PagedQuery.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/TechnicEnvelope.h"
#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/corehub/KjywrInfoIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo::ravelin {
struct WrittenDeflated;
}

namespace kwo {

// What distinguishes the declaring modules' generators.
struct TReportModuleValues {
    std::string bblb;      // file tag: zip and envelope names
    std::string yzpzzlDm;  // business request
    std::string ywlxDm;
    std::string version;               // "version" of the business request
    bool yzpzxhOfDeclaration = false;  // "yzpzxh" is the declaration's YZPZXH, else empty
    std::string mainDocument;          // file name of the main document (query and report copies)
    bool reportCopy = true;            // the main document is also kept in Logs/Reports
    std::string mainOperation;         // the trace name of the main document's writer ("DoGenerateFJM")
};

inline constexpr int kReportGeneratorError = 1000001;
inline constexpr int kMaxReportCopyDetails = 50000;
inline constexpr int kReportTotalCount = 42;

class TReportFileGenerator {
  public:
    explicit TReportFileGenerator(TReportModuleValues values);
    virtual ~TReportFileGenerator();
    TReportFileGenerator(const TReportFileGenerator&) = delete;
    TReportFileGenerator& operator=(const TReportFileGenerator&) = delete;

    // The business documents and their envelope; `files` receives the envelope's path.
    bool GenerateReportFile(IKWO_DeclareInfo* info, std::vector<std::string>& files, IProgressView* progress);
    // The invalidation request and its envelope; `files` receives the envelope's path.
    bool GenerateInvalidFile(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                             IProgressView* progress);
    // The feedback request (GBK); `files` receives its path.
    bool GenerateFeedBackFile(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                              IProgressView* progress);
    // The main document written anew, zipped and encrypted as the query copy; `path` receives the
    // copy's path only when the copy was written.
    bool GenerateQueryFile(IKWO_DeclareInfo* info, std::string& path);

    Ref<IErrorInfo> GetErrorInfo() { return errorInfo_; }
    std::string GetBBLB() const { return values_.bblb; }

    // The envelope around the listed documents: mode 0 a declaration (the documents zipped into the
    // business request), mode 1 an invalidation (the documents' bytes in the body). `path` receives
    // TempPath + "technic_file_" + file tag + ".xml".
    bool GenerateTechnicFile(std::string& path, int mode, IProgressView* progress);
    // TempPath + "sh_cxsb_request.xml", added to the file list.
    bool GenerateInvalidBusinessFile();
    // The business documents of the current operation, in writing order.
    const std::vector<std::string>& GetFileList() const { return fileList_; }

  protected:
    // The module's business documents in order; each document written goes to AddBusinessFile (a
    // document without rows is left out). False with the error set.
    virtual bool GenerateBusinessReportFile(IProgressView* progress) = 0;
    // The main document at `path` as GenerateBusinessReportFile writes it, without zeroing the totals
    // and without listing it: WriteMainDocumentAt under the main operation. False with the error set.
    virtual bool GenerateQueryDocument(const std::string& path);
    // Writes the module's main document at `path`; throws DocumentFailure or std::exception.
    virtual void WriteMainDocumentAt(const std::string& path) = 0;

    // The local time of the envelope's time stamp.
    virtual DateTime Now();
    // The platform bridge's physical adapter addresses, one per line, and its version-type flag.
    virtual std::string GetMacAddressList();
    virtual bool IsAppVerTypeNot10();

    IKWO_DeclareInfo* DeclareInfo() const { return declareInfo_.get(); }
    const TReportModuleValues& ModuleValues() const { return values_; }
    // Lists a written document; an empty path (a document left out) lists nothing.
    void AddBusinessFile(const std::string& path) {
        if (!path.empty())
            fileList_.push_back(path);
    }
    // The running totals of the main document's summary, one per child of the summary element.
    std::array<Amount, kReportTotalCount>& Totals() { return totals_; }
    int GetDetailCount() const { return detailCount_; }
    void SetDetailCount(int count) { detailCount_ = count; }
    // The sub-application's temporary folder (ends with "/"), made private to the user.
    std::string TempFolder();
    // The current agent; throws std::runtime_error "未获取到扣缴义务人信息。" without one.
    static Ref<IKjywrInfo> CurrentAgent();
    // The documents' context of the declared month for the current agent; throws as CurrentAgent
    // without a current agent.
    TDocumentContext MonthContext();

    // The start of a main document in `file`: the taxML frame of `rootType` after `schemaFile` in the
    // configured data namespace, and the declaration head with `names` dated today.
    void StartMainDocument(TXmlDocumentFile& file, const char* rootType, const char* schemaFile,
                           const TDeclarationHeadNames& names);
    // The end of a main document after its detail list: the sums element `sums` with each total under
    // the element its table entry names, two decimals, and the body's end; the file committed and its
    // `rows` detail rows counted.
    template <class Element, std::size_t N>
    void EndMainDocument(TXmlDocumentFile& file, const char* sums, const Element (&elements)[N],
                         const std::array<Amount, N>& totals, int rows);

    // The month's detail rows of `table` read by `select` in stored order, a page at a time (traced
    // under `operation`): the page's columns found once as `Fields`, `write(block, fields)` called for
    // each row of the page, and the page's block of rows written into `file` after it.
    template <class Fields, class F>
    static void WriteDetailPages(TXmlDocumentFile& file, TDocumentContext& context, const char* table,
                                 const char* select, const char* operation, F&& write);

    // While WriteMainDocument writes the main document, what the module's TXmlDocumentFile of it is
    // given to deflate the document as it is written (the archive takes it so, not reading the file
    // again); null otherwise (the query copy's document).
    ravelin::ChunkedDeflater* MainDocumentDeflater() const { return mainDeflater_.get(); }

    // Keeps an encrypted copy of the main document in Logs/Reports when the month has at most
    // kMaxReportCopyDetails detail rows; a failed encryption is only traced.
    void SaveReportCopy();

    // Runs one writer of the module's documents under its trace name ("TReportFileGenerator." +
    // `operation`): false without a record, and false with the error of a DocumentFailure or of any
    // other exception (FailOn) it throws.
    template <class F>
    bool Guarded(const char* operation, F&& write);
    // The module's main document written in the temporary folder under the main operation, listed,
    // and its copy kept; false with the error.
    bool WriteMainDocument();

    // Sets the error (traced) and answers false.
    bool Fail(int code, const std::string& message);
    // "[TReportFileGenerator.<operation>]" + the reason, code 1000001, traced; false.
    bool FailOn(const char* operation, const std::exception& e);

  private:
    bool Begin(IKWO_DeclareInfo* info);
    // The envelope's body: the business request of the zip of the listed files (mode 0, `zip` naming
    // the zip, which the caller removes) or the files themselves (mode 1).
    bool BuildBody(int mode, const std::string& stamp, TextChunks& body, std::string& zip);
    static void SetPosition(IProgressView* progress, int position);

    TReportModuleValues values_;
    Ref<IErrorInfo> errorInfo_;
    Ref<IKWO_DeclareInfo> declareInfo_;
    std::vector<std::string> fileList_;
    std::unique_ptr<ravelin::ChunkedDeflater> mainDeflater_;
    std::vector<ravelin::WrittenDeflated> deflated_;  // the listed documents deflated as written
    std::array<Amount, kReportTotalCount> totals_{};
    int detailCount_ = 0;
};

template <class F>
bool TReportFileGenerator::Guarded(const char* operation, F&& write) {
    TraceScope scope(std::string("TReportFileGenerator.") + operation);
    try {
        if (!DeclareInfo())
            return Fail(1, kNoDeclareInfoText);
        return write();
    } catch (const DocumentFailure& failure) {
        return Fail(failure.Code(), failure.what());
    } catch (const std::exception& e) {
        return FailOn(operation, e);
    }
}

template <class Element, std::size_t N>
void TReportFileGenerator::EndMainDocument(TXmlDocumentFile& file, const char* sums,
                                           const Element (&elements)[N], const std::array<Amount, N>& totals,
                                           int rows) {
    pugi::xml_document document;
    pugi::xml_node hj = document.append_child(sums);
    for (std::size_t i = 0; i < N; ++i)
        AddText(hj, elements[i].element, totals[i].Format(2));
    std::string unused;
    file.Write(hj, "", unused);
    file.Write("</body><bodyAffix>text</bodyAffix></taxML>");
    file.Commit();
    SetDetailCount(rows);
}

template <class Fields, class F>
void TReportFileGenerator::WriteDetailPages(TXmlDocumentFile& file, TDocumentContext& context,
                                            const char* table, const char* select, const char* operation,
                                            F&& write) {
    TPagedStatement statement{table, {"rowid"}, select, {}, {}, {}};
    statement.byRowid = true;
    TPagedQuery query(context.Db(), statement, context.Agent(), context.Month(), operation);
    std::string unused;
    for (Ref<IDBQuery> page; query.Next(page);) {
        const Fields fields(page->GetFields().get());
        pugi::xml_document block;
        for (; !page->IsEof(); page->Next())
            write(block, fields);
        file.Write(block, "", unused);
    }
}

// True when the declaration number can stand in a file name (letters, digits, "_" and "-").
bool IsFileNameSafe(const std::string& text);

}  // namespace kwo
