#include "filings/KJCGDeclare.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "filings/FilingAccess.h"
#include "filings/FilingSearch.h"
#include "filings/FilingWidgets.h"
#include "filings/KJCGZHEditor.h"
#include "filings/KJCGZHXJJLEditor.h"
#include "filings/filingservice/FilingTexts.h"
#include "filings/filingservice/KJCGManagers.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/AutoFeedback.h"

namespace kwo::ui {

namespace {

constexpr int kRecordRole = Qt::UserRole + 1;

// The bureau examines the filings it took before it gives its verdicts.
const TAutoFeedbackLook kFilingWait{
    QStringLiteral("自动获取反馈"),
    QStringLiteral("[7001]你发送的申报表税局已接收成功，正在为你获取申报结果。"),
    QStringLiteral("请稍后（%1%）"),
    {620, 238},
    {367, 19}};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A family's manager behind the screen's face: the two managers differ only in their record types.
template <class Manager, class Infos, class Info>
class TKJCGFilingsOf : public KJCGFilings {
  public:
    explicit TKJCGFilingsOf(Manager* manager) : manager_(manager) {}
    Ref<IErrorInfo> Error() override { return manager_->GetErrorInfo(); }
    Ref<IItems> NewList() override { return Query<IItems>(manager_->NewSBInfos()); }
    int Load(Ref<IItems>& into, IProgressView* progress) override {
        Ref<Infos> list = Query<Infos>(into);
        const int result = manager_->LoadSBInfos(list, progress);
        into = Query<IItems>(list);
        return result;
    }
    int Delete(IKWO_YHBA_KJCGSBInfo* info) override {
        const std::string params = GetBaseFuncs()->SetParamValue({}, "SAVETYPE", "DELETE");
        return manager_->SaveSBInfo(Query<Info>(info).get(), params);
    }
    int Declare(IItems* list, IProgressView* progress) override {
        return manager_->Declare(Query<Infos>(list).get(), progress);
    }
    int FeedBack(IItems* list, IProgressView* progress) override {
        return manager_->FeedBack(Query<Infos>(list).get(), progress);
    }
    std::string StatusName(int sbzt) override { return manager_->GetSBZTMC(sbzt); }
    Ref<IKWO_YHBA_KJCGSBInfo> NewRecord() override {
        return Query<IKWO_YHBA_KJCGSBInfo>(manager_->NewSBInfo());
    }

  private:
    Manager* manager_;
};

template <class Manager, class Infos, class Info>
std::unique_ptr<KJCGFilings> FilingsOf(Manager* manager) {
    if (!manager)
        return nullptr;
    return std::make_unique<TKJCGFilingsOf<Manager, Infos, Info>>(manager);
}

QString Number(IKWO_YHBA_KJCGSBInfo*, KJCGFilings&) {
    return {};
}

QString Status(IKWO_YHBA_KJCGSBInfo* info, KJCGFilings& filings) {
    return Q(filings.StatusName(info->GetSBZT()));
}

QString Persons(IKWO_YHBA_KJCGSBInfo* info, KJCGFilings&) {
    return QString::number(info->GetBARS());
}

QString FilingNumber(IKWO_YHBA_KJCGSBInfo* info, KJCGFilings&) {
    return Q(info->GetBABH());
}

QString RecordNumber(IKWO_YHBA_KJCGSBInfo* info, KJCGFilings&) {
    return Q(info->GetSBJLH());
}

QString Prop(IKWO_YHBA_KJCGSBInfo* info, const char* name) {
    return Q(info->GetPropTextByName(name));
}

// The columns both lists open and close with: the tick, the row number and the record number first, the
// filing number last.
const KJCGColumn kTickColumn{"", "", 0, 30, Number}, kNumberColumn{"序号", "", 1, 60, Number},
    kRecordColumn{"申报记录号", "SBJLH", 0, 200, RecordNumber},
    kFilingColumn{"备案编号", "BABH", 0, 200, FilingNumber};

const KJCGScreenKind kEquity{
    "科技成果转化备案表",
    "科技成果转化备案",
    "Tfrm_KJCGZHBADeclare",
    {kTickColumn,
     kNumberColumn,
     kRecordColumn,
     {"备案人数", "BARS", 1, 150, Persons},
     {"备案时间", "BASJ", 8, 250,
      [](IKWO_YHBA_KJCGSBInfo* info, KJCGFilings&) {
          Ref<IKWO_YHBA_KJCGBASBInfo> e = Query<IKWO_YHBA_KJCGBASBInfo>(info);
          return e && !e->GetBASJ().IsEmptyDate() ? Prop(info, "BASJ") : QString();
      }},
     {"申报状态", "SBZT", 0, 200, Status},
     kFilingColumn},
    "SBJLH",
    false,
    [] {
        return FilingsOf<IKWO_YHBA_KJCGBAManager, IKWO_YHBA_KJCGBASBInfos, IKWO_YHBA_KJCGBASBInfo>(
            GetKWO_YHBA_KJCGBAManager());
    },
    [](IKWO_YHBA_KJCGSBInfo* info) { return ShowKJCGZHEditor(Query<IKWO_YHBA_KJCGBASBInfo>(info).get()); }};

const KJCGScreenKind kCash{
    kAchievementRewardFilingName,
    kAchievementRewardFilingName,
    "Tfrm_KJCGZHXJJLBADeclare",
    {kTickColumn,
     kNumberColumn,
     kRecordColumn,
     {kAchievementNameCaption, "KJCGMC", 0, 200,
      [](IKWO_YHBA_KJCGSBInfo* i, KJCGFilings&) { return Prop(i, "KJCGMC"); }},
     {"备案人数", "BARS", 1, 100, Persons},
     {kCashRewardTotalCaption, "XJJLZE", 2, 100,
      [](IKWO_YHBA_KJCGSBInfo* info, KJCGFilings&) {
          Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> c = Query<IKWO_YHBA_KJCGZHXJJLBASBInfo>(info);
          return c ? QString::number(c->GetXJJLZE().ToDouble(), 'f', 2) : QString();
      }},
     // Wide enough for the whole time.
     {"备案时间", "BASJ", 8, 150, [](IKWO_YHBA_KJCGSBInfo* i, KJCGFilings&) { return Prop(i, "BASJ"); }},
     {"申报状态", "SBZT", 0, 100, Status},
     kFilingColumn},
    "SBJLH",
    true,
    [] {
        return FilingsOf<IKWO_YHBA_KJCGZHXJJLBAManager, IKWO_YHBA_KJCGZHXJJLBASBInfos,
                         IKWO_YHBA_KJCGZHXJJLBASBInfo>(GetKWO_YHBA_KJCGZHXJJLBAManager());
    },
    [](IKWO_YHBA_KJCGSBInfo* info) {
        return ShowKJCGZHXJJLEditor(Query<IKWO_YHBA_KJCGZHXJJLBASBInfo>(info).get());
    }};

// A grid row that sorts its number columns as numbers and the others as texts without regard to case.
class KJCGRow : public QTreeWidgetItem {
  public:
    KJCGRow(QTreeWidget* grid, const KJCGScreenKind& kind) : QTreeWidgetItem(grid), kind_(kind) {}
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column <= 0 || column >= static_cast<int>(kind_.columns.size()))
            return false;
        const int type = kind_.columns[static_cast<size_t>(column)].type;
        if (type == 1 || type == 2)
            return GetBaseFuncs()->CompareNumText(text(column).toStdString(),
                                                  other.text(column).toStdString()) < 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }

  private:
    const KJCGScreenKind& kind_;
};

}  // namespace

Tfrm_KJCGDeclare::Tfrm_KJCGDeclare(const KJCGScreenKind& kind, QWidget* parent)
    : TFilingListScreen(parent, "frm_KJCGDeclare", QString::fromUtf8(kind.title), 1019, 531), kind_(kind) {
    filings_ = kind.filings();
    if (!filings_)
        throw std::runtime_error(std::string("[") + kind.traceName + "]创建备案管理接口失败！");
    records_ = filings_->NewList();

    QWidget* pnlMain = nullptr;
    QVBoxLayout* main = FilingMainPanel(this, 12, pnlMain);

    lblSDYF_ = FilingHeading(pnlMain, main, "Label1", QString::fromUtf8(kind.label));

    QHBoxLayout* bar = FilingButtonBar(pnlMain, main);
    QWidget* pnlOperater = bar->parentWidget();
    btnAdd_ = FilingButton(pnlOperater, bar, "btnAdd", "添加", 60);
    btnModify_ = FilingButton(pnlOperater, bar, "btnModify", "修改", 60);
    btnDel_ = FilingButton(pnlOperater, bar, "btnDel", "删除", 60);
    std::tie(btnFSSB_, btnHQFK_) = FilingTools(pnlOperater, bar, FilingTool::Send, FilingTool::Fetch);
    bar->addStretch();
    // The search is folded and its button hidden: these screens list every filing of the agent.
    TKWOSpeedButton* btnFind = FilingToolButton(pnlOperater, bar, FilingTool::Find);
    btnFind->hide();
    auto* search = new TFilingSearchPanel(pnlMain, false);
    main->addWidget(search);
    connect(btnFind, &TKWOSpeedButton::OnClick, this, [search, btnFind] { search->Toggle(btnFind); });
    buttons_ = {btnAdd_, btnModify_, btnDel_, btnFSSB_, btnHQFK_};

    QStringList captions;
    std::vector<int> widths;
    for (const KJCGColumn& c : kind.columns) {
        captions << QString::fromUtf8(c.caption);
        widths.push_back(c.width);
    }
    grid_ = FilingGrid(pnlMain, captions, widths);
    grid_->header()->setStretchLastSection(true);
    grid_->header()->setSortIndicatorShown(true);
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder);
    main->addWidget(grid_, 1);

    // A row's box and its selection are one: either follows the other.
    connect(grid_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (syncing_)
            return;
        syncing_ = true;
        for (int i = 0; i < grid_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = grid_->topLevelItem(i);
            item->setCheckState(0, item->isSelected() ? Qt::Checked : Qt::Unchecked);
        }
        syncing_ = false;
    });
    connect(grid_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (syncing_ || column != 0)
            return;
        syncing_ = true;
        item->setSelected(item->checkState(0) == Qt::Checked);
        syncing_ = false;
    });
    // The numbers count the rows as they stand, whatever the order.
    connect(grid_->header(), &QHeaderView::sortIndicatorChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { RepaintRows(); }, Qt::QueuedConnection);
    });
    connect(btnAdd_, &TKWOSpeedButton::OnClick, this, [this] { AddData(); });
    connect(btnModify_, &TKWOSpeedButton::OnClick, this, [this] { ModifyData(); });
    connect(grid_, &QTreeWidget::itemDoubleClicked, this, [this] { EditFocusedRecord(); });
    connect(btnDel_, &TKWOSpeedButton::OnClick, this, [this] { DeleteData(); });
    connect(btnFSSB_, &TKWOSpeedButton::OnClick, this, [this] { SendData(); });
    connect(btnHQFK_, &TKWOSpeedButton::OnClick, this, [this] { FetchFeedback(); });
}

Tfrm_KJCGDeclare::~Tfrm_KJCGDeclare() = default;

bool Tfrm_KJCGDeclare::event(QEvent* e) {
    if (e->type() == kAutoFeedBackEvent) {
        OnAutoFeedBack();
        return true;
    }
    return TFilingListScreen::event(e);
}

void Tfrm_KJCGDeclare::showEvent(QShowEvent* e) {
    TFilingListScreen::showEvent(e);
    if (e->spontaneous())
        return;
    FilingCloseOnlineHelps();
    lblSDYF_->setText(FilingMonthText(GetSystemBusinessInfo()->GetSDYF()));
    LoadRecords();
    if (kind_.feedbackOnShow)
        // Queued, so that the screen is up before the wait begins.
        QApplication::postEvent(this, new QEvent(kAutoFeedBackEvent));
}

void Tfrm_KJCGDeclare::LoadRecords() {
    if (filings_->Load(records_, GetUIService()->GetProgressView().get()) != 0)
        GetUIService()->ShowInfo(filings_->Error()->GetErrorMsg());
    if (!records_)
        records_ = filings_->NewList();
    RefreshData();
}

void Tfrm_KJCGDeclare::RefreshData() {
    TraceScope trace(std::string(kind_.traceName) + ".RefreshData");
    syncing_ = true;
    grid_->setSortingEnabled(false);
    grid_->clear();
    for (int i = 0; i < records_->GetCount(); ++i) {
        auto* item = new KJCGRow(grid_, kind_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kRecordRole, i);
    }
    syncing_ = false;
    RepaintRows();
    grid_->setSortingEnabled(true);
    InitOperations();
}

void Tfrm_KJCGDeclare::RepaintRows() {
    for (int r = 0; r < grid_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = grid_->topLevelItem(r);
        item->setText(1, QString::number(r + 1));
        Ref<IKWO_YHBA_KJCGSBInfo> info = RecordAt(r);
        if (!info)
            continue;
        for (size_t c = 2; c < kind_.columns.size(); ++c) {
            item->setText(static_cast<int>(c), kind_.columns[c].text(info.get(), *filings_));
            if (kind_.columns[c].type == 1 || kind_.columns[c].type == 2)
                item->setTextAlignment(static_cast<int>(c), Qt::AlignRight | Qt::AlignVCenter);
        }
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Tfrm_KJCGDeclare::InitOperations() {
    const bool any = records_ && records_->GetCount() > 0;
    for (TKWOSpeedButton* b : {btnDel_, btnFSSB_, btnHQFK_})
        b->setEnabled(any);
    btnAdd_->setEnabled(static_cast<bool>(kind_.edit));
    btnModify_->setEnabled(any && kind_.edit);
}

void Tfrm_KJCGDeclare::AddData() {
    if (!kind_.edit)
        return;
    Ref<IKWO_YHBA_KJCGSBInfo> info = filings_->NewRecord();
    if (!info) {
        GetUIService()->ShowInfo(filings_->Error()->GetErrorMsg());
        return;
    }
    if (kind_.edit(info.get())) {
        records_->Add(info.get());
        RefreshData();
    }
}

void Tfrm_KJCGDeclare::ModifyData() {
    Ref<IItems> selected = GetSelectedItems();
    if (selected->GetCount() == 0) {
        GetUIService()->ShowInfo("请选择需修改数据。");
        return;
    }
    Ref<IKWO_YHBA_KJCGSBInfo> info = Query<IKWO_YHBA_KJCGSBInfo>(selected->GetItem(0));
    if (!KJCGOpen(info->GetSBZT()))
        GetUIService()->ShowInfo("当前记录已申报，只支持查看数据，无法修改，请注意。");
    if (!kind_.edit(info.get()))
        LoadRecords();
    else
        RepaintRows();
}

void Tfrm_KJCGDeclare::EditFocusedRecord() {
    if (!kind_.edit)
        return;
    QTreeWidgetItem* item = grid_->currentItem();
    Ref<IKWO_YHBA_KJCGSBInfo> info = item ? RecordAt(grid_->indexOfTopLevelItem(item)) : nullptr;
    if (!info) {
        GetUIService()->ShowInfo("系统异常，申报数据丢失。");
        return;
    }
    if (!kind_.edit(info.get()))
        LoadRecords();
    else
        RepaintRows();
}

void Tfrm_KJCGDeclare::EnableSpeedButtons(bool enabled) {
    for (TKWOSpeedButton* b : findChildren<TKWOSpeedButton*>())
        b->setEnabled(enabled);
}

Ref<IKWO_YHBA_KJCGSBInfo> Tfrm_KJCGDeclare::RecordAt(int row) const {
    QTreeWidgetItem* item = grid_->topLevelItem(row);
    if (!item || !records_)
        return {};
    return Query<IKWO_YHBA_KJCGSBInfo>(records_->GetItem(item->data(0, kRecordRole).toInt()));
}

Ref<IItems> Tfrm_KJCGDeclare::GetSelectedItems() const {
    Ref<IItems> list = filings_->NewList();
    for (int r = 0; r < grid_->topLevelItemCount(); ++r)
        if (grid_->topLevelItem(r)->isSelected())
            list->Add(RecordAt(r).get());
    return list;
}

void Tfrm_KJCGDeclare::DeleteData() {
    Ref<IUIService> ui = GetUIService();
    Ref<IItems> selected = GetSelectedItems();
    if (selected->GetCount() == 0) {
        ui->ShowInfo("请选择需删除数据。");
        return;
    }
    if (!ui->ShowConfirm("确认要删除这【" + std::to_string(selected->GetCount()) + "】条记录？"))
        return;
    int done = 0, failed = 0;
    std::string lines;
    for (int i = selected->GetCount() - 1; i >= 0; --i) {
        Ref<IKWO_YHBA_KJCGSBInfo> info = Query<IKWO_YHBA_KJCGSBInfo>(selected->GetItem(i));
        const std::string number = info->GetPropTextByName(kind_.recordNumberProp);
        if (!KJCGOpen(info->GetSBZT())) {
            ++failed;
            lines += "\r\n申报记录号【" + number + "】删除失败，已申报记录不可删除。";
        } else if (filings_->Delete(info.get()) == 0) {
            ++done;
        } else {
            ++failed;
            lines += "\r\n申报记录号【" + number + "】删除失败，原因：" + filings_->Error()->GetErrorMsg();
        }
    }
    if (failed > 0) {
        const std::string line(51, '=');
        const std::string text = line + "\r\n共需删除【" + std::to_string(selected->GetCount()) +
                                 "】条记录，成功【" + std::to_string(done) + "】条，失败【" +
                                 std::to_string(failed) + "】条：\r\n" + line + lines;
        ui->GetFileHelper()->ShowText(text, "删除结果", "关闭");
    } else {
        ui->ShowInfo("删除成功。");
    }
    if (done > 0)
        LoadRecords();
}

void Tfrm_KJCGDeclare::SendData() {
    Ref<IUIService> ui = GetUIService();
    Ref<IItems> list = GetSelectedItems();
    if (list->GetCount() == 0) {
        ui->ShowInfo("请选择需申报数据。");
        return;
    }
    filings_->Declare(list.get(), ui->GetProgressView().get());
    FilingShowResult("申报结果", filings_->Error().get());
    RepaintRows();
    // The service leaves in the list only what the bureau took: the wait and the feedback are for those.
    if (list->GetCount() > 0)
        RunFeedback(list.get(), true);
}

void Tfrm_KJCGDeclare::FetchFeedback() {
    Ref<IItems> list = GetSelectedItems();
    if (list->GetCount() == 0) {
        GetUIService()->ShowInfo("请选择待反馈数据。");
        return;
    }
    filings_->FeedBack(list.get(), GetUIService()->GetProgressView().get());
    FilingShowResult("反馈结果", filings_->Error().get());
    RepaintRows();
}

void Tfrm_KJCGDeclare::RunFeedback(IItems* list, bool wait) {
    try {
        if (wait)
            ShowAutoFeedback(kFilingWait);
        EnableSpeedButtons(false);
        filings_->FeedBack(list, GetUIService()->GetProgressView().get());
        FilingShowResult("反馈结果", filings_->Error().get());
    } catch (const std::exception& e) {
        TraceError("[" + std::string(kind_.traceName) + ".OnAutoFeedBack]" + e.what());
    }
    InitOperations();
    RepaintRows();
}

void Tfrm_KJCGDeclare::OnAutoFeedBack() {
    TraceScope trace(std::string(kind_.traceName) + ".OnAutoFeedBack");
    Ref<IItems> waiting = filings_->NewList();
    for (int i = 0; records_ && i < records_->GetCount(); ++i) {
        Ref<IKWO_YHBA_KJCGSBInfo> info = Query<IKWO_YHBA_KJCGSBInfo>(records_->GetItem(i));
        if (info && info->GetSBZT() == kjcgProcessing)
            waiting->Add(info.get());
    }
    if (waiting->GetCount() > 0)
        RunFeedback(waiting.get(), true);
}

Tfrm_KJCGZHBADeclare::Tfrm_KJCGZHBADeclare(QWidget* parent) : Tfrm_KJCGDeclare(kEquity, parent) {}

Tfrm_KJCGZHXJJLBADeclare::Tfrm_KJCGZHXJJLBADeclare(QWidget* parent) : Tfrm_KJCGDeclare(kCash, parent) {}

}  // namespace kwo::ui
