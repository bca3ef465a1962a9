#pragma once
// What the business-income payment screens share: the module's cached payment service and assessment
// service, the texts of an investor row's cells, and the notice that a payment screen closed.

#include <QEvent>
#include <QString>
#include <string>

#include "framework/core/Amount.h"

#include <vector>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"
#include "ui/views/VSTGridView.h"

namespace kwo {
class IHDXXManager;
}

namespace kwo::ui {

// The event a closing payment screen posts to the business-income main view (no data).
inline constexpr QEvent::Type kScjyPayScreenClosed = static_cast<QEvent::Type>(5665);

// The payment service, found in the service factory or created and registered; throws with
// "创建生产经营缴款管理接口失败！" when neither works.
ISCJYTaxPayManager* GetSCJYTaxPayManager();
// The assessment-information service; throws with "创建核定信息管理接口失败！".
IHDXXManager* GetHDXXManager();
// Posts kScjyPayScreenClosed to the main view of the business-income sub-application; nothing when it
// has none.
void NotifyScreenClosed();

// The name of an identity-document kind.
QString KindName(int zzlx);
// "预缴纳税申报", "年度汇算清缴" or empty, by the declaration kind.
QString ReportKindText(int kind);
// "正常申报", "更正申报" or empty, by the declaration type.
QString DeclareTypeText(int sblx);
// "<bank>-<account>" of an agreement.
QString AgreementText(ISCJYTaxPayXYItem* agreement);
// The cell text of a record under a column key: XM, ZZLX, ZZHM, SKSSQQ, SKSSQZ (the enterprise row's
// period), BBLX (report kind), SBLX (the investor's declaration type), KKZT (the state's text), SJSE,
// ZNJ, YHDZSPHM ("已打印"/"未打印"), KKSJ (the payment day when paid), JKQD (the payment channel).
QString RecordText(ISCJYTaxPayManager* pay, ITaxPayItem* item, const std::string& key);
// The records of the ticked rows, in grid order.
std::vector<Ref<ITaxPayItem>> TickedRecords(TVSTGridViewer* grid);
// Keeps the records for which the bureau reported an amount due; those it has nothing for get their
// settlement state first; those whose query failed go too. From the last record to the first.
void KeepPayable(ISCJYTaxPayManager* pay, ITaxPayItems* items);
// "<name>[<kind name>：<number>]" of a record's investor, the lead of the screens' lines.
std::string InvestorLead(ITaxPayItem* item);

}  // namespace kwo::ui
