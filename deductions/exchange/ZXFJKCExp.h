#pragma once
// The export of the payees' special additional deductions of the current deduction year: one workbook
// per payee, a copy of the form "专项附加扣除信息表导出模版.xlsx" (Templates folder) with the payee, the six
// kinds and the agent filled in and the unused blocks of the repeating sections removed.
//
// DoExport answers 0 when every file was written whole, 1 when the user declined to overwrite a file
// (the files written before stay), -1 otherwise; ResultText says what happened in each case: the
// number exported, the files left incomplete, or why it stopped.

#include <map>
#include <string>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "framework/services/ExcelServiceIntf.h"

namespace kwo {

// "【name】_【document number】的专项附加扣除信息.xlsx": the name of a payee's export file, which the
// screens look for too. Path separators, control and reserved characters become blanks, so the name
// never leaves the folder it is put in.
std::string ZXFJKCExportFileName(const std::string& xm, const std::string& zzhm);

class TKWO_ZXFJKC_Exp {
  public:
    static constexpr int kCancelled = 1;

    // `payees` null: every payee with a deduction record of the year. The folder is created when missing.
    TKWO_ZXFJKC_Exp(INsrItems* payees, IProgressView* view, const std::string& folder);

    int DoExport();
    const std::string& ResultText() const { return result_; }

  private:
    // The kinds in the order the index keeps them.
    enum Kind { ZNJY, ZFDK, ZFZJ, SYLR, JXJY, DBYL, KindCount };
    struct TZXFJKCObj {
        std::string NSRID;
        Ref<INsrItem> Nsr;
        Ref<IKWO_ZXFJKC_SBZB> heads[KindCount];
    };
    struct Counts {
        int children = 0, degrees = 0, courses = 0, homes = 0, dependants = 0, supporters = 0;
    };

    int DoInitData();
    int TransZXFJKCData();
    // 0 written whole, 1 written with sections missing (named in `incomplete`), -1 not written.
    int BuildExcel(INsrItem* payee, const TZXFJKCObj* entry, std::string& incomplete);
    std::string TargetFile(INsrItem* payee) const;

    int ExportNsrInfo(IExcelSheet* sheet, INsrItem* payee);
    int ExportZNJY(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head);
    int ExportJXJY(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head);
    int ExportZFDK(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head);
    int ExportZFZJ(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head);
    int ExportSYLR(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head);
    int ExportDBYL(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head);
    int Exportbottom(IExcelSheet* sheet);
    int DeleteSurpluRows(IExcelSheet* sheet);
    void Spouse(IExcelSheet* sheet, bool has, IKWO_ZXFJKC_SBZB* head);

    Ref<INsrItems> payees_;
    Ref<IProgressView> view_;
    std::string folder_;
    std::string year_;
    std::string template_;
    std::string result_;
    Ref<IKWO_ZXFJKC_SBZBItems> lists_[KindCount];
    std::map<std::string, TZXFJKCObj> index_;  // by NSRID
    Counts counts_;
    bool spouse_ = false;
};

}  // namespace kwo
