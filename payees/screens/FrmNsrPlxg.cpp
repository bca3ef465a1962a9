#include "payees/screens/FrmNsrPlxg.h"

#include <QGridLayout>
#include <QRegularExpression>

#include <charconv>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

// The properties the dialog offers, in its order, each when the manager's columns define it.
const char* const kProps[] = {"GH", "NSRZT", "RZSGRQ", "LZRQ", "SFGD", "XL", "KHYH"};

const char* const kLeaveAfterEntry = "纳税人姓名[%s]证照号码[%s], [离职日期]必须晚于[任职受雇从业日期]！";
const char* const kLeaveAboveEntry = "纳税人姓名[%s]证照号码[%s], [离职日期]必须大于[任职受雇从业日期]！";

std::string PayeeLine(const char* pattern, INsrItem& p) {
    return IErrorInfo::FormatText(pattern, p.GetXM(), p.GetZZHM()) + "\r\n";
}

QStringList Lines(const std::string& text) {
    QStringList out;
    for (const QString& line : Q(text).split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}

QStringList Names(IBaseCodeDict* dict) {
    QStringList out;
    for (int i = 0; dict && i < dict->GetCount(); ++i)
        out << Q(dict->GetNameAt(i));
    return out;
}

}  // namespace

TfrmNsrPlxg::TfrmNsrPlxg(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("frmNsrPlxg"));
    SetTitle(QStringLiteral("人员批量修改"));
    SetClientSize(520, 300);
    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(30, 16, 30, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    lblCount = new QLabel(Body());
    grid->addWidget(lblCount, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("修改属性"), Body()), 1, 0);
    cbxEditProp = new ui::TKWOComboBox(Body());
    cbxEditProp->setObjectName(QStringLiteral("cbxEditProp"));
    cbxEditProp->setMinimumWidth(300);
    grid->addWidget(cbxEditProp, 1, 1, 1, 3);
    lblValue = new QLabel(Body());
    grid->addWidget(lblValue, 2, 0);
    cbxProp = new ui::TKWOComboBox(Body());
    cbxProp->setObjectName(QStringLiteral("cbxProp"));
    grid->addWidget(cbxProp, 2, 1, 1, 3);
    edtPrefix = new ui::TKWOEdit(Body());
    edtPrefix->setObjectName(QStringLiteral("edtPrefix"));
    grid->addWidget(edtPrefix, 2, 1);
    lblStart = new QLabel(QStringLiteral("顺序号"), Body());
    grid->addWidget(lblStart, 2, 2);
    edtStart = new ui::TKWOEdit(Body());
    edtStart->setObjectName(QStringLiteral("edtStart"));
    edtStart->setMaxLength(10);
    grid->addWidget(edtStart, 2, 3);
    dtpValue = new ui::TWendrixDateEdit(Body());
    dtpValue->setObjectName(QStringLiteral("dtpValue"));
    grid->addWidget(dtpValue, 2, 1, 1, 3);
    lblNote =
        new QLabel(QStringLiteral("如上分别输入RD，0001，则从RD0001开始给所选人员自动生成工号！"), Body());
    lblNote->setStyleSheet(QStringLiteral("color: #e6a23c;"));
    lblNote->setWordWrap(true);
    grid->addWidget(lblNote, 3, 0, 1, 4);
    chkClearLZRQ = new QCheckBox(QStringLiteral("同时清空离职日期"), Body());
    chkClearLZRQ->setObjectName(QStringLiteral("chkClearLZRQ"));
    grid->addWidget(chkClearLZRQ, 3, 1, 1, 3);
    lblLZRQ = new QLabel(QStringLiteral("离职日期"), Body());
    grid->addWidget(lblLZRQ, 3, 0);
    dtpLZRQ = new ui::TWendrixDateEdit(Body());
    dtpLZRQ->setObjectName(QStringLiteral("dtpLZRQ"));
    grid->addWidget(dtpLZRQ, 3, 1, 1, 3);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    AddOkCancel(*this, QStringLiteral("修改"), btnOK, btnCancel);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (CheckData() && SaveData())
            accept();
    });
    connect(cbxEditProp, &QComboBox::currentIndexChanged, this, [this] { EditPropChanged(); });
    connect(cbxProp, &QComboBox::currentIndexChanged, this, [this] { PropValueChanged(); });
    HideValueControls();
    lblLZRQ->hide();
    dtpLZRQ->hide();
}

bool TfrmNsrPlxg::Execute(ITaxNsrManager* manager, INsrItems* payees, std::string& prop, std::string& value,
                          std::string& format) {
    prop.clear();
    value.clear();
    format.clear();
    bool ok = false;
    Guarded("TfrmNsrPlxg", "Execute", [&] {
        manager_ = manager;
        payees_ = payees;
        InitViewData();
        if (exec() != QDialog::Accepted)
            return;
        prop = prop_;
        value = value_;
        format = format_;
        ok = true;
    });
    return ok;
}

void TfrmNsrPlxg::InitViewData() {
    Guarded("TfrmNsrPlxg", "InitViewData", [this] {
        for (ui::TWendrixDateEdit* d : {dtpValue, dtpLZRQ}) {
            d->SetDate(std::nullopt);
            d->hide();
        }
        lblCount->setText(QStringLiteral("已选择人数      %1人").arg(payees_ ? payees_->GetCount() : 0));
        entries_.clear();
        QSignalBlocker block(cbxEditProp);
        cbxEditProp->clear();
        Ref<IColumnInfos> columns = manager_ ? manager_->GetColumnInfos() : nullptr;
        for (const char* prop : kProps) {
            const int at = columns ? columns->IndexOfPropName(prop) : -1;
            if (at < 0)
                continue;
            entries_.push_back(columns->GetItem(at));
            cbxEditProp->addItem(Q(entries_.back()->GetCaption()));
        }
        cbxEditProp->setCurrentIndex(-1);
    });
}

std::string TfrmNsrPlxg::ChosenProp() const {
    const int at = cbxEditProp->currentIndex();
    return at >= 0 && at < static_cast<int>(entries_.size()) ? entries_[at]->GetPropName() : std::string();
}

std::string TfrmNsrPlxg::ChosenCaption() const {
    const int at = cbxEditProp->currentIndex();
    return at >= 0 && at < static_cast<int>(entries_.size()) ? entries_[at]->GetCaption() : std::string();
}

void TfrmNsrPlxg::HideValueControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblValue, cbxProp, edtPrefix, lblStart, edtStart,
                                                      lblNote, dtpValue, chkClearLZRQ, lblLZRQ, dtpLZRQ})
        w->hide();
}

void TfrmNsrPlxg::EditPropChanged() {
    Guarded("TfrmNsrPlxg", "cbxEditPropChange", [this] {
        HideValueControls();
        const std::string prop = ChosenProp();
        if (prop.empty())
            return;
        lblValue->show();
        if (prop == "GH") {
            lblValue->setText(QStringLiteral("前缀"));
            edtPrefix->show();
            lblStart->show();
            edtStart->show();
            lblNote->show();
        } else if (prop == "RZSGRQ" || prop == "LZRQ") {
            lblValue->setText(Q(ChosenCaption()));
            dtpValue->show();
        } else {
            lblValue->setText(Q(ChosenCaption()));
            cbxProp->setMinimumWidth(cbxEditProp->width());
            cbxProp->show();
            SetPropValueByName(prop);
        }
    });
}

void TfrmNsrPlxg::SetPropValueByName(const std::string& prop) {
    Guarded("TfrmNsrPlxg", "SetPropValueByName", [this, &prop] {
        QSignalBlocker block(cbxProp);
        cbxProp->clear();
        if (prop == "XL")
            cbxProp->addItems(Names(GetXELICodeDict().get()));
        else if (prop == "KHYH")
            cbxProp->addItems(Names(GetBanksCodeDict().get()));
        else if (prop == "SFGD")
            cbxProp->addItems(Lines(GetSIFUCodeDict()->GetChoiceText()).mid(1));
        else if (prop == "NSRZT")
            cbxProp->addItems(Names(GetNSRZTCodeDict().get()));
        cbxProp->setCurrentIndex(-1);
    });
}

void TfrmNsrPlxg::PropValueChanged() {
    Guarded("TfrmNsrPlxg", "cbxPropChange", [this] {
        if (ChosenProp() != "NSRZT" || cbxProp->currentIndex() < 0)
            return;
        const bool normal = S(cbxProp->currentText()) == GetNSRZTCodeDict()->GetNameByCode("0");
        chkClearLZRQ->setVisible(normal);
        lblLZRQ->setVisible(!normal);
        dtpLZRQ->setVisible(!normal);
        if (!someNormal_)
            for (int i = 0; payees_ && i < payees_->GetCount(); ++i)
                if (payees_->GetNsrItem(i)->GetNSRZT() == 0) {
                    someNormal_ = true;
                    break;
                }
        if (someNormal_ && cbxProp->currentIndex() == 1)
            ShowTipOnce("RYZTTip", "【非正常】人员无法填写工资、全年奖金及其他工资薪金收入信息。");
    });
}

void TfrmNsrPlxg::ShowTipOnce(const std::string& tip, const std::string& text) {
    Ref<IUserConfig> config = GetUserConfig();
    if (config->ReadValue("NoTip", tip, "-1") != "-1")
        return;
    bool ticked = false;
    GetUIService()->ShowInfoEx(text, ticked, "下次不再提示。");
    if (ticked)
        config->WriteValue("NoTip", tip, "0");
}

bool TfrmNsrPlxg::CheckData() {
    bool ok = false;
    Guarded("TfrmNsrPlxg", "CheckData", [this, &ok] {
        const std::string prop = ChosenProp();
        const std::string caption = ChosenCaption();
        auto refuse = [](const std::string& message, QWidget* focus) {
            ui::ShowInfoMessage(message);
            focus->setFocus();
        };
        if (prop.empty())
            return refuse("请选择待修改属性！", cbxEditProp);
        const int count = payees_ ? payees_->GetCount() : 0;
        if (prop == "GH") {
            const std::string start = S(edtStart->text());
            if (S(edtPrefix->text()).empty() && start.empty()) {
                ok = ui::AskQuestion("是否清空所有工号？");
                return;
            }
            int number = 0;
            const auto [end, ec] = std::from_chars(start.data(), start.data() + start.size(), number);
            if (start.empty() || ec != std::errc() || end != start.data() + start.size())
                return refuse("请输入正确的工号顺序号！", edtStart);
        } else if (prop == "RZSGRQ" || prop == "LZRQ") {
            if (!dtpValue->Date())
                return refuse("请填写纳税人正确的" + caption + "！", dtpValue);
            const DateTime date = FromQDate(dtpValue->Date());
            std::string lines;
            for (int i = 0; i < count; ++i) {
                Ref<INsrItem> p = payees_->GetNsrItem(i);
                if (prop == "LZRQ" && date < p->GetRZSGRQ())
                    lines += PayeeLine(kLeaveAfterEntry, *p);
                else if (prop == "RZSGRQ" && !p->GetLZRQ().IsNoDate() && !(date < p->GetLZRQ()))
                    lines += PayeeLine(kLeaveAboveEntry, *p);
            }
            if (!lines.empty())
                return refuse(lines, dtpValue);
        } else if (prop == "NSRZT") {
            if (cbxProp->currentIndex() < 0)
                return refuse("请选择" + caption + "的属性值！", cbxProp);
            if (chkClearLZRQ->isVisible() && chkClearLZRQ->isChecked())
                for (int i = 0; i < count; ++i)
                    payees_->GetNsrItem(i)->SetLZRQ(DateTime::NoDate());
            if (!dtpLZRQ->isVisible()) {
                ok = true;
                return;
            }
            if (!dtpLZRQ->Date())
                return refuse("请选择离职日期。", dtpLZRQ);
            const DateTime leave = FromQDate(dtpLZRQ->Date());
            std::string lines;
            for (int i = 0; i < count; ++i)
                if (Ref<INsrItem> p = payees_->GetNsrItem(i); !(p->GetRZSGRQ() < leave))
                    lines += PayeeLine(kLeaveAboveEntry, *p);
            if (!lines.empty())
                return refuse(lines, dtpLZRQ);
            for (int i = 0; i < count; ++i)
                payees_->GetNsrItem(i)->SetLZRQ(leave);
        } else if (cbxProp->isVisible() && cbxProp->currentIndex() < 0) {
            return refuse("请选择" + caption + "的属性值！", cbxProp);
        }
        ok = true;
    });
    return ok;
}

bool TfrmNsrPlxg::SaveData() {
    bool ok = false;
    Guarded("TfrmNsrPlxg", "SaveData", [this, &ok] {
        const std::string prop = ChosenProp();
        const std::string name = S(cbxProp->currentText());
        prop_ = prop;
        format_ = "%q";
        if (prop == "GH") {
            value_ = S(edtPrefix->text()) + S(edtStart->text());
        } else if (prop == "NSRZT") {
            // The status's code, not its place in the list: the two differ once the dictionary does.
            value_ = GetNSRZTCodeDict()->GetCodeByName(name);
            format_ = "%s";
        } else if (prop == "RZSGRQ" || prop == "LZRQ") {
            value_ = FromQDate(dtpValue->Date()).DateText();
        } else if (prop == "SFGD") {
            value_ = std::to_string(ISIFUCodeDict::FlagOfText(name, 0));
        } else if (prop == "XL") {
            value_ = GetXELICodeDict()->GetCodeByName(name);
        } else if (prop == "KHYH") {
            value_ = GetBanksCodeDict()->GetCodeByName(name);
        }
        ok = true;
    });
    return ok;
}

void BatchModify(TfrmNsrMgrView& view) {
    Guarded("TfrmNsrMgrView", "BatchModify", [&view] {
        ITaxNsrManager* manager = view.Manager();
        const auto selected = view.SelectedPayees();
        if (!manager)
            return;
        if (selected.empty()) {
            ui::ShowInfoMessage(ui::kNoRowChosenToModifyText);
            return;
        }
        Ref<INsrItems> copies = manager->NewNsrItems();
        for (const auto& p : selected) {
            Ref<INsrItem> copy = manager->NewNsrItem();
            copy->AssignFrom(p.get());
            copies->AddNsrItem(copy.get());
        }
        TfrmNsrPlxg dialog(&view);
        std::string prop, value, format;
        Ref<IProgressView> progress;
        if (dialog.Execute(manager, copies.get(), prop, value, format)) {
            Ref<INsrItems> update = manager->NewNsrItems();
            for (int i = 0; i < copies->GetCount(); ++i) {
                Ref<INsrItem> p = copies->GetNsrItem(i);
                if (p->GetSBZT() == 1)
                    continue;  // waiting for the bureau's feedback
                if (prop == "XB" && p->GetZZLX() == GetZZLXCodeDict()->GetSFZCode())
                    continue;
                update->AddNsrItem(p.get());
            }
            if (update->GetCount() > 100) {
                progress = GetUIService()->GetProgressView();
                progress->Start("正在处理", update->GetCount(), "进度");
            }
            if (manager->BatchUpdateProp(update.get(), prop, value, format, progress.get()) != 0) {
                ui::ShowInfoMessage("批量修改数据失败！");
            } else {
                view.Grid().RefreshView();
                ui::ShowInfoMessage("成功修改" + std::to_string(update->GetCount()) + "条人员信息！");
            }
        }
        if (progress) {
            progress->SetPosition(progress->GetMax());
            progress->Finish();
        }
        view.Grid().RefreshView();
        view.RefreshCounts();
    });
}

void InstallBatchModify(TNsrListActions& actions) {
    actions.BatchModify = BatchModify;
}

}  // namespace kwo::payeescreens
