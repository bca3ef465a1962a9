#include "withholding/screens/YKYJJMSEEdit.h"

#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ReliefDictIntf.h"
#include "framework/module/Trace.h"
#include "framework/services/UIServiceIntf.h"
#include "ui/views/ClosingGuardDlg.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/PropertyEditLink.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewRoutines.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace {

// An added detail keeps this tag until its first edit; the stored files know it so spelled.
constexpr const char* kDefaultTag = "Defualt";
constexpr const char* kClass = "Tfrm_YKYJJMSEEdit";

QPointer<Tfrm_YKYJJMSEEdit>& Instance() {
    static QPointer<Tfrm_YKYJJMSEEdit> instance;
    return instance;
}

void TraceFailure(const char* method, const std::exception& e) {
    TraceError(std::string("[") + kClass + "." + method + "]" + e.what());
}

QStringList Lines(const std::string& text) {
    QStringList out;
    for (const std::string& line : NonEmptyLines(text))
        out << QString::fromStdString(line);
    return out;
}

}  // namespace

Tfrm_YKYJJMSEEdit::Tfrm_YKYJJMSEEdit() {
    setObjectName(QString::fromUtf8(kClass));
    SetClientSize(860, 520);
    QVBoxLayout* layout =
        PlaceHead(Body(), 3,
                  {{FieldCaption("姓名：", Body()), lblXM = new QLabel(Body())},
                   {FieldCaption("证照类型：", Body()), lblZZLX = new QLabel(Body())},
                   {FieldCaption("证照号码：", Body()), lblZZHM = new QLabel(Body())},
                   {FieldCaption("所得项目：", Body()), lblSDXM = new QLabel(Body())},
                   {lblJMJECaption = FieldCaption("总减免税额：  ", Body()), lblJMJE = new QLabel(Body())}});

    PlaceDetailGrid(Body(), layout,
                    {QStringLiteral("序号"), QStringLiteral("减免事项"), QStringLiteral("减免性质"),
                     QStringLiteral("减免税额"), QStringLiteral("操作")},
                    {60, 220, 260, 130, 90}, true,
                    [this](int row, int column, CellPicture picture) { VSTEditClick(row, column, picture); });

    // The item and nature are chosen from the dictionary, the amount typed with two decimals.
    for (int column : {1, 2, 3}) {
        auto* link = new ui::TPropertyEditLink(column == 3 ? 1 : 3, VSTEdit);
        link->OnInitComboBox = [this, column](ui::TKWOComboBox& combo, const QModelIndex& index) {
            try {
                TraceScope scope(std::string(kClass) + ".DoInitComboBox");
                combo.clear();
                combo.addItems(ComboItems(column, index.row()));
                const int current = combo.findText(index.data().toString());
                combo.setCurrentIndex(current < 0 ? 0 : current);
            } catch (const std::exception& e) {
                TraceFailure("DoInitComboBox", e);
            }
        };
        link->OnEndEdit = [this, column](QWidget*, const QModelIndex& index) {
            EndCellEdit(index.row(), column, index.data(Qt::EditRole).toString());
        };
        VSTEdit->setItemDelegateForColumn(column, link);
    }

    PlaceEditButtons(*this, [this](bool forward) { Navigate(forward); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        DoSave();
        LoadGrid();
    });
}

void Tfrm_YKYJJMSEEdit::Open(IKWO_YKYJ_JMSummary* summary, bool editable, std::function<void()> onSaved,
                             NavigateJMSummary onNavigate) {
    // The one editor outlives months and agents: the manager is the current one at each opening.
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    manager_ = category ? category->GetJMXXManager() : Ref<IKWO_YKYJ_JMXXManager>();
    if (!manager_)
        throw std::runtime_error("no reduction manager");
    dict_ = GetJMXXYHCodeDict();
    source_ = summary;
    editable_ = editable;
    onSaved_ = std::move(onSaved);
    onNavigate_ = std::move(onNavigate);
    working_ = manager_->NewJMSummary();
    working_->Assign(summary);
}

void Tfrm_YKYJJMSEEdit::showEvent(QShowEvent* event) {
    ui::Tfrm_CustomedDlg::showEvent(event);
    btnSave->setEnabled(editable_);
    InitInfo();
    LoadGrid();
    changed_ = false;
}

void Tfrm_YKYJJMSEEdit::InitInfo() {
    Ref<INsrItem> payee = working_->GetNsrItem();
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    lblXM->setText(payee ? QString::fromStdString(payee->GetXM()) : QString());
    lblZZLX->setText(payee && kinds ? QString::fromStdString(kinds->GetNameByCode(payee->GetZZLX()))
                                    : QString());
    lblZZHM->setText(payee ? QString::fromStdString(payee->GetZZHM()) : QString());
    lblSDXM->setText(items ? QString::fromStdString(items->GetNameByCode(working_->GetSDXM())) : QString());
    lblJMJE->setText(QString::fromStdString(working_->GetJMJE().Round(2).Format(2)));
    InitTitleText();
}

void Tfrm_YKYJJMSEEdit::InitTitleText() {
    try {
        const bool exemption = working_->GetJMFS() == 1;
        const QString caption =
            exemption ? (editable_ ? QStringLiteral("免税收入明细编辑") : QStringLiteral("免税收入明细查看"))
                      : (editable_ ? QStringLiteral("减免税额明细编辑") : QStringLiteral("减免税额明细查看"));
        setWindowTitle(caption);
        SetTitle(caption);
        lblJMJECaption->setText(exemption ? QStringLiteral("总免税收入：  ")
                                          : QStringLiteral("总减免税额：  "));
        const QStringList columns = exemption
                                        ? QStringList{QStringLiteral("免税事项"), QStringLiteral("免税性质"),
                                                      QStringLiteral("免税收入")}
                                        : QStringList{QStringLiteral("减免事项"), QStringLiteral("减免性质"),
                                                      QStringLiteral("减免税额")};
        for (int c = 0; c < 3; ++c)
            VSTEdit->horizontalHeaderItem(c + 1)->setText(columns[c]);
    } catch (const std::exception& e) {
        TraceFailure("InitTitleText", e);
    }
}

void Tfrm_YKYJJMSEEdit::LoadGrid() {
    Ref<IKWO_YKYJ_JMItems> details = working_->GetJMItems();
    if (editable_ && details->GetCount() == 0)
        DoAddItem();
    VSTEdit->clearContents();
    VSTEdit->setRowCount(details->GetCount());
    for (int r = 0; r < details->GetCount(); ++r)
        FillRow(r);
    pictures->SetShown(true);
}

void Tfrm_YKYJJMSEEdit::FillRow(int row) {
    Ref<IKWO_YKYJ_JMItem> detail = working_->GetJMItems()->GetJMItem(row);
    if (!detail)
        return;
    const int mode = working_->GetJMFS();
    const std::string sdxm = working_->GetSDXM();
    SetScheduleCell(*VSTEdit, row, 0, QString::number(row + 1));
    SetScheduleCell(*VSTEdit, row, 1,
                    dict_ ? QString::fromStdString(dict_->GetNameByCode(detail->GetJMSX())) : QString());
    SetScheduleCell(
        *VSTEdit, row, 2,
        dict_ ? QString::fromStdString(dict_->GetNatureName(mode, sdxm, detail->GetJMSX(), detail->GetJMXZ()))
              : QString());
    SetScheduleCell(*VSTEdit, row, 3, QString::fromStdString(detail->GetJMJE().Format(2)), true);
    SetScheduleCell(*VSTEdit, row, 4, QString());
    for (int c = 0; c < VSTEdit->columnCount(); ++c)
        if (QTableWidgetItem* item = VSTEdit->item(row, c))
            item->setFlags(c >= 1 && c <= 3 && editable_ ? item->flags() | Qt::ItemIsEditable
                                                         : item->flags() & ~Qt::ItemIsEditable);
}

QStringList Tfrm_YKYJJMSEEdit::ComboItems(int column, int row) const {
    QStringList items{QStringLiteral("－请选择－")};
    Ref<IKWO_YKYJ_JMItem> detail = working_->GetJMItems()->GetJMItem(row);
    if (!dict_ || !detail)
        return items;
    const int mode = working_->GetJMFS();
    const std::string sdxm = working_->GetSDXM();
    items << (column == 1 ? Lines(dict_->GetItemNames(mode, sdxm))
                          : Lines(dict_->GetNatureNames(mode, sdxm, detail->GetJMSX())));
    return items;
}

void Tfrm_YKYJJMSEEdit::VSTEditClick(int row, int column, CellPicture picture) {
    try {
        if (row < 0 || row >= VSTEdit->rowCount())
            return;
        VSTEdit->setCurrentCell(row, column);
        if (picture == CellPicture::Add) {
            if (!editable_) {
                ShowInfo("本月已经申报，不能进行增加！");
                return;
            }
            if (CheckRow(working_->GetJMItems()->GetCount() - 1))
                DoAddItem();
            return;
        }
        if (picture == CellPicture::Delete) {
            if (!editable_) {
                ShowInfo("本月已经申报，不能进行删除！");
                return;
            }
            DoDeleteItem(row);
            return;
        }
        if (editable_ && column >= 1 && column <= 3)
            VSTEdit->edit(VSTEdit->model()->index(row, column));
    } catch (const std::exception& e) {
        TraceFailure("VSTEditClick", e);
    }
}

void Tfrm_YKYJJMSEEdit::DoAddItem() {
    try {
        Ref<IKWO_YKYJ_JMItem> detail = manager_->NewJMItem();
        detail->SetKJYWRID(working_->GetKJYWRID());
        detail->SetNSRID(working_->GetNSRID());
        detail->SetSDYF(working_->GetSDYF());
        detail->SetSDXM(working_->GetSDXM());
        detail->SetJMFS(working_->GetJMFS());
        if (Ref<INsrItem> payee = working_->GetNsrItem())
            detail->SetNsrItem(payee.get());
        detail->SetTag(kDefaultTag);
        working_->GetJMItems()->Add(detail.get());
        const int row = VSTEdit->rowCount();
        VSTEdit->setRowCount(row + 1);
        FillRow(row);
    } catch (const std::exception& e) {
        TraceFailure("DoAddItem", e);
    }
}

void Tfrm_YKYJJMSEEdit::DoDeleteItem(int row) {
    try {
        Ref<IKWO_YKYJ_JMItems> details = working_->GetJMItems();
        Ref<IKWO_YKYJ_JMItem> detail = details->GetJMItem(row);
        if (!detail)
            return;
        // Taking away a detail the clerk had filled is a change to save; an untouched added row is not.
        if (detail->GetTag() != kDefaultTag)
            changed_ = true;
        details->Delete(row);
        LoadGrid();
    } catch (const std::exception& e) {
        TraceFailure("DoDeleteItem", e);
    }
}

void Tfrm_YKYJJMSEEdit::EndCellEdit(int row, int column, const QString& text) {
    try {
        TraceScope scope(std::string(kClass) + ".OnVSTEndEdit");
        Ref<IKWO_YKYJ_JMItem> detail = working_->GetJMItems()->GetJMItem(row);
        if (!detail)
            return;
        Ref<IKWO_YKYJ_JMItem> copy = manager_->NewJMItem();
        copy->Assign(detail.get());
        const int mode = working_->GetJMFS();
        const std::string sdxm = working_->GetSDXM();
        bool changed = false;
        if (column == 1) {
            const std::string code = dict_ ? dict_->GetCodeByName(text.toStdString()) : std::string();
            if (code != copy->GetJMSX()) {
                copy->SetJMSX(code);
                changed = true;
            }
        } else if (column == 2) {
            const std::string code =
                dict_ ? dict_->GetNatureCode(mode, sdxm, copy->GetJMSX(), text.toStdString()) : std::string();
            if (code != copy->GetJMXZ()) {
                copy->SetJMXZ(code);
                changed = true;
            }
        } else if (column == 3) {
            const Amount amount = Amount::Parse(text.toStdString()).value_or(Amount());
            if (amount != copy->GetJMJE()) {
                copy->SetJMJE(amount);
                changed = true;
            }
        }
        if (changed) {
            if (copy->GetTag() == kDefaultTag)
                copy->SetTag("");
            detail->Assign(copy.get());
            changed_ = true;
        }
        FillRow(row);
    } catch (const std::exception& e) {
        TraceFailure("OnVSTEndEdit", e);
    }
}

bool Tfrm_YKYJJMSEEdit::CheckRow(int index) {
    Ref<IKWO_YKYJ_JMItems> details = working_->GetJMItems();
    if (index < 0 || index >= details->GetCount())
        return true;
    Ref<IKWO_YKYJ_JMItem> detail = details->GetJMItem(index);
    if (detail->GetJMSX().empty() || detail->GetJMXZ().empty() || detail->GetJMJE() == Amount()) {
        ShowInfo("请先填写完整信息。");
        return false;
    }
    if (!dict_ || dict_->GetNameByCode(detail->GetJMSX()).empty()) {
        ShowInfo("请填写的减免事项不正确。");
        return false;
    }
    if (dict_->GetNatureName(working_->GetJMFS(), working_->GetSDXM(), detail->GetJMSX(), detail->GetJMXZ())
            .empty()) {
        ShowInfo("请填写的减免性质不正确。");
        return false;
    }
    return true;
}

int Tfrm_YKYJJMSEEdit::CheckSave() {
    try {
        Ref<IKWO_YKYJ_JMItems> details = working_->GetJMItems();
        for (int i = details->GetCount() - 1; i >= 0; --i)
            if (details->GetJMItem(i)->GetTag() == kDefaultTag)
                details->Delete(i);
        for (int i = 0; i < details->GetCount(); ++i)
            if (!CheckRow(i))
                return -1;
        if (manager_->VerifyJMSummary(working_.get()) == -1) {
            ShowErrorRecord(windowTitle().toStdString(), manager_->GetErrorInfo().get(), "关闭");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceFailure("CheckSave", e);
        return -1;
    }
}

bool Tfrm_YKYJJMSEEdit::DoSave() {
    try {
        if (CheckSave() != 0)
            return false;
        if (manager_->SaveObject(working_.get()) != 0) {
            ShowErrorRecord(windowTitle().toStdString(), manager_->GetErrorInfo().get(), "关闭");
            return false;
        }
        source_->Assign(working_.get());
        changed_ = false;
        ShowInfo("保存成功。");
        if (onSaved_)
            onSaved_();
        return true;
    } catch (const std::exception& e) {
        TraceFailure("DoSave", e);
        return false;
    }
}

void Tfrm_YKYJJMSEEdit::Navigate(bool forward) {
    if (changed_) {
        const int answer = ui::AskSaveChanges(ui::kUnsavedChangesQuestion);
        if (answer == 1 && !DoSave())
            return;
        if (answer != 1 && answer != 2)
            return;
    }
    if (!onNavigate_)
        return;
    bool isLast = false, isFirst = false;
    Ref<IKWO_YKYJ_JMSummary> next = onNavigate_(forward, isLast, isFirst);
    if (next)
        source_ = next;
    working_ = manager_->NewJMSummary();
    working_->Assign(source_.get());
    btnBtnPrev->setEnabled(!isFirst);
    btnBtnNext->setEnabled(!isLast);
    InitInfo();
    LoadGrid();
    changed_ = false;
}

int ShowJMSEEdit(IKWO_YKYJ_JMSummary* summary, bool editable, std::function<void()> onSaved,
                 NavigateJMSummary onNavigate) {
    TraceScope scope("ShowJMSEEdit");
    try {
        if (!Instance())
            Instance() = new Tfrm_YKYJJMSEEdit;
        Instance()->Open(summary, editable, std::move(onSaved), std::move(onNavigate));
        Instance()->exec();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowJMSEEdit]") + e.what());
        return -1;
    }
}

Tfrm_YKYJJMSEEdit* JMSEEditInstance() {
    return Instance().data();
}

}  // namespace kwo::ykyjscreens
