#pragma once
// What the writers of a declaring module's documents share: the agent and month being declared, the
// agent's payee list, the code dictionaries (names looked up once per code) and the failure that ends a
// document. Rows are built with pugixml, so every value placed in them is escaped by the XML writer and
// a payee's name reaches the UTF-8 documents exactly as stored.

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "declaring/DeclaringTexts.h"
#include "framework/core/Amount.h"
#include "framework/dictionaries/CodeDictIntf.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// A check of a document writer failed: the code and message the generator reports.
class DocumentFailure : public std::runtime_error {
  public:
    DocumentFailure(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

  private:
    int code_;
};

// The rate text of a row: SL (percent) divided by 100, without trailing zeros ("0.03", "0.2", "0").
std::string RateText(Amount sl);

// A document number for a trace line: all but its last four characters hidden.
std::string MaskedDocumentNumber(const std::string& number);

// Refuses a row of the payee whose rate text is "0": DocumentFailure 1 kRateZeroText, traced with the
// payee's name, document kind and masked number (empty without a payee).
void RefuseZeroRate(const std::string& rate, INsrItem* payee);

// A child element with its text; an empty text is written as start and end tag.
inline pugi::xml_node AddText(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node child = parent.append_child(name);
    child.text().set(text.c_str());
    return child;
}

class TDocumentContext {
  public:
    // The current agent and payee manager, the dictionaries; `sdyf` the month being declared.
    TDocumentContext(IDBMechanism* db, int kjywrid, std::string sdyf);

    IDBMechanism* Db() const { return db_.get(); }
    int Agent() const { return kjywrid_; }
    const std::string& Month() const { return sdyf_; }

    // The payee of the agent with this id, or null.
    Ref<INsrItem> FindPayee(const std::string& nsrid);
    // The payee, or the missing-payee failure with the trace line of `operation`.
    Ref<INsrItem> PayeeOf(const std::string& nsrid, const std::string& operation);

    // The payee's document kind as the declaration code and its name, the nationality code and its
    // name, registration number and natural-person file number, in this order (the name element is
    // the caller's, written before).
    void AddPayeeIdentity(pugi::xml_node row, INsrItem* payee);
    // The same with the document kind and number given (the insurance rows carry their own).
    void AddPayeeIdentity(pugi::xml_node row, INsrItem* payee, const std::string& zzlx,
                          const std::string& zzhm);

    // A row's person: the payee's name, trimmed, under `nameElement` and then its identity as
    // AddPayeeIdentity writes it; every element empty without a payee (a reserved payee's row).
    void AddPayee(pugi::xml_node row, const char* nameElement, INsrItem* payee);
    // A row's income item: its declaration code ("sdxmdm") and then its name ("sdxmmc").
    void AddIncomeItem(pugi::xml_node row, const std::string& sdxm);

    // A payee element of a row by its name: "sfzjlxdm", "sfzjlxmc", "sfzjhm", "gjhdqszdm", "gjhdqmc",
    // "djxh" or "zrrdah".
    std::string PayeeText(const std::string& element, INsrItem* payee);

    const std::string& SdxmDeclarationCode(const std::string& sdxm);
    const std::string& SdxmName(const std::string& sdxm);
    const std::string& ZzlxDeclarationCode(const std::string& zzlx);
    const std::string& ZzlxName(const std::string& zzlx);
    const std::string& CountryName(const std::string& gj);
    // The code of the whole wages-and-salaries item ("0100").
    std::string WagesGroupCode() { return sdxmDict_->GetGZXJDM(); }

  private:
    template <class F>
    const std::string& Cached(std::unordered_map<std::string, std::string>& cache, const std::string& key,
                              F lookup);

    Ref<IDBMechanism> db_;
    int kjywrid_;
    std::string sdyf_;
    Ref<INsrItems> payees_;
    Ref<ISDXMCodeDict> sdxmDict_;
    Ref<IZZLXCodeDict> zzlxDict_;
    Ref<IGJDQCodeDict> gjdqDict_;
    std::unordered_map<std::string, std::string> sdxmCodes_, sdxmNames_, zzlxCodes_, zzlxNames_, countries_;
};

}  // namespace kwo
