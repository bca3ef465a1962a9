/*
 * Shows a modal list of payees, one row for each deduction head passed in. The constructor lays
 * out the hint, an empty panel and the close button; the grid itself is built in that panel when
 * the dialog is first shown. Rows hold references to the heads, and the texts are worked out on
 * demand by the OnGetText handler, which finds the payee behind a head. ShowZXFJKCErrorList is the
 * way in and skips the dialog when there is nothing to list.
 */
#include "deductions/screens/ZXFJKCErrorList.h"

#include <QLabel>
#include <QVBoxLayout>

#include "deductions/screens/ZXFJKCEditorParts.h"
#include "deductions/screens/ZXFJKCRecordEditor.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

TFrm_ZXFJKCErrorList::TFrm_ZXFJKCErrorList(IKWO_ZXFJKC_SBZBItems* heads, QWidget* parent)
    : Tfrm_CustomedDlg(parent), heads_(heads) {
    setObjectName(QStringLiteral("Frm_ZXFJKCErrorList"));
    SetClientSize(496, 347);
    SetTitle(QStringLiteral("数据失效提示"));
    lblSysTitle->setStyleSheet(QStringLiteral("color: #1e78d7;"));
    auto* page = new QVBoxLayout(Body());
    page->setContentsMargins(8, 4, 8, 4);
    auto* hint =
        new QLabel(QStringLiteral("系统检测到以下纳税人人员状态已变为【非正常】，即已从当前企业离职，\r\n"
                                  "您将无法对纳税人的专项扣除信息做修改，报送等操作，请注意。"),
                   Body());
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setFixedHeight(50);
    hint->setStyleSheet(QString::fromUtf8("background: white; font-family: \"微软雅黑\"; font-size: 14px;"));
    page->addWidget(hint);
    clientPanel_ = new QWidget(Body());
    clientPanel_->setLayout(new QVBoxLayout);
    clientPanel_->layout()->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the panel all the height the fixed hint leaves over.
    page->addWidget(clientPanel_, 1);
    TKWOSpeedButton* close = ZXFJKCButton(pnl_Bottom, "btnClose", "关闭", 84, 35);
    ButtonLayout()->addWidget(close);
    connect(close, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
}

// Defined here because the header only forward-declares TVSTGridViewer, and unique_ptr needs the
// complete type to delete it.
TFrm_ZXFJKCErrorList::~TFrm_ZXFJKCErrorList() = default;

void TFrm_ZXFJKCErrorList::showEvent(QShowEvent* event) {
    Tfrm_CustomedDlg::showEvent(event);
    // A dialog can be shown more than once; the grid is built and filled on the first show only,
    // so later changes to the heads add no rows.
    if (grid_)
        return;
    try {
        grid_ = std::make_unique<TVSTGridViewer>(clientPanel_);
        clientPanel_->layout()->addWidget(grid_->Frame());
        grid_->Options().Sortable = false;
        grid_->Options().ShowFooter = false;
        grid_->ApplyOptions();
        grid_->SetValueObject(NewZXFJKCNoValues());
        grid_->SetStyle(4);
        // Exceptions are caught inside the handler so that one bad row is traced and the grid's
        // own code is not unwound.
        grid_->Events().OnGetText = [](IInterface*, IInterface* row, QString& text, int column, int) {
            try {
                Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(row);
                if (!head)
                    return;
                Ref<INsrItem> payee = head->GetNsr();
                // A head may come without a payee object, or with one that has no ID; the payee is
                // then looked up by the ID stored in the head. If that finds nothing, the cells of
                // the row stay empty.
                if (!payee || payee->GetNSRID().empty()) {
                    ITaxNsrManager* payees = GetTaxNsrManager();
                    payee = payees ? payees->FindNsrByID(head->GetNSRID()) : Ref<INsrItem>();
                }
                std::string value;
                // These column numbers follow the order in which the columns are added below:
                // name, document type, document number. Reordering one list means reordering the
                // other. The type is stored as a code and shown by its dictionary name.
                if (payee && column == 0)
                    value = payee->GetXM();
                else if (payee && column == 1)
                    value = GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX());
                else if (payee && column == 2)
                    value = payee->GetZZHM();
                text = QString::fromStdString(value);
            } catch (const std::exception& e) {
                TraceError(std::string("[TFrm_ZXFJKCErrorList.VSTGetTextEvent]") + e.what());
            }
        };
        for (const auto& [caption, prop, width] :
             {std::tuple<const char*, const char*, int>{"姓名", "XM", 160},
              {"证照类型", "ZZLX", 120},
              {"证照号码", "ZZHM", 180}}) {
            TVSTColumn* c = grid_->Columns().Add();
            c->Caption = QString::fromUtf8(caption);
            c->PropName = QString::fromLatin1(prop);
            c->Width = width;
            c->SortKind = 3;
        }
        grid_->BuildGrid();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_ZXFJKCErrorList.InitColumns]") + e.what());
        // Filling must not go on from here, since grid_ is still null if creating the viewer was
        // what failed.
        return;
    }
    grid_->BeginUpdate();
    grid_->DataList().clear();
    // Each row keeps its own reference to the head as a plain IInterface, which OnGetText queries
    // back to the head interface.
    for (int i = 0; heads_ && i < heads_->GetCount(); ++i)
        grid_->DataList().push_back(Ref<IInterface>(heads_->GetSBZB(i).get()));
    grid_->EndUpdate();
    grid_->LoadData();
}

void ShowZXFJKCErrorList(IKWO_ZXFJKC_SBZBItems* heads, QWidget* parent) {
    if (!heads || heads->GetCount() == 0)
        return;
    // The dialog lives on the stack, and exec returns only once it is closed.
    TFrm_ZXFJKCErrorList dialog(heads, parent);
    dialog.exec();
}

}  // namespace kwo::ui
