#include "filings/KJCGZHEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <functional>
#include <vector>

#include "filings/FilingAccess.h"
#include "filings/FilingWidgets.h"
#include "filings/KJCGEditorParts.h"
#include "filings/OperatePic.h"
#include "filings/filingservice/FilingTexts.h"
#include "filings/filingservice/KJCGManagers.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/WendrixLabel.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTEditLink.h"

namespace kwo::ui {

namespace {

using namespace kjcg;

double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

const std::vector<PersonColumn> kPersonColumns = {
    {"序号", 50, true, false, -1, 0, 0, 0},
    {"姓名", 120, false, false, 2, 4, 0, 0},
    {kFilingIdTypeCaption, 120, false, false, -1, 0, 0, 0},
    {kFilingIdNumberCaption, 140, false, false, 2, 6, 0, 0},
    {"职务", 100, false, false, 0, 0, 0, 0},
    {"获奖时间", 80, false, false, 1, 0, 0, 0},
    {"获得股权激励形式及数量|股份数量（股）", 130, true, true, 0, 1, 18, 6},
    {"获得股权激励形式及数量|出资比例（%）", 130, true, true, 0, 1, 18, 4},
    {kInvolvedUnitCaption, 220, false, false, 0, 0, 0, 0},
    {"获奖金额", 110, true, true, 0, 1, 0, 2},
};
enum PersonCol { cXH, cXM, cZZLX, cZZHM, cZW, cHJSJ, cGFSL, cCZBL, cSJDWMC, cHJJE };

class Tfrm_KJCGZHEditor : public TKJCGEditor {
  public:
    Tfrm_KJCGZHEditor(IKWO_YHBA_KJCGBASBInfo* info, IKWO_YHBA_KJCGBAManager* manager);
    int DoSave(bool interactive) override;

  protected:
    void FormCreate() override;

  private:
    bool ReadOnly() const override { return !KJCGOpen(info_->GetSBZT()); }
    void btnExportClick();
    void FillPersons();
    void FillAchievements();
    void PaintPersonRow(int row);
    void SummarizeData();
    bool CommitPerson(int row, int column, const QString& text, INsrItem* chosen) override;
    void AddPerson();
    void AddAchievement();
    void DeleteSelected(QTableWidget* grid, IItems* list, const std::function<void()>& refill);
    void EndEdits();

    Ref<IKWO_YHBA_KJCGBASBInfo> info_;
    IKWO_YHBA_KJCGBAManager* manager_;
    Ref<IKWO_YHBA_KJCGBASBInfo> snapshot_;
    Ref<IKWO_YHBA_KJCGBAHJRYItem> sums_;
    bool filling_ = false;

    TKWOSpeedButton* btnSave_ = nullptr;
    TKWOEdit* edtLXDZ_ = nullptr;
    TKWOEdit* edtLXR_ = nullptr;
    TKWOEdit* edtLXDH_ = nullptr;
    QTableWidget* vstPerson_ = nullptr;
    QTableWidget* vstSummary_ = nullptr;
    QTableWidget* vstAchievements_ = nullptr;
};

// The fill-in instructions of the equity-reward form.
class Tfrm_EditDescription : public kjcg::TEditDescription {
  public:
    explicit Tfrm_EditDescription(QWidget* parent)
        : TEditDescription(
              parent, "frm_EditDescription",
              {"本表适用于将职务科技成果转化为股份、投资比例的科研机构、高等学校或者获奖人员向主管税务机关办"
               "理暂"
               "不征收个人"
               "所得税备案事宜。本表一式二份，主管税务机关受理后，由科研机构、高等学校或者获奖人员和主管税务"
               "机关"
               "分别留存。",
               "一、备案编号：由主管税务机关自行编制。", "二、纳税人识别号：填写税务机关赋予的纳税人识别号。",
               "三、职务：填写获得奖励的纳税人在科研机构或高等学校中担任的职务。",
               "四、获奖时间：填写纳税人实际获得奖励的具体日期。纳税人在备案时限内多次取得奖励的，需分别填写"
               "。",
               "五、获得股权奖励形式及数量：在对应奖励形式下填写纳税人实际取得的股份数量或出资比例。",
               "六、涉及单位名称：填写股份或出资比例等被用作奖励的单位名称。纳税人奖励涉及多家单位的，可一并"
               "填写"
               "。",
               "七、获奖金额：填写纳税人获得奖励的股份、出资比例等股权的价值。",
               "八、科技成果名称：填写科技成果的标准名称。",
               "九、基本情况说明：对科技成果的基本情况进行简要说明。",
               "十、若获奖人员和科技成果基本情况填写不下，可另附纸填写。"},
              0) {}
};

Tfrm_KJCGZHEditor::Tfrm_KJCGZHEditor(IKWO_YHBA_KJCGBASBInfo* info, IKWO_YHBA_KJCGBAManager* manager)
    : TKJCGEditor("frm_KJCGZHEditor"), info_(info), manager_(manager) {
    sums_ = manager_->NewHJRYItem();

    StartWithRows(info_.get());

    TEditorFrame frame = EditorFrame(Body());
    btnSave_ = frame.btnSave;
    TKWOSpeedButton* btnExport = frame.btnExport;
    TKWOSpeedButton* btnHelp = frame.btnHelp;
    QWidget* content = frame.content;
    auto bandLine = [&](const char* name, const char* caption) { frame.BandLine(name, caption); };

    bandLine("lblUnit", "奖励单位基本情况");
    auto* contact = new QHBoxLayout;
    contact->setContentsMargins(6, 0, 6, 0);
    auto edit = [&](const char* name, const char* caption, int width, const std::string& value) {
        auto* label = new QLabel(QString::fromUtf8(caption), content);
        contact->addWidget(label);
        auto* e = new TKWOEdit(content);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedSize(width, 26);
        e->setText(Q(value));
        contact->addWidget(e);
        contact->addSpacing(10);
        return e;
    };
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    edit("edtJLDWMC", "奖励单位名称", 220, agent ? agent->GetKJYWRMC() : "")->setReadOnly(true);
    edit("edtNSRSBH", ui::kTaxNumberColumn, 190, agent ? agent->GetKJYWRBM() : "")->setReadOnly(true);
    edtLXDZ_ = edit("edtLXDZ", "地址", 260, info_->GetLXDZ());
    edtLXR_ = edit("edtLXR", "联系人", 100, info_->GetLXR());
    edtLXDH_ = edit("edtLXDH", "电话", 120, info_->GetLXDH());
    contact->addStretch();
    auto* contactBox = new QWidget(content);
    contactBox->setFixedHeight(30);
    contactBox->setLayout(contact);
    frame.Line(contactBox);
    // A filing being declared or declared is only shown.
    for (TKWOEdit* e : {edtLXDZ_, edtLXR_, edtLXDH_})
        e->setReadOnly(ReadOnly());

    bandLine("lblPerson", "奖励人员基本情况");
    TSideMarks* personSide = PersonGridLine(frame, 240, kPersonColumns, vstPerson_, vstSummary_);

    bandLine("lblAchievements", kAchievementBasicsCaption);
    vstAchievements_ = Grid(content, "vstAchievements", 25);
    TSideMarks* achievementSide = frame.GridLine(vstAchievements_, "vstAchievementsVice", 1);

    vstAchievements_->setColumnCount(2);
    vstAchievements_->setHorizontalHeaderLabels(
        {QString::fromUtf8(kAchievementNameCaption), QString::fromUtf8(kAchievementDescriptionCaption)});
    vstAchievements_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vstAchievements_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int c = 0; c < 2; ++c)
        vstAchievements_->setItemDelegateForColumn(c, new TVstEditLink(0, 0, 0, 0, vstAchievements_));

    // A click starts the edit of the cell at once.
    connect(vstAchievements_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (!ReadOnly())
            vstAchievements_->editItem(vstAchievements_->item(row, column));
    });
    connect(vstAchievements_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        Ref<IKWO_YHBA_KJCGBAJBQKItem> row = info_->GetJBQKItems()->GetRow(item->row());
        if (!row)
            return;
        if (item->column() == 0)
            row->SetKJCGMC(item->text().toStdString());
        else
            row->SetJBQKSM(item->text().toStdString());
    });

    achievementSide->Editable = [this] { return !ReadOnly(); };
    personSide->OnAdd = [this] {
        EndEdits();
        AddPerson();
    };
    personSide->OnDelete = [this] {
        EndEdits();
        DeleteSelected(vstPerson_, info_->GetHJRYItems().get(), [this] { FillPersons(); });
    };
    achievementSide->OnAdd = [this] {
        EndEdits();
        AddAchievement();
    };
    achievementSide->OnDelete = [this] {
        EndEdits();
        DeleteSelected(vstAchievements_, info_->GetJBQKItems().get(), [this] { FillAchievements(); });
    };

    btnSave_->setEnabled(!ReadOnly());
    connect(btnSave_, &TKWOSpeedButton::OnClick, this, [this] { btnSaveClick(); });
    connect(btnExport, &TKWOSpeedButton::OnClick, this, [this] { btnExportClick(); });
    connect(btnHelp, &TKWOSpeedButton::OnClick, this, [this] {
        Tfrm_EditDescription help(this);
        help.exec();
    });
    SetClientSize(1333, 680);
}

void Tfrm_KJCGZHEditor::FormCreate() {
    TKJCGEditor::FormCreate();
    FillPersons();
    FillAchievements();
    snapshot_ = manager_->NewSBInfo();
    snapshot_->Assign(info_.get());
}

void Tfrm_KJCGZHEditor::FillPersons() {
    TraceScope trace("Tfrm_KJCGZHEditor.FillPersons");
    filling_ = true;
    FillRows(vstPerson_, info_->GetHJRYItems()->GetCount(), [this](int r) { PaintPersonRow(r); });
    filling_ = false;
    SummarizeData();
}

void Tfrm_KJCGZHEditor::PaintPersonRow(int r) {
    Ref<IKWO_YHBA_KJCGBAHJRYItem> row = info_->GetHJRYItems()->GetRow(r);
    if (!row)
        return;
    auto set = [&](int column, const QString& text) {
        SetPersonCell(vstPerson_, kPersonColumns, r, column, text);
    };
    const DateTime hjsj = row->GetHJSJ();
    PaintPayee(vstPerson_, r, row.get(), !ReadOnly());
    set(cZW, Q(row->GetZW()));
    set(cHJSJ, hjsj.IsEmptyDate() ? QString() : Q(hjsj.DateText()));
    set(cGFSL, QString::asprintf("%.6f", row->GetGFSL()));
    set(cCZBL, QString::asprintf("%.4f", row->GetCZBL() * 100));
    set(cSJDWMC, Q(row->GetSJDWMC()));
    set(cHJJE, Q(row->GetHJJE().Format(2)));
}

void Tfrm_KJCGZHEditor::SummarizeData() {
    double gfsl = 0, czbl = 0;
    Amount hjje;
    Ref<IKWO_YHBA_KJCGBAHJRYItems> list = info_->GetHJRYItems();
    for (int r = 0; r < list->GetCount(); ++r) {
        Ref<IKWO_YHBA_KJCGBAHJRYItem> row = list->GetRow(r);
        gfsl += row->GetGFSL();
        czbl += row->GetCZBL();
        hjje = hjje + row->GetHJJE();
    }
    sums_->SetGFSL(gfsl);
    sums_->SetCZBL(czbl);
    sums_->SetHJJE(hjje);
    for (size_t c = 0; c < kPersonColumns.size(); ++c) {
        QString text = QStringLiteral("---");
        if (c == 0)
            text = QStringLiteral("合计");
        else if (c == cGFSL)
            text = QString::asprintf("%.6f", gfsl);
        else if (c == cCZBL)
            text = QString::asprintf("%.4f", czbl * 100);
        else if (c == cHJJE)
            text = Q(hjje.Format(2));
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment((kPersonColumns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        vstSummary_->setItem(0, static_cast<int>(c), item);
    }
}

bool Tfrm_KJCGZHEditor::CommitPerson(int r, int column, const QString& text, INsrItem* chosen) {
    Ref<IKWO_YHBA_KJCGBAHJRYItem> row = info_->GetHJRYItems()->GetRow(r);
    if (!row)
        return false;
    const std::string value = text.toStdString();
    const double number = text.toDouble();
    switch (column) {
        case cXM:
        case cZZHM:
            TakePayee(row.get(), column == cXM, text, chosen);
            break;
        case cZW:
            row->SetZW(value);
            break;
        case cHJSJ:
            row->SetHJSJ(GetBaseFuncs()->StrToDateEx(value, DateTime()));
            break;
        case cGFSL:
            row->SetGFSL(Rounded(number, 6));
            break;
        case cCZBL:
            row->SetCZBL(Rounded(number, 4) / 100);
            break;
        case cSJDWMC:
            row->SetSJDWMC(value);
            break;
        case cHJJE:
            row->SetHJJE(Amount::Parse(value).value_or(Amount()));
            break;
        default:
            return false;
    }
    // The editor writes nothing into the cell: the row is painted from its record.
    PaintPersonRow(r);
    SummarizeData();
    return true;
}

void Tfrm_KJCGZHEditor::FillAchievements() {
    filling_ = true;
    Ref<IKWO_YHBA_KJCGBAJBQKItems> list = info_->GetJBQKItems();
    vstAchievements_->setRowCount(list->GetCount());
    for (int r = 0; r < list->GetCount(); ++r) {
        Ref<IKWO_YHBA_KJCGBAJBQKItem> row = list->GetRow(r);
        const QString texts[] = {Q(row->GetKJCGMC()), Q(row->GetJBQKSM())};
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setToolTip(texts[c]);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (!ReadOnly())
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            vstAchievements_->setItem(r, c, item);
        }
    }
    filling_ = false;
    if (list->GetCount() > 0)
        vstAchievements_->selectRow(list->GetCount() - 1);
}

void Tfrm_KJCGZHEditor::AddPerson() {
    TraceScope trace("Tfrm_KJCGZHEditor.AddPerson");
    if (AppendRow(manager_, manager_->NewHJRYItem(), info_->GetHJRYItems().get(), info_->GetWYID()))
        FillPersons();
}

void Tfrm_KJCGZHEditor::AddAchievement() {
    TraceScope trace("Tfrm_KJCGZHEditor.AddAchievement");
    if (AppendRow(manager_, manager_->NewJBQKItem(), info_->GetJBQKItems().get(), info_->GetWYID()))
        FillAchievements();
}

void Tfrm_KJCGZHEditor::DeleteSelected(QTableWidget* grid, IItems* list,
                                       const std::function<void()>& refill) {
    TraceScope trace("Tfrm_KJCGZHEditor.DeleteSelected");
    if (!DeleteSelectedRow(grid, list))
        return;
    if (list->GetCount() == 0) {
        if (grid == vstPerson_)
            AddPerson();
        else
            AddAchievement();
        return;
    }
    refill();
}

void Tfrm_KJCGZHEditor::EndEdits() {
    kjcg::EndEdits({vstPerson_, vstAchievements_});
}

int Tfrm_KJCGZHEditor::DoSave(bool interactive) {
    TraceScope trace("Tfrm_KJCGZHEditor.DoSave");
    try {
        info_->SetLXDZ(edtLXDZ_->text().trimmed().toStdString());
        info_->SetLXR(edtLXR_->text().trimmed().toStdString());
        info_->SetLXDH(edtLXDH_->text().trimmed().toStdString());
        EndEdits();
        return SaveEdited(manager_, info_.get(), snapshot_.get(), interactive,
                          [this] { return OnlyBlankRows(info_.get()); });
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KJCGZHEditor.DoSave]") + e.what());
        return -1;
    }
}

void Tfrm_KJCGZHEditor::btnExportClick() {
    TraceScope trace("Tfrm_KJCGZHEditor.btnExportClick");
    if (!ReadOnly() && DoSave(true) != 0)
        return;
    ExportForm(manager_, info_.get(), "科技成果转化暂不征收个人所得税备案表.xlsx", "xlsx");
}

}  // namespace

bool ShowKJCGZHEditor(IKWO_YHBA_KJCGBASBInfo* info) {
    return kjcg::ShowEditor<Tfrm_KJCGZHEditor>(info, info ? GetKWO_YHBA_KJCGBAManager() : nullptr);
}

}  // namespace kwo::ui
