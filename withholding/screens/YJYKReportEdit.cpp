#include "withholding/screens/YJYKReportEdit.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "withholding/items/TaxItemHZXM.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace {

// The property paths of the boxes, as the rows take them in any case.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool PayeeColumn(const std::string& prop) {
    return prop == "GH" || prop == "XM" || prop == "ZZLX" || prop == "ZZHM";
}

bool Numeric(int columnType) {
    return columnType == 1 || columnType == 2 || columnType == 3 || columnType == 10;
}

}  // namespace

// The row's check result: a JSON array of {PropName, ErrorMsg, Type}; "Hint" entries are hints. Hints are
// shown one by one; true when nothing else came.
bool ShowHintsAlone(const std::string& messages) {
    const nlohmann::json list = nlohmann::json::parse(messages, nullptr, false);
    if (!list.is_array() || list.empty())
        return false;
    bool hintsAlone = true;
    for (const auto& entry : list) {
        if (entry.is_object() && entry.value("Type", "") == "Hint")
            ShowInfo(entry.value("ErrorMsg", ""));
        else
            hintsAlone = false;
    }
    return hintsAlone;
}

std::string CheckErrorText(const std::string& messages, const std::string& fallback) {
    const nlohmann::json list = nlohmann::json::parse(messages, nullptr, false);
    std::string text;
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.is_object() && entry.value("Type", "") != "Hint")
                text += (text.empty() ? "" : "\n") + entry.value("ErrorMsg", "");
    return text.empty() ? (fallback.empty() ? "错误信息不明确，请确认！" : fallback) : text;
}

TFrm_YJYKReportEdit::TFrm_YJYKReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row,
                                         EditMode mode)
    : manager_(manager), source_(row), mode_(mode) {
    setObjectName(QStringLiteral("TFrm_YJYKReportEdit"));
    const char* suffix = mode == EditMode::Add ? " 新增" : mode == EditMode::Modify ? " 编辑" : " 浏览";
    SetTitle(QString::fromStdString(manager_->GetCaption() + suffix));
    const std::string sdxm = row ? row->GetSDXM() : manager_->GetSDXM();
    if (manager_->NewTaxItem(row_, sdxm) != 0 || !row_)
        throw std::runtime_error("创建TaxItemManager.NewTaxItem所得项目[" + sdxm + "]对象失败！");
    if (row)
        row_->AssignFrom(row);

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(20, 12, 20, 12);
    auto* payee = new QFormLayout;
    cbxNsr = new QComboBox(Body());
    cbxNsr->setObjectName(QStringLiteral("cbxNsr"));
    cbxNsr->setEditable(false);
    cbxNsr->setMinimumWidth(320);
    if (mode == EditMode::Add) {
        cbxNsr->addItem(QStringLiteral("－请选择－"));
        payees_.push_back({});
        if (Ref<INsrItems> list = manager_->GetNsrItems())
            for (int i = 0; i < list->GetCount(); ++i)
                if (Ref<INsrItem> p = list->GetNsrItem(i)) {
                    cbxNsr->addItem(QString::fromStdString(p->GetZZHM() + "[" + p->GetXM() + "]"));
                    payees_.push_back(p);
                }
    } else {
        cbxNsr->addItem(QString::fromStdString(row_->GetPropTextByName("ZZHM") + "[" + row_->GetXM() + "]"));
        cbxNsr->setEnabled(false);
    }
    payee->addRow(QStringLiteral("纳税人："), cbxNsr);
    layout->addLayout(payee);

    auto* scroll = new QScrollArea(Body());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget(scroll);
    auto* grid = new QGridLayout(fields);
    grid->setHorizontalSpacing(12);
    int n = 0;
    Ref<IColumnInfos> columns = manager_->GetColumnInfos();
    for (int i = 0; columns && i < columns->GetCount(); ++i) {
        Ref<IColumnInfo> c = columns->GetItem(i);
        if (!c || PayeeColumn(c->GetPropName()) || !(c->GetVisible() || c->GetIsImport()))
            continue;
        if (!c->GetEditable() && !Numeric(c->GetColumnType()))
            continue;
        auto* edit = new QLineEdit(fields);
        edit->setObjectName(QString::fromStdString("edt" + c->GetPropName()));
        edit->setReadOnly(!c->GetEditable() || mode == EditMode::Browse || mode == EditMode::ReadOnly);
        if (edit->isReadOnly())
            edit->setStyleSheet(QStringLiteral("background: #F0F0F5;"));
        edit->setAlignment(Numeric(c->GetColumnType()) ? Qt::AlignRight : Qt::AlignLeft);
        edits_[Upper(c->GetPropName())] = edit;
        grid->addWidget(new QLabel(QString::fromStdString(c->GetCaption() + "："), fields), n / 2,
                        (n % 2) * 2);
        grid->addWidget(edit, n / 2, (n % 2) * 2 + 1);
        ++n;
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (showing_)
                return;
            TakeView();
            row_->Calc("");
            ShowRow(edit);
        });
    }
    scroll->setWidget(fields);
    InstallFieldRules();
    layout->addWidget(scroll, 1);

    // Enter finishes a box; it never saves or closes the dialog by itself.
    const auto buttons = AddBarButtons(*this, {"上一条", "保存", "下一条", "取消"});
    btnPrev = buttons[0];
    btnSave = buttons[1];
    btnNext = buttons[2];
    btnCancel = buttons[3];
    btnSave->setVisible(mode != EditMode::Browse);
    btnSave->setEnabled(mode != EditMode::ReadOnly);
    const bool navigation = mode == EditMode::Modify || mode == EditMode::ReadOnly;
    btnPrev->setVisible(navigation);
    btnNext->setVisible(navigation);
    connect(btnPrev, &QPushButton::clicked, this, &TFrm_YJYKReportEdit::btnBtnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrm_YJYKReportEdit::btnBtnNextClick);
    connect(btnSave, &QPushButton::clicked, this, [this] { DoSave(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbxNsr, &QComboBox::activated, this, &TFrm_YJYKReportEdit::PayeeChosen);
    SetClientSize(760, 520);
    ShowRow();
    snapshot_ = Snapshot();
}

QLineEdit* TFrm_YJYKReportEdit::Edit(const std::string& propName) const {
    auto it = edits_.find(Upper(propName));
    return it == edits_.end() ? nullptr : it->second;
}

void TFrm_YJYKReportEdit::InstallFieldRules() {
    QLineEdit* income = Edit("SRE");
    QLineEdit* exempt = Edit("MSSD");
    if (income) {
        income->installEventFilter(this);
        connect(income, &QLineEdit::editingFinished, this, [this, income] {
            if (income->text().trimmed().toStdString() == incomeAtEntry_)
                return;
            incomeAtEntry_ = income->text().trimmed().toStdString();
            // The tax-free part follows the income for author's remuneration and contract-ending pay.
            if (auto m = DefaultMSSD()) {
                manager_->SetTextByPropName(row_.get(), "MSSD", m->Format(2));
                row_->Calc("");
                ShowRow();
            }
        });
    }
    if (exempt && row_->GetSDXM() == "0501")
        connect(exempt, &QLineEdit::editingFinished, this, [this, exempt] {
            const auto minimum = DefaultMSSD();
            const Amount typed = Amount::Parse(exempt->text().trimmed().toStdString()).value_or(Amount());
            if (minimum && typed < *minimum) {
                manager_->SetTextByPropName(row_.get(), "MSSD", minimum->Format(2));
                row_->Calc("");
                ShowRow();
            }
        });
    if (QLineEdit* years = Edit("YEARNUM"))
        connect(years, &QLineEdit::editingFinished, this, [this, years] {
            bool number = false;
            const int value = years->text().trimmed().toInt(&number);
            if (!number || value < 1 || value > 99) {
                if (Ref<IUIService> ui = GetUIService())
                    ui->ShowWarning("分摊年度数不能小于等于0或大于99");
                years->setFocus();
            }
        });
}

std::optional<Amount> TFrm_YJYKReportEdit::DefaultMSSD() const {
    if (auto gcsd = Query<IKWO_YKYJ_TaxItemGCSD>(row_))
        return gcsd->GetDefaultMSSD();
    if (auto compensation = Query<IKWO_YKYJ_TaxItemJCLDHTYCXBC>(row_))
        return compensation->GetDefaultMSSD();
    return std::nullopt;
}

bool TFrm_YJYKReportEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == Edit("SRE"))
        incomeAtEntry_ = Edit("SRE")->text().trimmed().toStdString();
    return ui::Tfrm_CustomedDlg::eventFilter(watched, event);
}

void TFrm_YJYKReportEdit::ShowRow(QLineEdit* skip) {
    showing_ = true;
    for (auto& [prop, edit] : edits_)
        if (edit != skip)
            edit->setText(QString::fromStdString(manager_->GetTextByPropName(row_.get(), prop)));
    showing_ = false;
}

void TFrm_YJYKReportEdit::TakeView() {
    for (auto& [prop, edit] : edits_)
        if (!edit->isReadOnly())
            manager_->SetTextByPropName(row_.get(), prop, edit->text().trimmed().toStdString());
}

std::string TFrm_YJYKReportEdit::Snapshot() const {
    std::string text = cbxNsr->currentText().toStdString();
    for (const auto& [prop, edit] : edits_)
        text += "|" + edit->text().toStdString();
    return text;
}

void TFrm_YJYKReportEdit::PayeeChosen(int index) {
    Ref<INsrItem> payee = index >= 0 && index < static_cast<int>(payees_.size())
                              ? payees_[static_cast<size_t>(index)]
                              : Ref<INsrItem>();
    if (!payee)
        return;
    TakeView();
    row_->SetNsrItem(payee.get());
    exists_ = false;
    if (manager_->LoadExistData(row_.get(), exists_) != 0) {
        if (Ref<IUIService> ui = GetUIService())
            ui->ShowError(manager_->GetErrorInfo()->GetErrorMsg());
        return;
    }
    if (!exists_) {
        // A payee without a stored row starts from empty inputs.
        Ref<IKWO_YKYJ_TaxItem> fresh;
        if (manager_->NewTaxItem(fresh, row_->GetSDXM()) == 0 && fresh) {
            fresh->SetNsrItem(payee.get());
            row_->AssignFrom(fresh.get());
            row_->SetNsrItem(payee.get());
        }
    }
    ShowRow();
}

bool TFrm_YJYKReportEdit::DoSave() {
    try {
        TakeView();
        if (mode_ == EditMode::Add && (cbxNsr->currentIndex() <= 0 || !row_->GetNsrItem())) {
            ShowInfo("纳税人信息不全，系统不能进行保存，请检查！");
            cbxNsr->setFocus();
            return false;
        }
        const bool update = mode_ != EditMode::Add || exists_;
        const std::string params = update ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;";
        if (manager_->VerifyObject(row_.get(), params) != 0) {
            // Hints are shown and do not stop the save; errors do.
            if (!ShowHintsAlone(row_->GetErrorMsg())) {
                if (Ref<IUIService> ui = GetUIService())
                    ui->ShowResultText(
                        CheckErrorText(row_->GetErrorMsg(), manager_->GetErrorInfo()->GetErrorMsg()), "关闭",
                        mode_ == EditMode::Add ? "新增报表" : "修改报表");
                return false;
            }
        }
        row_->SetPropTextByName("GXBZ", "1");
        if (manager_->SaveObject(row_.get(), params) != 0) {
            if (Ref<IUIService> ui = GetUIService())
                ui->ShowResultText(manager_->GetErrorInfo()->GetErrorMsg(), "关闭",
                                   mode_ == EditMode::Add ? "新增报表" : "修改报表");
            return false;
        }
        saved_ = true;
        if (update) {
            if (source_)
                source_->AssignFrom(row_.get());
            ShowInfo("修改成功！");
            if (OnSaved)
                OnSaved(1);
        } else {
            ShowInfo("新增成功！");
            if (OnSaved)
                OnSaved(0);
            // The next record can be entered at once.
            Ref<IKWO_YKYJ_TaxItem> fresh;
            if (manager_->NewTaxItem(fresh, row_->GetSDXM()) == 0 && fresh)
                row_ = fresh;
            cbxNsr->setCurrentIndex(0);
            ShowRow();
        }
        snapshot_ = Snapshot();
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YJYKReportEdit.DoSave]") + e.what());
        return false;
    }
}

Ref<IKWO_YKYJ_TaxItem> TRowEditDialog::StepTo(bool forward, bool& isLast, bool& isFirst) {
    if (!OnNavigate || !MayClose())
        return {};
    Ref<IKWO_YKYJ_TaxItem> next = OnNavigate(forward, isLast, isFirst);
    if (!next || static_cast<bool>(Query<IKWO_YKYJ_TaxItemHZXM>(next)) == EditsSummaryRows())
        return next;
    // Each kind of row has its own editor: the current row stays.
    (forward ? btnPrev : btnNext)->setEnabled(true);
    (forward ? btnNext : btnPrev)->setEnabled(false);
    const std::string kind = EditsSummaryRows() ? "不是汇总申报明细" : "是汇总申报明细";
    ShowInfo(std::string(forward ? "下一条" : "上一条") + "数据" + kind + "，不能在本页面编辑。");
    return {};
}

void TFrm_YJYKReportEdit::Navigate(bool forward) {
    bool isLast = false, isFirst = false;
    Ref<IKWO_YKYJ_TaxItem> next = StepTo(forward, isLast, isFirst);
    if (!next)
        return;
    Ref<IKWO_YKYJ_TaxItem> fresh;
    if (manager_->NewTaxItem(fresh, next->GetSDXM()) != 0 || !fresh)
        return;
    fresh->AssignFrom(next.get());
    source_ = next;
    row_ = fresh;
    cbxNsr->setItemText(0,
                        QString::fromStdString(row_->GetPropTextByName("ZZHM") + "[" + row_->GetXM() + "]"));
    ShowRow();
    snapshot_ = Snapshot();
    btnPrev->setEnabled(!isFirst);
    btnNext->setEnabled(!isLast);
}

bool TFrm_YJYKReportEdit::Unchanged() const {
    return mode_ == EditMode::Browse || mode_ == EditMode::ReadOnly || Snapshot() == snapshot_;
}

bool TRowEditDialog::MayClose() {
    if (Unchanged())
        return true;
    Ref<IUIService> ui = GetUIService();
    const int answer =
        ui ? ui->AskWithButtons("提示消息", "您的数据尚未保存,是否保存?", "保存;不保存;取消") : 3;
    // Closed without a button is "取消": what was typed stays.
    if (answer == 1)
        return DoSave();
    return answer == 2;
}

void TRowEditDialog::reject() {
    if (MayClose()) {
        closing_ = true;
        ui::Tfrm_CustomedDlg::reject();
    }
}

void TRowEditDialog::closeEvent(QCloseEvent* event) {
    if (closing_ || MayClose()) {
        closing_ = true;
        ui::Tfrm_CustomedDlg::closeEvent(event);
    } else {
        event->ignore();
    }
}

int ShowYKYJReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode,
                       std::function<void(int)> onSaved, NavigateRow onNavigate) {
    if (!manager || (mode != EditMode::Add && (!row || row->GetSDXM().empty()))) {
        ShowInfo("所得项目基础数据有问题：所得项目为空，请联系服务商！");
        return -1;
    }
    try {
        TFrm_YJYKReportEdit dialog(manager, row, mode);
        dialog.OnSaved = std::move(onSaved);
        dialog.OnNavigate = std::move(onNavigate);
        dialog.exec();
        return dialog.Saved() ? 0 : -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowYKYJReportEdit]") + e.what());
        return -1;
    }
}

}  // namespace kwo::ykyjscreens
