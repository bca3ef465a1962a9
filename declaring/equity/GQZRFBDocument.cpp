#include "declaring/equity/GQZRFBDocument.h"

#include <stdexcept>

#include "declaring/AttachedDocument.h"
#include "declaring/DeclareFileSettings.h"
#include "declaring/equity/GQZRFBItems.h"
#include "framework/core/TextCodec.h"
#include "framework/records/ErrorInfo.h"

namespace kwo {

namespace {

std::string AmountText(Amount value) {
    return value.Format(2);
}

// A share of the enterprise is kept to 4 decimals by some forms: it is written with them when it needs
// them, so that the bureau gets what the clerk saw.
std::string ShareText(Amount value) {
    return value.Format(value.Round(2) == value ? 2 : 4);
}

std::string DateText(DateTime date) {
    return date.IsZero() || date.IsEmptyDate() ? std::string() : date.DateText();
}

}  // namespace

bool WriteGQZRDocument(const std::string& path, IGQZRFB_Manager* manager, TDocumentContext& context) {
    if (!manager->Init(nullptr))
        throw DocumentFailure(manager->GetErrorInfo()->GetErrorCode(),
                              manager->GetErrorInfo()->GetErrorMsg());
    TAttachedDocument doc(path, "grgdgqzrYwbw", "TaxMLBd_A061001056_v1.1.xsd",
                          ReadDeclareFileSettings().taxmlDataNamespace, "grgdgqzrmxlb");
    Ref<IGQZR_Items> records = manager->GetItems();
    for (int r = 0; r < records->GetCount(); ++r) {
        Ref<IGQZR_Item> record = records->GetItems(r);
        Ref<INsrItem> payee = record->GetNsr();
        Ref<IGQZR_TRANSFEROR_Items> outs = record->GetTransferors();
        Ref<IGQZR_TRANSFEREE_Items> ins = record->GetTransferees();
        for (int o = 0; o < outs->GetCount(); ++o) {
            Ref<IGQZR_TRANSFEROR_Item> out = outs->GetItems(o);
            bool paired = false;
            for (int n = 0; n < ins->GetCount(); ++n) {
                Ref<IGQZR_TRANSFEREE_Item> in = ins->GetItems(n);
                if (in->GetZRHTBH() != out->GetZRHTBH())
                    continue;
                paired = true;
                pugi::xml_node row = doc.NewRow("grgdgqzrmx", "mxxh");
                AddText(row, "gqzrgrsdssblx", record->GetGQZRGRSDSSBLX() == 0 ? "2" : "3");
                AddText(row, "zrhtbh", out->GetZRHTBH());
                AddText(row, "btzqynsrsbh", record->GetBTZQYKJYWRBM());
                AddText(row, "btzqymc", record->GetBTZQYMC());
                AddText(row, "btzqydjxh", record->GetBTZQYDJXH());
                AddText(row, "btzqyzczbtze", AmountText(record->GetBTZQYZCZB()));
                AddText(row, "gqbdsj", DateText(record->GetGQZRSJ()));
                const std::pair<const char*, Amount> figures[] = {
                    {"zrsqyzmjzcje", record->GetZRSQYZMJZCJE()},
                    {"sszb", record->GetSSZB()},
                    {"zbgj", record->GetZBGJ()},
                    {"yygj", record->GetYYGJ()},
                    {"wfplr", record->GetWFPLR()},
                    {"qt", record->GetQTZCJE()},
                    {"yygdzcdqyzrsjzcgyjz", record->GetYYGDZCDQYZRSJZCGYJZ()}};
                for (const auto& [element, value] : figures)
                    AddText(row, element, AmountText(value));
                AddText(row, "crfxm", std::string(Trim(record->GetXM())));
                AddText(row, "crfsfzjlxdm", context.ZzlxDeclarationCode(record->GetZZLX()));
                AddText(row, "crfsfzjlxmc", context.ZzlxName(record->GetZZLX()));
                AddText(row, "crfsfzjhm", record->GetZZHM());
                const std::pair<const char*, const char*> identity[] = {{"crfgjhdqdm", "gjhdqszdm"},
                                                                        {"crfgjhdqmc", "gjhdqmc"},
                                                                        {"crfdjxh", "djxh"},
                                                                        {"crfdah", "zrrdah"}};
                for (const auto& [element, source] : identity)
                    AddText(row, element, payee ? context.PayeeText(source, payee.get()) : std::string());
                const std::pair<const char*, std::string> shares[] = {
                    {"gqzrfe", AmountText(out->GetGQZRFE())},
                    {"zrgqzqyzgfbz", ShareText(out->GetZRGQZQYZGFBZ())},
                    {"gqzrhtxyjg", AmountText(out->GetGQZRHTXYJG())},
                    {"gqyz", AmountText(out->GetGQYZ())},
                    {"xghlsf", AmountText(out->GetXGHLSF())}};
                for (const auto& [element, text] : shares)
                    AddText(row, element, text);
                AddText(row, "sffqdyns", out->GetSFFQDYNS() ? "1" : "0");
                AddText(row, "babh", out->GetBABH());
                AddText(row, "crfbz", out->GetBZ());
                AddText(row, "srflx", std::to_string(in->GetSRFLX()));
                AddText(row, "srfnsrsbh", in->GetKJYWRBM());
                AddText(row, "srfmc", in->GetKJYWRMC());
                Ref<INsrItem> natural =
                    in->GetSRFLX() == 1 ? FindGQZRPayeeBySBH(in->GetKJYWRBM()) : Ref<INsrItem>();
                AddText(row, "srfdjxh", natural ? context.PayeeText("djxh", natural.get()) : std::string());
                AddText(row, "srfdah", natural ? context.PayeeText("zrrdah", natural.get()) : std::string());
                AddText(row, "ygqcrfgx", IErrorInfo::FormatText("%.2d", in->GetYGQCRFGX()));
                AddText(row, "srfbz", in->GetBZ());
            }
            if (!paired)
                throw DocumentFailure(
                    1, IErrorInfo::FormatText("股权转让附表中姓名【%s】证照类型【%s】证照号码【%"
                                              "s】转让合同编号【%s】未填写对应的受让方信息。",
                                              record->GetXM(), context.ZzlxName(record->GetZZLX()),
                                              record->GetZZHM(), out->GetZRHTBH()));
        }
    }
    if (doc.Rows() == 0)
        return false;
    doc.Commit();
    return true;
}

std::string WriteMonthGQZRDocument(const std::string& folder, IGQZRFB_Manager* manager, const char* missing,
                                   TDocumentContext& context) {
    if (!manager)
        throw std::runtime_error(missing);
    const std::string path = folder + kGQZRDocument;
    return WriteGQZRDocument(path, manager, context) ? path : std::string();
}

}  // namespace kwo
