#include "nonresident/screens/FJMReliefEditors.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "nonresident/screens/FJMScreenServices.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

namespace {

constexpr int kNatureColumn = 2;
constexpr int kAmountColumn = 3;
constexpr int kOperationColumn = 4;
const char* const kChoose = "－请选择－";
const char* const kChooseType = "—请选择—";
// The income items whose treaty income type the user chooses: the interest, dividends and bonuses;
// royalties always have type "12".
const char* const kTypedItems[] = {"0701", "0702", "0703", "0704", "0705", "0706", "0707", "0799", "0601"};
constexpr const char* kFixedTypeItem = "0601";
constexpr const char* kFixedType = "12";

QStringList Lines(const std::string& text) {
    QStringList result;
    for (const std::string& line : NonEmptyLines(text))
        result << QString::fromStdString(line);
    return result;
}

// The combo's entries: the choose entry, then names with their codes.
void FillCombo(QComboBox* box, const char* choose, const QStringList& names, const QStringList& codes,
               const std::string& selected) {
    box->blockSignals(true);
    box->clear();
    box->addItem(QString::fromUtf8(choose), QString());
    for (int i = 0; i < names.size() && i < codes.size(); ++i)
        box->addItem(names[i], codes[i]);
    const int at = box->findData(QString::fromStdString(selected));
    box->setCurrentIndex(at > 0 ? at : 0);
    box->blockSignals(false);
}

std::string ChosenCode(const QComboBox* box) {
    return box->currentIndex() > 0 ? box->currentData().toString().toStdString() : std::string();
}

bool SameItems(IKWO_YKYJ_JMSummary* a, IKWO_YKYJ_JMSummary* b) {
    Ref<IKWO_YKYJ_JMItems> x = a->GetJMItems(), y = b->GetJMItems();
    if (x->GetCount() != y->GetCount())
        return false;
    for (int i = 0; i < x->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMItem> p = x->GetJMItem(i), q = y->GetJMItem(i);
        if (p->GetJMSX() != q->GetJMSX() || p->GetJMXZ() != q->GetJMXZ() || p->GetJMJE() != q->GetJMJE())
            return false;
    }
    return true;
}

bool DeclaredNow() {
    std::string message;
    Ref<IFJMDeclareManager> declare = DeclareManager(message);
    return !declare || declare->IsDeclared();
}

}  // namespace

// ---- the reduction items of a summary

TfrmFJMJMSXEdit::TfrmFJMJMSXEdit(IKWO_FJM_JMXXManager* manager, int kind, IKWO_YKYJ_JMSummarys* list,
                                 int index, bool readOnly, QWidget* parent)
    : ui::TfrmStepEditBase(parent, kUnsavedStepQuestion, 3),
      manager_(manager),
      kind_(kind),
      list_(list),
      index_(index),
      readOnly_(readOnly) {
    setObjectName(QStringLiteral("TfrmFJMJMSXEdit"));
    SetTitle(QStringLiteral("减免事项附表查看"));
    working_ = manager_->NewJMSummary();
    const QString kindName = kind_ == 0 ? QStringLiteral("减免税额") : QStringLiteral("免税收入");
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(16, 12, 16, 12);
    auto* info = new QGridLayout;
    auto pair = [&](const QString& caption, int row, int col, int span = 1) {
        info->addWidget(new QLabel(caption, Body()), row, col);
        auto* value = new QLabel(Body());
        value->setStyleSheet(QString::fromUtf8("color: #333333; font-weight: bold;"));
        info->addWidget(value, row, col + 1, 1, span);
        return value;
    };
    lblXM = pair(QStringLiteral("姓名：  "), 0, 0);
    lblZZLX = pair(QStringLiteral("证照类型：  "), 0, 2);
    lblZZHM = pair(QStringLiteral("证照号码：  "), 0, 4);
    lblSDXM = pair(QStringLiteral("所得项目：  "), 1, 0, 3);
    lblJMSE = pair(QStringLiteral("总%1：  ").arg(kindName), 1, 4);
    body->addLayout(info);
    grid = ui::NewDeclareGrid(Body(),
                              {{"序号", 60}, {"减免事项", 260}, {"减免性质", 300}, {"", 130}, {"操作", 110}});
    ui::ApplyGridLayout(*grid, "KWO_FJM_JMSXFB_JMSXEdit", {"XH", "JMSX", "JMXZ", "JMJE", "CZ"});
    // One editor for both kinds of relief: the amount column is named by the kind.
    grid->headerItem()->setText(kAmountColumn, kindName);
    grid->setRootIsDecorated(false);
    grid->viewport()->installEventFilter(this);
    body->addWidget(grid, 1);
    AddStepButtons();
    SetClientSize(900, 420);
    Load();
}

Ref<IKWO_YKYJ_JMItem> TfrmFJMJMSXEdit::NewItem() {
    Ref<IKWO_YKYJ_JMItem> item = manager_->NewJMItem();
    item->SetKJYWRID(working_->GetKJYWRID());
    item->SetNsrItem(working_->GetNsrItem().get());
    item->SetNSRID(working_->GetNSRID());
    item->SetSDYF(working_->GetSDYF());
    item->SetJMFS(working_->GetJMFS());
    item->SetSDXM(working_->GetSDXM());
    return item;
}

void TfrmFJMJMSXEdit::SetButtons() {
    const int count = list_->GetCount();
    btnPrev->setEnabled(count > 1 && index_ > 0);
    btnNext->setEnabled(count > 1 && index_ < count - 1);
    btnSave->setEnabled(!readOnly_);
}

void TfrmFJMJMSXEdit::Load() {
    SetButtons();
    if (list_->GetCount() == 0)
        return;
    index_ = std::clamp(index_, 0, list_->GetCount() - 1);
    current_ = list_->GetSummary(index_);
    working_->Assign(current_.get());
    const QStringList payee = PayeeCells(current_->GetNsrItem().get());
    lblXM->setText(payee[1]);
    lblZZLX->setText(payee[2]);
    lblZZHM->setText(payee[3]);
    lblJMSE->setText(QString::fromStdString(GetBaseFuncs()->FormatMoney(2, current_->GetJMJE())));
    lblSDXM->setText(QString::fromStdString(GetSDXMCodeDict()->GetNameByCode(current_->GetSDXM())));
    if (working_->GetJMItems()->GetCount() == 0 && !readOnly_)
        working_->GetJMItems()->Add(NewItem().get());
    modified_ = false;
    FillGrid();
}

void TfrmFJMJMSXEdit::FillGrid() {
    grid->clear();
    Ref<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    const std::string sdxm = working_->GetSDXM();
    const QStringList itemNames = Lines(dict->GetItemNames(kind_, sdxm));
    const QStringList itemCodes = Lines(dict->GetItemCodes(kind_, sdxm));
    Ref<IKWO_YKYJ_JMItems> items = working_->GetJMItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMItem> item = items->GetJMItem(i);
        auto* row = new QTreeWidgetItem(grid);
        row->setText(0, QString::number(i + 1));
        row->setTextAlignment(0, Qt::AlignCenter);
        const QString operation = readOnly_                    ? QStringLiteral("--")
                                  : i == items->GetCount() - 1 ? QStringLiteral("增加  删除")
                                                               : QStringLiteral("删除");
        row->setText(kOperationColumn, operation);
        row->setTextAlignment(kOperationColumn, Qt::AlignCenter);
        if (!readOnly_)
            row->setForeground(kOperationColumn, ui::LinkColor());
        if (readOnly_) {
            row->setText(1, QString::fromStdString(dict->GetNameByCode(item->GetJMSX())));
            row->setText(kNatureColumn, QString::fromStdString(dict->GetNatureName(
                                            kind_, sdxm, item->GetJMSX(), item->GetJMXZ())));
            row->setText(kAmountColumn,
                         QString::fromStdString(GetBaseFuncs()->FormatMoney(2, item->GetJMJE())));
            row->setTextAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
            continue;
        }
        auto* reliefBox = new QComboBox(grid);
        reliefBox->setObjectName(QStringLiteral("JMSX%1").arg(i));
        FillCombo(reliefBox, kChoose, itemNames, itemCodes, item->GetJMSX());
        auto* natureBox = new QComboBox(grid);
        natureBox->setObjectName(QStringLiteral("JMXZ%1").arg(i));
        auto fillNatures = [dict, natureBox, sdxm, this](const std::string& jmsx, const std::string& jmxz) {
            FillCombo(natureBox, kChoose, Lines(dict->GetNatureNames(kind_, sdxm, jmsx)),
                      Lines(dict->GetNatureCodes(kind_, sdxm, jmsx)), jmxz);
        };
        fillNatures(item->GetJMSX(), item->GetJMXZ());
        auto* amount = new QLineEdit(grid);
        amount->setObjectName(QStringLiteral("JMJE%1").arg(i));
        amount->setAlignment(Qt::AlignRight);
        amount->setValidator(new QDoubleValidator(0, 1e12, 2, amount));
        amount->setText(item->GetJMJE() == Amount() ? QString()
                                                    : QString::fromStdString(item->GetJMJE().Format(2)));
        IKWO_YKYJ_JMItem* raw = item.get();
        connect(reliefBox, &QComboBox::currentIndexChanged, this, [this, raw, reliefBox, fillNatures] {
            raw->SetJMSX(ChosenCode(reliefBox));
            raw->SetJMXZ("");  // the nature belongs to the item
            fillNatures(raw->GetJMSX(), "");
            modified_ = true;
        });
        connect(natureBox, &QComboBox::currentIndexChanged, this, [this, raw, natureBox] {
            raw->SetJMXZ(ChosenCode(natureBox));
            modified_ = true;
        });
        connect(amount, &QLineEdit::textEdited, this, [this, raw](const QString& text) {
            std::optional<Amount> value = Amount::Parse(text.trimmed().toStdString());
            raw->SetJMJE(value ? value->Round(2) : Amount());
            modified_ = true;
        });
        grid->setItemWidget(row, 1, reliefBox);
        grid->setItemWidget(row, kNatureColumn, natureBox);
        grid->setItemWidget(row, kAmountColumn, amount);
    }
}

bool TfrmFJMJMSXEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid->viewport() && event->type() == QEvent::MouseMove)
        ui::OperationWordAt(*grid, static_cast<QMouseEvent*>(event)->position().toPoint(), kOperationColumn);
    if (watched == grid->viewport() && event->type() == QEvent::MouseButtonRelease && !readOnly_) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QTreeWidgetItem* row = grid->itemAt(at);
        if (row && grid->columnAt(at.x()) == kOperationColumn) {
            const QString word = ui::OperationWordAt(*grid, at, kOperationColumn);
            if (word == QStringLiteral("增加"))
                AddItem();
            else if (word == QStringLiteral("删除"))
                DeleteItem(grid->indexOfTopLevelItem(row));
            return true;
        }
    }
    return ui::TfrmStepEditBase::eventFilter(watched, event);
}

void TfrmFJMJMSXEdit::AddItem() {
    working_->GetJMItems()->Add(NewItem().get());
    modified_ = true;
    FillGrid();
}

void TfrmFJMJMSXEdit::DeleteItem(int row) {
    Ref<IKWO_YKYJ_JMItems> items = working_->GetJMItems();
    if (row < 0 || row >= items->GetCount())
        return;
    const std::string question =
        "确认要删除第" + std::to_string(row + 1) + "条" + grid->headerItem()->text(1).toStdString() + "吗？";
    if (!ui::AskQuestion(question))
        return;
    items->Delete(row);
    modified_ = true;
    FillGrid();
}

bool TfrmFJMJMSXEdit::Modified() const {
    return current_ && !SameItems(working_.get(), current_.get());
}

void TfrmFJMJMSXEdit::Prev() {
    if (index_ > 0 && MayLeave()) {
        --index_;
        Load();
    }
}

void TfrmFJMJMSXEdit::Next() {
    if (index_ < list_->GetCount() - 1 && MayLeave()) {
        ++index_;
        Load();
    }
}

bool TfrmFJMJMSXEdit::Save() {
    if (manager_->VerifyJMSummary(working_.get()) != 0) {
        ui::ShowErrorRecord("校验失败", manager_->GetErrorInfo().get(), "关闭");
        return false;
    }
    if (manager_->SaveObject(working_.get(), "") != 0) {
        ui::ShowErrorRecord("保存失败", manager_->GetErrorInfo().get(), "关闭");
        return false;
    }
    current_->Assign(working_.get());
    modified_ = false;
    ui::ShowInfoMessage("保存成功。");
    return true;
}

void TfrmFJMJMSXEdit::btnSaveClick() {
    if (readOnly_)
        return;
    if (Modified() || working_->GetItemsJMJE() != working_->GetJMJE())
        Save();
    else
        ui::ShowInfoMessage("保存成功");
}

void ShowJMSXEdit(TFJMReliefHost* view, int kind, IKWO_YKYJ_JMSummarys* list, int index) {
    TfrmFJMJMSXEdit dialog(view->Manager(), kind, list, index, DeclaredNow(), view->HostWidget());
    dialog.exec();
}

// ---- the treaty details of a treaty row

TfrmSSXDEdit::TfrmSSXDEdit(TFJMReliefHost* view, QWidget* parent)
    : ui::TfrmStepEditBase(parent, ui::kUnsavedChangesQuestion, 3), view_(view), readOnly_(DeclaredNow()) {
    setObjectName(QStringLiteral("TfrmSSXDEdit"));
    SetTitle(QStringLiteral("减免事项填写"));
    Ref<IJMXXCodeDict> dict = GetJMXXCodeDict();
    treatyNames_ = Lines(dict->GetTreatyNames());
    auto* body = new QGridLayout(Body());
    body->setContentsMargins(24, 16, 24, 8);
    int line = 0;
    auto caption = [&](const char* text) {
        body->addWidget(new QLabel(QString::fromUtf8(text), Body()), line, 0, Qt::AlignRight);
    };
    // A field of its own line after its caption.
    auto field = [&]<class Field>(const char* text, Field* widget) {
        caption(text);
        body->addWidget(widget, line++, 1);
        return widget;
    };
    lblZZLX = field("证照类型：", new QLabel(Body()));
    lblZZHM = field("证照号码：", new QLabel(Body()));
    lblXM = field("姓名：", new QLabel(Body()));
    lblJMSE = field("减免税额：", new QLabel(Body()));
    cbxSDLX = field("所得类型：", new QComboBox(Body()));
    cbxSDLX->addItem(QString::fromUtf8(kChooseType), QString::fromUtf8(kChooseType));
    for (const QString& type : Lines(dict->GetIncomeTypeCodes()))
        cbxSDLX->addItem(QString::fromStdString(dict->GetIncomeTypeName(type.toStdString())), type);
    cbxJMSX = field("减免事项：", new QComboBox(Body()));
    cbxJMXZ = field("减免性质：", new QComboBox(Body()));
    cbxJMSX->setEnabled(false);  // they follow from the income type
    cbxJMXZ->setEnabled(false);
    caption("协定名称：");
    edtSSXDMC = new QLineEdit(Body());
    edtSSXDMC->setObjectName(QStringLiteral("edtSSXDMC"));
    edtSSXDMC->setPlaceholderText(QStringLiteral("请输入税收协定名称"));
    body->addWidget(edtSSXDMC, line++, 1);
    lstSearch = new QListWidget(Body());
    lstSearch->setObjectName(QStringLiteral("lstSearch"));
    lstSearch->hide();  // drops over the fields below the name while it is shown
    caption("协定条款：");
    edtSSXDTK = new QLineEdit(Body());
    edtSSXDTK->setObjectName(QStringLiteral("edtSSXDTK"));
    edtSSXDTK->setPlaceholderText(QStringLiteral("请输入税收协定条款"));
    body->addWidget(edtSSXDTK, line++, 1);
    auto* tip = new QLabel(QStringLiteral("温馨提示：协定名称支持对输入内容模糊搜索！"), Body());
    tip->setStyleSheet(QString::fromUtf8("color: #999999;"));
    body->addWidget(tip, line++, 1);
    body->setColumnStretch(1, 1);
    AddStepButtons();
    connect(cbxSDLX, &QComboBox::currentIndexChanged, this, [this] { FillReliefItems(); });
    connect(edtSSXDMC, &QLineEdit::textEdited, this, &TfrmSSXDEdit::SearchTreaties);
    auto take = [this](QListWidgetItem* item) {
        if (!item)
            return;
        edtSSXDMC->setText(item->text());
        lstSearch->hide();
        edtSSXDMC->setFocus();
    };
    connect(lstSearch, &QListWidget::itemClicked, this, take);
    connect(lstSearch, &QListWidget::itemActivated, this, take);  // Enter and double click
    // Up and down in the list show the entry in the edit without searching again.
    connect(lstSearch, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && lstSearch->hasFocus())
            edtSSXDMC->setText(item->text());
    });
    edtSSXDMC->installEventFilter(this);
    SetClientSize(560, 460);
    Load();
}

int TfrmSSXDEdit::Focused() const {
    QTreeWidgetItem* item = view_->TreatyGrid()->currentItem();
    return item ? view_->TreatyGrid()->indexOfTopLevelItem(item) : -1;
}

bool TfrmSSXDEdit::Typed() const {
    const std::string sdxm = row_ ? row_->GetSDXM() : std::string();
    for (const char* code : kTypedItems)
        if (sdxm == code)
            return true;
    return false;
}

std::string TfrmSSXDEdit::ChosenType() const {
    if (!Typed()) {
        const std::vector<std::string> types = NonEmptyLines(GetJMXXCodeDict()->GetIncomeTypeCodes());
        return types.size() >= 3 ? types[2] : std::string();
    }
    return cbxSDLX->currentIndex() > 0 ? cbxSDLX->currentData().toString().toStdString() : std::string();
}

void TfrmSSXDEdit::Load() {
    const int at = Focused();
    const int count = view_->TreatyGrid()->topLevelItemCount();
    for (QWidget* w : std::initializer_list<QWidget*>{cbxSDLX, edtSSXDMC, edtSSXDTK, btnSave})
        w->setEnabled(!readOnly_);
    btnPrev->setEnabled(at > 0);
    btnNext->setEnabled(at >= 0 && at < count - 1);
    Ref<IKWO_FJM_SSXDItem> source = view_->Treaties()->GetItem(at);
    if (!source)
        return;
    // A copy: the view's row takes the values only through a save the manager accepted.
    row_ = view_->Manager()->NewSSXDItem();
    row_->Assign(source.get());
    row_->SetJMSE(source->GetJMSE());
    const QStringList payee = PayeeCells(source->GetNsr().get());
    lblZZLX->setText(payee[2]);
    lblZZHM->setText(payee[3]);
    lblXM->setText(payee[1]);
    lblJMSE->setText(QString::fromStdString(GetBaseFuncs()->FormatMoney(2, source->GetJMSE())));
    edtSSXDTK->setText(QString::fromStdString(row_->GetSSXDTK()));
    edtSSXDMC->setText(QString::fromStdString(row_->GetSSXDMCJTK()));
    cbxSDLX->blockSignals(true);
    if (Typed()) {
        if (row_->GetSDXM() == kFixedTypeItem) {
            row_->SetXDNR(kFixedType);
            cbxSDLX->setEnabled(false);
        }
        const int type = cbxSDLX->findData(QString::fromStdString(row_->GetXDNR()));
        cbxSDLX->setCurrentIndex(type > 0 ? type : 0);
    } else {
        cbxSDLX->setCurrentIndex(0);
        cbxSDLX->setEnabled(false);
    }
    cbxSDLX->blockSignals(false);
    FillReliefItems();
    lstSearch->hide();
}

void TfrmSSXDEdit::FillReliefItems() {
    Ref<IJMXXCodeDict> dict = GetJMXXCodeDict();
    const std::string type = ChosenType();
    FillCombo(cbxJMSX, kChoose, Lines(dict->GetItemNames(type)), Lines(dict->GetItemCodes(type)),
              row_ ? row_->GetSSXDJMSXDM() : std::string());
    // The reduction item of a type is its one item: chosen with the type.
    if (cbxJMSX->currentIndex() == 0 && cbxJMSX->count() > 1)
        cbxJMSX->setCurrentIndex(1);
    FillNatures();
}

void TfrmSSXDEdit::FillNatures() {
    Ref<IJMXXCodeDict> dict = GetJMXXCodeDict();
    const std::string type = ChosenType(), item = ChosenCode(cbxJMSX);
    FillCombo(cbxJMXZ, kChoose, Lines(dict->GetNatureNames(type, item)),
              Lines(dict->GetNatureCodes(type, item)), row_ ? row_->GetSSXDJMXZDM() : std::string());
    if (cbxJMXZ->currentIndex() == 0 && cbxJMXZ->count() > 1)
        cbxJMXZ->setCurrentIndex(1);
}

bool TfrmSSXDEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtSSXDMC && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        // Down from the edit goes into the list, at its first entry.
        if (!lstSearch->isVisible())
            SearchTreaties(edtSSXDMC->text());
        if (lstSearch->count() > 0) {
            lstSearch->setFocus();
            lstSearch->setCurrentRow(0);
            edtSSXDMC->setText(lstSearch->item(0)->text());
        }
        return true;
    }
    return ui::TfrmStepEditBase::eventFilter(watched, event);
}

void TfrmSSXDEdit::SearchTreaties(const QString& text) {
    lstSearch->clear();
    const QString part = text.trimmed();
    for (const QString& name : treatyNames_)
        if (part.isEmpty() || name.contains(part))
            lstSearch->addItem(name);
    const QRect edit = edtSSXDMC->geometry();
    lstSearch->setGeometry(edit.left(), edit.bottom() + 1, edit.width(), 85);
    lstSearch->raise();
    lstSearch->setVisible(true);
}

bool TfrmSSXDEdit::Modified() {
    if (!row_)
        return false;
    const std::string type =
        cbxSDLX->currentIndex() > 0 ? cbxSDLX->currentData().toString().toStdString() : "";
    if (Typed() && row_->GetSDXM() != kFixedTypeItem && type != row_->GetXDNR())
        return true;
    if (edtSSXDTK->text().trimmed().toStdString() != row_->GetSSXDTK())
        return true;
    return GetJMXXCodeDict()->GetTreatyCode(edtSSXDMC->text().trimmed().toStdString()) != row_->GetSSXDDM();
}

bool TfrmSSXDEdit::Save() {
    Ref<IJMXXCodeDict> dict = GetJMXXCodeDict();
    auto refuse = [](const char* message, QWidget* focus) {
        ui::ShowInfoMessage(message);
        focus->setFocus();
        return false;
    };
    if (Typed() && cbxSDLX->currentIndex() == 0)
        return refuse("请选择所得类型。", cbxSDLX);
    const std::string article = edtSSXDTK->text().trimmed().toStdString();
    if (article.empty())
        return refuse("请填写税收协定条款。", edtSSXDTK);
    const std::string treaty = dict->GetTreatyCode(edtSSXDMC->text().trimmed().toStdString());
    if (treaty.empty())
        return refuse("请选择正确的税收协定名称。", edtSSXDMC);
    if (cbxJMSX->currentIndex() <= 0)
        return refuse("请选择减免事项。", cbxJMSX);
    if (cbxJMXZ->currentIndex() <= 0)
        return refuse("请选择减免性质。", cbxJMXZ);
    Ref<IKWO_FJM_SSXDItem> edited = view_->Manager()->NewSSXDItem();
    edited->Assign(row_.get());
    edited->SetJMSE(row_->GetJMSE());
    edited->SetXDNR(ChosenType());
    edited->SetSSXDTK(article);
    edited->SetSSXDDM(treaty);
    edited->SetSSXDJMSXDM(ChosenCode(cbxJMSX));
    edited->SetSSXDJMXZDM(ChosenCode(cbxJMXZ));
    Ref<IKWO_FJM_JMXXManager> manager(view_->Manager());
    if (manager->SaveSSXDObject(edited.get(), "") != 0) {
        if (manager->GetErrorInfo()->GetErrorMsg().empty())
            ui::ShowInfoMessage("保存失败");
        else
            ui::ShowErrorRecord("保存结果", manager->GetErrorInfo().get(), "关闭");
        return false;
    }
    row_ = edited;
    ui::ShowInfoMessage("保存成功");
    return true;
}

void TfrmSSXDEdit::btnSaveClick() {
    Save();
    // The view loads the month anew and shows the treaties, whatever the save's result.
    view_->ReopenTreaties();
}

void TfrmSSXDEdit::Prev() {
    const int at = Focused();
    if (at <= 0 || !MayLeave())
        return;
    view_->TreatyGrid()->setCurrentItem(view_->TreatyGrid()->topLevelItem(at - 1));
    Load();
}

void TfrmSSXDEdit::Next() {
    const int at = Focused();
    if (at < 0 || at >= view_->TreatyGrid()->topLevelItemCount() - 1 || !MayLeave())
        return;
    view_->TreatyGrid()->setCurrentItem(view_->TreatyGrid()->topLevelItem(at + 1));
    Load();
}

void ShowSSXDEdit(TFJMReliefHost* view) {
    TfrmSSXDEdit dialog(view, view->HostWidget());
    dialog.exec();
}

}  // namespace kwo::fjmscreens
