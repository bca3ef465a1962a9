#include "deductions/screens/ZXFJKCJTCYEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/ViewServices.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

CacheCell<IKWO_ZXFJKC_JTCYManger> g_members;

enum Column { cGX, cXM, cZZLX, cZZHM, cGJDQ, cCSRQ };

struct MemberColumn {
    const char* caption;
    int width;
    const char* prop;
    int editor;  // the in-cell editor's kind
};

constexpr MemberColumn kColumns[] = {
    {"关系", 80, "GX", 3},        {"姓名", 160, "XM", 5},         {"证照类型", 120, "ZZLX", 3},
    {"证照号码", 200, "ZZHM", 0}, {"国籍(地区)", 180, "GJDQ", 3}, {"出生日期", 120, "CSRQ", 2},
};

Ref<IBaseCodeDict> DictOf(int column) {
    switch (column) {
        case cGX:
            return GetRelationShipCodeDict();
        case cZZLX:
            return GetZZLXCodeDict();
        case cGJDQ:
            return GetGJDQCodeDict();
        default:
            return {};
    }
}

TKWOEdit* PayeeField(QWidget* parent, QHBoxLayout* row, const char* caption, const char* name, int width) {
    row->addWidget(ZXFJKCCaption(parent, QString::fromUtf8(caption), false));
    auto* e = new TKWOEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaxLength(80);
    e->setFixedSize(width, 26);
    e->setStyleSheet(QStringLiteral("background: #f2f2f2;"));
    row->addWidget(e);
    return e;
}

void Trace(const char* method, const std::exception& e) {
    TraceError(std::string("[Tfrm_ZXFJKCJTCYEdit.") + method + "]" + e.what());
}

}  // namespace

IKWO_ZXFJKC_JTCYManger* GetJTCYManger() {
    try {
        return GetCachedService(g_members.service, "创建家庭成员管理接口失败！");
    } catch (const std::exception& e) {
        TraceError(std::string("[IKWO_ZXFJKC_JTCYManger]") + e.what());
        throw;
    }
}

Tfrm_ZXFJKCJTCYEdit::Tfrm_ZXFJKCJTCYEdit(const std::string& nsrid, QWidget* parent)
    : TZXFJKCClosingDlg(parent), nsrid_(nsrid) {
    setObjectName(QStringLiteral("frm_ZXFJKCJTCYEdit"));
    SetClientSize(883, 454);
    SetTitle(QStringLiteral("家庭成员"));
    auto* page = new QVBoxLayout(Body());
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    QWidget* payee = ZXFJKCSection(Body(), "pnlNsrInfo");
    QHBoxLayout* payeeRow = ZXFJKCTitleRow(payee, QString::fromUtf8(ui::kPayeeInfoCaption), 6);
    payeeRow->addSpacing(16);
    edtXM_ = PayeeField(payee, payeeRow, "姓名：", "edtXM", 170);
    edtZZLX_ = PayeeField(payee, payeeRow, "证照类型：", "edtZZLX", 150);
    edtZZHM_ = PayeeField(payee, payeeRow, "证照号码：", "edtZZHM", 210);
    payeeRow->addStretch();
    page->addWidget(payee);

    QWidget* members = ZXFJKCSection(Body(), "pnlJTCYInfo");
    QHBoxLayout* membersRow = ZXFJKCTitleRow(members, QStringLiteral("家庭成员信息"), 4);
    membersRow->addStretch();
    TKWOSpeedButton* add = ZXFJKCButton(members, "btnAdd", "新增", 64);
    TKWOSpeedButton* remove = ZXFJKCButton(members, "btnDelete", "删除", 64);
    membersRow->addWidget(add);
    membersRow->addWidget(remove);
    page->addWidget(members);
    connect(add, &TKWOSpeedButton::OnClick, this, [this] { btnAddClick(); });
    connect(remove, &TKWOSpeedButton::OnClick, this, [this] { btnDeleteClick(); });

    auto* holder = new QWidget(Body());
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    page->addWidget(holder, 1);
    grid_ = std::make_unique<TVSTGridViewer>(holder);
    holderLayout->addWidget(grid_->Frame());
    grid_->Frame()->setObjectName(QStringLiteral("VSTEdit"));
    grid_->SetStyle(4);
    grid_->SetValueObject(NewZXFJKCNoValues());
    grid_->Options().ShowFooter = false;
    grid_->Options().Sortable = false;
    grid_->Options().MultiSelect = true;
    grid_->ApplyOptions();
    for (const MemberColumn& c : kColumns) {
        TVSTColumn* column = grid_->Columns().Add();
        column->Caption = QString::fromUtf8(c.caption);
        column->Width = c.width;
        column->PropName = QString::fromLatin1(c.prop);
        column->Editable = true;
        column->EditorKind = c.editor;
        column->SortKind = 3;
    }
    grid_->SetEditable(true);
    grid_->BuildGrid();
    grid_->SetHeaderHeight(44);
    grid_->SetRowHeight(40);
    grid_->Events().OnGetText = [this](IInterface*, IInterface* node, QString& text, int column, int) {
        if (Ref<IKWO_ZXFJKC_JTCYItem> member = Query<IKWO_ZXFJKC_JTCYItem>(node))
            text = CellText(*member, column);
    };
    grid_->Events().OnCreateEditor = [this](IInterface* node, TVSTColumn&, int column) {
        return VSTCreateEditor(node, column);
    };

    TKWOSpeedButton* save = ZXFJKCButton(pnl_Bottom, "btnSave", "保存", 84, 35);
    TKWOSpeedButton* cancel = ZXFJKCButton(pnl_Bottom, "btnCancel", "返回", 84, 35);
    ButtonLayout()->addWidget(save);
    ButtonLayout()->addWidget(cancel);
    connect(save, &TKWOSpeedButton::OnClick, this, [this] {
        grid_->EndEdit();
        DoSave();
    });
    connect(cancel, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
}

Tfrm_ZXFJKCJTCYEdit::~Tfrm_ZXFJKCJTCYEdit() = default;

void Tfrm_ZXFJKCJTCYEdit::showEvent(QShowEvent* event) {
    TZXFJKCClosingDlg::showEvent(event);
    if (family_)
        return;
    DoInitForm();
    modified_ = false;
}

void Tfrm_ZXFJKCJTCYEdit::DoInitForm() {
    try {
        IKWO_ZXFJKC_JTCYManger* manager = GetJTCYManger();
        Ref<IKWO_ZXFJKC_NsrJTCYItems> families = manager->GetNsrJTCYItems();
        const int at = families->IndexOfNSRID(nsrid_);
        if (at == -1) {
            family_ = manager->NewNsrJTCYItem();
            ITaxNsrManager* payees = GetTaxNsrManager();
            Ref<INsrItems> all = payees ? payees->GetAllNsrItems() : Ref<INsrItems>();
            const int index = all ? all->IndexOfNSRID(nsrid_) : -1;
            if (index >= 0)
                family_->SetNsr(all->GetNsrItem(index).get());
            families->Add(family_.get());
        } else {
            family_ = families->GetNsrJTCYItem(at);
        }
        if (Ref<INsrItem> payee = family_->GetNsr()) {
            edtXM_->setText(QString::fromStdString(payee->GetXM()));
            edtZZLX_->setText(QString::fromStdString(GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX())));
            edtZZHM_->setText(QString::fromStdString(payee->GetZZHM()));
        }
        RefreshVSTData();
    } catch (const std::exception& e) {
        Trace("DoInitForm", e);
    }
}

void Tfrm_ZXFJKCJTCYEdit::RefreshVSTData() {
    grid_->BeginUpdate();
    grid_->DataList().clear();
    Ref<IItems> members = family_ ? family_->GetJTCYItems() : Ref<IItems>();
    for (int i = 0; members && i < members->GetCount(); ++i)
        grid_->DataList().push_back(members->GetItem(i));
    grid_->EndUpdate();
    grid_->LoadData();
}

QString Tfrm_ZXFJKCJTCYEdit::CellText(IKWO_ZXFJKC_JTCYItem& member, int column) {
    try {
        switch (column) {
            case cGX:
            case cZZLX:
            case cGJDQ: {
                const std::string code = member.GetPropTextByName(kColumns[column].prop);
                return code.empty() ? QString() : QString::fromStdString(DictOf(column)->GetNameByCode(code));
            }
            case cXM:
                return QString::fromStdString(member.GetXM());
            case cZZHM:
                return QString::fromStdString(member.GetZZHM());
            case cCSRQ:
                return member.GetCSRQ().IsEmptyDate() ? QString()
                                                      : QString::fromStdString(member.GetCSRQ().DateText());
            default:
                return {};
        }
    } catch (const std::exception& e) {
        Trace("VSTEditGetText", e);
        return {};
    }
}

TPropertyEditLink* Tfrm_ZXFJKCJTCYEdit::VSTCreateEditor(IInterface* node, int column) {
    try {
        Ref<IKWO_ZXFJKC_JTCYItem> member = Query<IKWO_ZXFJKC_JTCYItem>(node);
        if (!member || column < cGX || column > cCSRQ)
            return nullptr;
        // A resident card carries the birth date in its number.
        if (column == cCSRQ && member->GetZZLX() == GetZZLXCodeDict()->GetSFZCode())
            return nullptr;
        auto* link = new TPropertyEditLink(kColumns[column].editor);
        if (kColumns[column].editor == 3)
            link->OnInitComboBox = [member, column](TKWOComboBox& combo, const QModelIndex&) {
                FillCombo(combo, ZXFJKCDictEntries(DictOf(column).get()));
                SelectCode(combo, member->GetPropTextByName(kColumns[column].prop), 0);
            };
        link->OnEndEdit = [this, column, member](QWidget* editor, const QModelIndex&) {
            OnVSTEndEdit(column, editor, *member);
        };
        return link;
    } catch (const std::exception& e) {
        Trace("VSTCreateEditor", e);
        return nullptr;
    }
}

void Tfrm_ZXFJKCJTCYEdit::OnVSTEndEdit(int column, QWidget* editor, IKWO_ZXFJKC_JTCYItem& member) {
    try {
        bool changed = false;
        bool document = false;
        if (auto* combo = qobject_cast<TKWOComboBox*>(editor)) {
            // The prompt is "not chosen": its code is empty, never its text.
            const std::string code = combo->currentIndex() < 0
                                         ? member.GetPropTextByName(kColumns[column].prop)
                                         : ComboCode(*combo);
            if (code != member.GetPropTextByName(kColumns[column].prop)) {
                member.SetPropTextByName(kColumns[column].prop, code);
                changed = true;
                document = column == cZZLX;
            }
        } else if (auto* date = qobject_cast<TWendrixDateEdit*>(editor)) {
            date->CommitText();
            const std::string text = date->Date()
                                         ? date->Date()->toString(QStringLiteral("yyyy-MM-dd")).toStdString()
                                         : std::string();
            const std::string now =
                member.GetCSRQ().IsEmptyDate() ? std::string() : member.GetCSRQ().DateText();
            if (text != now) {
                std::optional<DateTime> born = DateTime::Parse(text);
                member.SetCSRQ(born ? *born : DateTime::NoDate());
                changed = true;
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const std::string text = edit->text().trimmed().toStdString();
            if (column == cXM && text != member.GetXM()) {
                member.SetXM(text);
                changed = true;
            } else if (column == cZZHM && text != member.GetZZHM()) {
                member.SetZZHM(text);
                changed = document = true;
            }
        }
        if (document)
            GetJTCYManger()->UpdateJTCYItem(&member, 0);
        if (changed) {
            modified_ = true;
            // The delegate is still on the cell: the rows are drawn anew once it is gone.
            QTimer::singleShot(0, this, [this] { RefreshVSTData(); });
        }
    } catch (const std::exception& e) {
        Trace("OnVSTEndEdit", e);
    }
}

void Tfrm_ZXFJKCJTCYEdit::btnAddClick() {
    try {
        if (!family_)
            return;
        grid_->EndEdit();
        Ref<IKWO_ZXFJKC_JTCYItem> member = GetJTCYManger()->NewJTCYItem();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        member->SetKJYWRID(agent ? agent->GetKJYWRID() : 0);
        member->SetNSRID(nsrid_);
        family_->GetJTCYItems()->Add(member.get());
        RefreshVSTData();
        modified_ = true;
    } catch (const std::exception& e) {
        Trace("btnAddClick", e);
    }
}

void Tfrm_ZXFJKCJTCYEdit::btnDeleteClick() {
    try {
        IInterface* focused = grid_->GetFocusedData();
        if (!family_ || !focused)
            return;
        grid_->EndEdit();
        Ref<IItems> members = family_->GetJTCYItems();
        for (int i = 0; i < members->GetCount(); ++i)
            if (members->GetItem(i).get() == focused) {
                members->Delete(i);
                break;
            }
        RefreshVSTData();
        modified_ = true;
    } catch (const std::exception& e) {
        Trace("btnDeleteClick", e);
    }
}

bool Tfrm_ZXFJKCJTCYEdit::DoSave() {
    try {
        IKWO_ZXFJKC_JTCYManger* manager = GetJTCYManger();
        Ref<IUIService> ui = GetUIService();
        if (!ui || !family_)
            return false;
        const int verdict = manager->CheckNsrJTCYItem(family_.get());
        if (verdict == -1) {
            ui->ShowInfo(manager->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        if (verdict == 1 && !ui->ShowConfirm(manager->GetErrorInfo()->GetErrorMsg()))
            return false;
        Ref<IKWO_ZXFJKC_NsrJTCYItems> list = manager->NewNsrJTCYItems();
        list->Add(family_.get());
        if (manager->SaveNsrJTCYItems(list.get()) != 0) {
            ui->ShowInfo(manager->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        ui->ShowInfo("保存成功！");
        modified_ = false;
        return true;
    } catch (const std::exception& e) {
        Trace("DoSave", e);
        return false;
    }
}

bool Tfrm_ZXFJKCJTCYEdit::CanClose() {
    try {
        grid_->EndEdit();
        const int answer = AskZXFJKCSaveChanges(modified_, ui::kUnsavedChangesQuestion);
        return answer == 1 ? DoSave() : answer != 3;
    } catch (const std::exception& e) {
        Trace("FormCloseQuery", e);
        return true;
    }
}

bool ShowZXFJKCJTCYEdit(const std::string& nsrid, QWidget* parent) {
    TraceScope trace("ShowZXFJKCJTCYEdit");
    try {
        Tfrm_ZXFJKCJTCYEdit dialog(nsrid, parent);
        dialog.exec();
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowZXFJKCJTCYEdit]") + e.what());
    }
    return false;
}

}  // namespace kwo::ui
