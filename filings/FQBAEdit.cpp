#include "filings/FQBAEdit.h"

#include <QVBoxLayout>

#include "filings/FQBARowFrame.h"
#include "filings/FilingPayeePanel.h"
#include "filings/FilingWidgets.h"
#include "filings/PayeeSearch.h"
#include "filings/filingservice/FQBARecords.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VUDKDJHint.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

QDate ToQDate(const DateTime& d) {
    return QDate(d.Year(), d.Month(), d.Day());
}

}  // namespace

Tfrm_FQBAEdit::Tfrm_FQBAEdit(IKWO_YHBA_FQBAItem* row, int mode, bool viewOnly, std::string params,
                             FQBASaveData save, FQBANavigateRow navigate, QWidget* parent)
    : Tfrm_CustomedDlg(parent),
      row_(row),
      mode_(mode),
      viewOnly_(viewOnly),
      params_(std::move(params)),
      save_(std::move(save)),
      navigate_(std::move(navigate)) {
    setObjectName(QStringLiteral("frm_FQBAEdit"));

    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    static const char* const hints[] = {
        "填写员工在单位的工号或编号。",
        "根据有效身份证件上的姓名进行填写，如居民身份证、军官证上的姓名。",
        "境内人员填写居民身份证等有效身份证件类型，境外人员填写护照等有效身份证件类型。",
        "填写与证照类型相对应的证照号码。",
        "指纳税人该项所得的所得期间的起始日期。",
        "指纳税人该项所得的所得期间的终止日期。",
    };
    basic_ = MakeFilingPayeePanel(this, Body(),
                                  {"pnlBasicInfo",
                                   nullptr,
                                   "#333333",
                                   {"edt_GH", "edt_XM", "edt_ZZLX", "edt_ZZHM", "dtp_QSRQ", "dtp_ZZRQ"},
                                   hints,
                                   QMargins(16, 6, 16, 0),
                                   8,
                                   80,
                                   105});
    body->addWidget(basic_.panel);

    pnlData_ = new QWidget(Body());
    pnlData_->setObjectName(QStringLiteral("pnlData"));
    auto* dataLayout = new QVBoxLayout(pnlData_);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    const FQBARowKind* kind = FQBARowKindOf(row_ ? row_->GetFQBALB() : 0);
    if (kind) {
        frame_ = new Tframe_FQBASBMXBase(*kind, pnlData_);
        dataLayout->addWidget(frame_);
    }
    body->addWidget(pnlData_, 1);

    btnPrev_ = FilingButton(pnl_Bottom, ButtonLayout(), "btnPrev", "上一条", 81, 37);
    btnNext_ = FilingButton(pnl_Bottom, ButtonLayout(), "btnNext", "下一条", 81, 37);
    btnSave_ = FilingButton(pnl_Bottom, ButtonLayout(), "btnSave", "保存", 81, 37);
    btnCancel_ = FilingButton(pnl_Bottom, ButtonLayout(), "btnCancel", "关闭", 81, 37);
    SetClientSize(768, 44 + 105 + (frame_ ? frame_->height() : 150) + 56 + 10);

    connect(btnSave_, &TKWOSpeedButton::OnClick, this, [this] { SaveClicked(); });
    connect(btnCancel_, &TKWOSpeedButton::OnClick, this, [this] { CancelClicked(); });
    connect(btnPrev_, &TKWOSpeedButton::OnClick, this, [this] { Navigate(0); });
    connect(btnNext_, &TKWOSpeedButton::OnClick, this, [this] { Navigate(1); });
    SetViewState();
    if (frame_)
        frame_->SetItem(row_.get(), params_, true);
}

Tfrm_FQBAEdit::~Tfrm_FQBAEdit() = default;

void Tfrm_FQBAEdit::SetViewState() {
    static const char* const titles[] = {"分期备案新增", "分期备案修改", "", "", "分期备案查看"};
    SetTitle(QString::fromUtf8(mode_ >= 0 && mode_ <= 4 ? titles[mode_] : ""));
    const bool adding = mode_ == fqbaAdd;
    basic_.search->SetActive(adding && !viewOnly_);
    if (adding) {
        const std::string month = GetSystemBusinessInfo()->GetSDYF();
        basic_.from->SetDate(ToQDate(GetBaseFuncs()->MonthFirstDay(month)));
        basic_.to->SetDate(ToQDate(GetBaseFuncs()->MonthLastDay(month)));
        btnPrev_->hide();
        btnNext_->hide();
    } else {
        ShowNsrInfo();
    }
    if (mode_ == fqbaView)
        btnSave_->setEnabled(false);
    if ((mode_ == fqbaView || viewOnly_) && frame_)
        frame_->SetReadOnlyView();
}

void Tfrm_FQBAEdit::showEvent(QShowEvent* e) {
    Tfrm_CustomedDlg::showEvent(e);
    // A click anywhere outside the search closes its list: the application's events are watched while
    // the editor is up.
    basic_.search->Start();
    // The labels' help comes up in balloons while the editor is up.
    EnableBalloonHints(true);
    basic_.panel->setFocus();
}

void Tfrm_FQBAEdit::hideEvent(QHideEvent* e) {
    basic_.search->Stop();
    EnableBalloonHints(false);
    Tfrm_CustomedDlg::hideEvent(e);
}

void Tfrm_FQBAEdit::ShowNsrInfo() {
    Ref<INsrItem> payee = row_ ? row_->GetNsrItem() : Ref<INsrItem>();
    basic_.search->SetSelected(payee.get());
    if (row_ && !row_->GetSDYF().empty()) {
        basic_.from->SetDate(ToQDate(GetBaseFuncs()->MonthFirstDay(row_->GetSDYF())));
        basic_.to->SetDate(ToQDate(GetBaseFuncs()->MonthLastDay(row_->GetSDYF())));
    }
}

bool Tfrm_FQBAEdit::CheckRow(bool focus) {
    std::string message, field;
    if (row_->CheckData(message, field))
        return true;
    GetUIService()->ShowInfo(message);
    if (focus && frame_)
        if (QWidget* control = frame_->FindControl(field))
            control->setFocus();
    return false;
}

bool Tfrm_FQBAEdit::Editing() {
    if (viewOnly_) {
        reject();
        return false;
    }
    return save_ && row_ && frame_;
}

void Tfrm_FQBAEdit::SaveClicked() {
    if (!Editing())
        return;
    frame_->EndEditing();
    if (mode_ == fqbaModify) {
        Ref<INsrItem> payee = row_->GetNsrItem();
        if (!payee || payee->IsAbnormal()) {
            GetUIService()->ShowInfo("当前纳税人信息不全，系统不能进行保存，请检查！");
            return;
        }
    }
    if (mode_ != fqbaModify || basic_.search->Selected())
        row_->SetNsrItem(basic_.search->Selected());
    frame_->SaveToItem();
    std::string message;
    if (!frame_->CheckInput(message)) {
        GetUIService()->ShowInfo(message);
        return;
    }
    if ((mode_ == fqbaAdd && basic_.search->Picked()) || frame_->IsModified()) {
        if (!CheckRow(true))
            return;
        Ref<IKWO_YHBA_FQBAItem> before = row_;
        save_(row_, mode_);
        if (mode_ != fqbaAdd) {
            frame_->SetItem(row_.get(), {}, false);
        } else if (row_ != before) {
            // Saved: the next row starts without a payee, so that it cannot be saved for the last one.
            basic_.search->Reset();
            frame_->SetItem(row_.get(), params_, true);
        }
        return;
    }
    if (frame_->CheckPassed())
        GetUIService()->ShowInfo("保存成功。");
    else
        CheckRow(true);
}

void Tfrm_FQBAEdit::CancelClicked() {
    if (!Editing())
        return;
    if (mode_ != fqbaModify || basic_.search->Selected())
        row_->SetNsrItem(basic_.search->Selected());
    frame_->SaveToItem();
    std::string message;
    const bool inputOk = frame_->CheckInput(message);
    if (!inputOk || (mode_ == fqbaAdd && basic_.search->Picked()) || frame_->IsModified()) {
        if (!GetUIService()->ShowConfirm(kFilingChangedQuestion)) {
            reject();
            return;
        }
        if (!inputOk) {
            GetUIService()->ShowInfo(message);
            return;
        }
        if (!CheckRow(true))
            return;
        save_(row_, mode_);
    }
    reject();
}

void Tfrm_FQBAEdit::Navigate(int direction) {
    if (!row_ || !frame_)
        return;
    if (save_) {
        if (basic_.search->Selected())
            row_->SetNsrItem(basic_.search->Selected());
        frame_->SaveToItem();
        if (frame_->IsModified()) {
            if (GetUIService()->ShowConfirm(kFilingChangedQuestion)) {
                if (!CheckRow(true))
                    return;
                save_(row_, mode_);
            } else {
                frame_->RevertItem();
            }
        }
    }
    if (!navigate_)
        return;
    int position = 1;
    navigate_(direction, row_, position);
    frame_->SetItem(row_.get(), params_, true);
    ShowNsrInfo();
    btnPrev_->setEnabled(position != 0);
    btnNext_->setEnabled(position != 2);
}

bool ShowFQBAEdit(IKWO_YHBA_FQBAItem* row, int mode, bool viewOnly, const std::string& params,
                  FQBASaveData save, FQBANavigateRow navigate, QWidget* parent) {
    TraceScope trace("ShowFQBAEdit");
    auto* dialog =
        new Tfrm_FQBAEdit(row, mode, viewOnly, params, std::move(save), std::move(navigate), parent);
    dialog->exec();
    delete dialog;
    return true;
}

}  // namespace kwo::ui
