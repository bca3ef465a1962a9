#pragma once
// The bureau peer's desk of declarations (docs/BureauMessages.md, "Declarations"): it receives
// declarations (6012) of the report categories it knows, answers feedback requests (6022) with feedback
// packages and takes invalidation requests (6047), validating each package it receives. It keeps the
// declared periods per agent and report category.

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bureau/BureauClock.h"
#include "bureau/DeclaredFigures.h"
#include "bureau/FiguresFolder.h"
#include "bureau/RequestLimits.h"

namespace kwo::localbureau {

// How the desk decides the declarations it receives from now on.
struct DeclarationVerdict {
    int sfcg = 1;                   // the declaration feedback's result (1 accepted, 0 refused, ...)
    std::string sfcgText;           // not empty: the result element's text instead (one that is no number)
    std::string fkxx = "申报成功";  // the bureau's text: the reasons of a refusal
    bool payment = false;           // the feedback also carries a payment feedback
    int kkSfcg = 1;                 // its result
    std::string ykkhj = "0.00";     // tax to pay
    std::string ykje = "0.00";      // tax paid
    std::string kkfkxx = "扣款成功";
    int zfSfcg = 1;  // the result of an invalidation of such a declaration
    std::string zffkxx = "作废成功";
    std::string zfRefusal;  // not empty: a request to invalidate it is refused (9001) with this reason
};

// What goes wrong with the feedback packages from now on.
enum class PackageFault {
    None,
    Broken,            // the package is no zip (its name carries its true digest)
    WrongDigest,       // the name's digest is not the package's
    OtherDeclaration,  // the package is named for another declaration number
};

// The SB_HEAD.xml result and the further entries of the answer package.
struct DeskAnswer {
    std::string result = "0";
    std::string message = "受理成功";
    std::vector<std::pair<std::string, std::string>> files;
    // The bureau could not keep what the request brought (its disk refused the figures): the request
    // changed nothing and is taken back out of the journal.
    bool takeBack = false;
};

// A report category the desk takes: the TAG's BBLB, the business request's values and the names of
// the documents its envelope may carry.
struct ReportCategory {
    std::string bblb;
    std::string yzpzzlDm;
    std::string ywlxDm;
    std::vector<std::string> documents;
    // The TAG's BBLB of the category's requests when it is not the declaration number's prefix.
    std::string tagBblb = {};
};

struct ReceivedDeclaration {
    std::string wysbh;
    std::string bblb;   // the report category
    std::string agent;  // the agent's code (the declaration number's second part)
    std::string qsrq;   // the TAG's first day of the month
    std::string sblxDm;
    std::vector<std::string> documents;  // names of the business documents
    DeclarationVerdict verdict;
    std::string zfpch;  // the invalidation request received, empty when none
    bool invalidated = false;
    bool debited = false;  // a debit of the payment desk took its tax, or a part of it
    std::string djxh;      // the agent's registration serial the request names
    long long sbsj = 0;    // when it was received, in milliseconds since 1970-01-01 UTC
    std::shared_ptr<const DeclaredFigures> figures;  // what its main document declares
};

// What the entries of a request's package may open to together: a request carries at most 64 MiB, its
// envelope is Base64 text of the forms' zip, so four times that is far more than any package needs.
inline constexpr size_t kMaxPackageBytes = 4 * kMaxRequestBytes;
// Entries of a request's package: an envelope and its attachments.
inline constexpr size_t kMaxPackageEntries = 256;
// The entries of a request's package (the multipart field FILE), opened with the body key when sealed;
// false when it does not open, with `tooLarge` (when given) set when that is because its entries would
// open to more than kMaxPackageBytes.
bool OpenRequestPackage(const std::map<std::string, std::string>& fields, const std::string& bodyKey,
                        std::vector<std::pair<std::string, std::string>>& entries, bool* tooLarge = nullptr);

class DeclarationDesk {
  public:
    static bool IsDeskAction(const std::string& action) {
        return action == "6012" || action == "6022" || action == "6047";
    }

    // The answer to a request of a desk action; `fields` are the multipart fields (FILE: the package,
    // which a declaration takes out of them), `received` the moment the bureau took it (by its clock),
    // the time a declaration is stamped with.
    void Answer(const std::string& action, std::map<std::string, std::string>& fields,
                const std::string& bodyKey, DeskAnswer& answer,
                std::chrono::system_clock::time_point received = std::chrono::system_clock::now());

    // The desk knows the withholding category (SB0701) from the start.
    DeclarationDesk();
    // Takes declarations of the category from now on (replacing what it knew of the same BBLB).
    void LearnCategory(ReportCategory category);

    void SetVerdict(DeclarationVerdict verdict);
    // From now on the tax to pay of an accepted declaration is the one it declares (its documents'
    // totals of the tax still due), not the verdict's.
    void TaxFromDocuments() {
        std::lock_guard lock(mutex_);
        taxFromDocuments_ = true;
    }
    // A debit of the declaration's tax that took it or a part of it: its later feedback (6022) carries
    // the payment result, and the declaration can no longer be invalidated.
    void RecordPayment(const std::string& wysbh, int kkSfcg, const std::string& ykje,
                       const std::string& kkfkxx);
    void SetPackageFault(PackageFault fault);
    std::vector<ReceivedDeclaration> Received() const;
    // Whether the declaration of the number is one the agent of the registration serial made: only that
    // agent may ask its feedback, invalidate it, or pay it.
    bool DeclaredBy(const std::string& wysbh, const std::string& djxh) const;
    // What the bureau holds of the agent's months `from` to `to` ("yyyyMM"): per report category and
    // month the declaration that stands, the last accepted one not invalidated (an amendment stands for
    // its month until it is invalidated itself), in the order of the months.
    std::vector<ReceivedDeclaration> Standing(const std::string& djxh, const std::string& from,
                                              const std::string& to) const;
    // True once `count` declarations were received (within `timeoutMs`).
    bool WaitForDeclarations(size_t count, int timeoutMs);

    // The declarations' rows are kept in the files of the folder from now on, rather than in memory.
    void KeepFiguresIn(std::shared_ptr<const FiguresFolder> folder);

    // What requests made of the desk, for a snapshot of the bureau (BureauState.cpp): not what a test or
    // the program set up; the declarations' rows included. Restore puts it back in place of what the
    // desk holds of it: rows given in it are kept in the folder's files, when there is one, and rows
    // given by their file are taken up from the folder (JournalDamage when that file is damaged).
    nlohmann::json State() const;
    void Restore(const nlohmann::json& state);
    // The same state as JSON text, a declaration at a time, each one's rows named by their file rather
    // than written out: what a snapshot holds.
    void SnapshotText(std::vector<std::string>& pieces) const;

  private:
    void Declare(std::map<std::string, std::string>& fields, const std::string& bodyKey, DeskAnswer& answer,
                 std::chrono::system_clock::time_point receivedAt);
    // The category whose requests' TAG names the BBLB; an empty one when the desk knows none.
    ReportCategory CategoryOfTag(const std::string& bblb) const;
    // The verdict on a declaration received (its rows read), under the lock: the one set, but for a
    // month declared again or an amendment of a month not declared, and an amendment's tax net of
    // what the month's earlier declarations paid.
    DeclarationVerdict VerdictOf(const ReceivedDeclaration& received) const;
    void Feedback(const std::map<std::string, std::string>& fields, DeskAnswer& answer);
    void Invalidate(const std::map<std::string, std::string>& fields, const std::string& bodyKey,
                    DeskAnswer& answer);
    ReceivedDeclaration* Find(const std::string& wysbh);
    // The declaration of the number, when the agent of the registration serial made it.
    ReceivedDeclaration* FindOf(const std::string& wysbh, const std::string& djxh);

    mutable std::mutex mutex_;
    std::vector<ReportCategory> categories_;
    std::condition_variable received_;
    DeclarationVerdict verdict_;
    PackageFault fault_ = PackageFault::None;
    bool taxFromDocuments_ = false;
    std::shared_ptr<const FiguresFolder> figuresFolder_;
    std::vector<ReceivedDeclaration> declarations_;
};

}  // namespace kwo::localbureau
