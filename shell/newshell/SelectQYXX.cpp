#include "shell/newshell/SelectQYXX.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/module/Trace.h"
#include "shell/common/ShellServices.h"

namespace kwo::shell {

namespace {

constexpr const char* kNationalAuthority = "国家税务总局";

}  // namespace

std::string LocalOfficeName(const std::string& name) {
    const std::string prefix = kNationalAuthority;
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

TfrmSelectQYXX::TfrmSelectQYXX(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TfrmSelectQYXX"));
    SetTitle(QStringLiteral("选择企业"));
    SetClientSize(900, 360);
    auto* v = new QVBoxLayout(Body());
    v->addWidget(new QLabel(QStringLiteral("该税号对应多家企业，请选择："), Body()));
    vstQYXX = NewPickTable({"", "企业名称", "登记日期", "主管税务机关", "主管科所、分局", "课征主体登记类型",
                            "纳税人状态", "法人代表姓名", "生产经营地址", "联系电话"},
                           {30, 135, 100, 130, 130, 120, 100, 120, 120, 100}, Body());
    v->addWidget(vstQYXX, 1);
    choice_ = new QButtonGroup(this);
    btnSave = new QPushButton(QStringLiteral("确定"), this);
    btnSave->setFixedSize(80, 30);
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &TfrmSelectQYXX::Save);
    vstQYXX->setMouseTracking(true);
    vstQYXX->viewport()->installEventFilter(this);
    vstQYXX->horizontalHeader()->installEventFilter(this);
    connect(vstQYXX, &QTableWidget::cellEntered, this, &TfrmSelectQYXX::HoverCell);
    // A click on a row chooses its record, as its radio button does.
    connect(vstQYXX, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (QAbstractButton* radio = choice_->button(row))
            radio->setChecked(true);
    });
}

void TfrmSelectQYXX::HoverCell(int row, int column) {
    const QTableWidgetItem* item = vstQYXX->item(row, column);
    const bool shown = column == 1 || column == 3 || column == 7 || column == 8 || column == 9;
    if (!item || !shown || item->text().isEmpty()) {
        balloon_.Close();
        return;
    }
    const QRect cell = vstQYXX->visualItemRect(item);
    const QPoint at = vstQYXX->viewport()->mapToGlobal(cell.topLeft()) + QPoint(8 + 35, 20 + 18);
    balloon_.PopupTip(item->text().toStdString(), at.x(), at.y());
}

bool TfrmSelectQYXX::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave ||
        (watched == vstQYXX->horizontalHeader() && event->type() == QEvent::Enter))
        balloon_.Close();
    return Tfrm_CustomDlgNew::eventFilter(watched, event);
}

void TfrmSelectQYXX::hideEvent(QHideEvent* event) {
    balloon_.Close();
    Tfrm_CustomDlgNew::hideEvent(event);
}

Ref<IKjywrInfo> TfrmSelectQYXX::Pick(IKjywrInfos* records) {
    TraceScope trace("TfrmSelectQYXX.Pick");
    try {
        result_ = nullptr;
        records_.clear();
        for (QAbstractButton* b : choice_->buttons())
            choice_->removeButton(b);
        vstQYXX->clearContents();
        const int count = records ? records->GetCount() : 0;
        vstQYXX->setRowCount(count);
        for (int r = 0; r < count; ++r) {
            Ref<IKjywrInfo> record = records->GetItem(r);
            records_.push_back(record);
            const DateTime registered = record->GetDJRQ();
            const std::string texts[] = {
                "",
                record->GetKJYWRMC(),
                registered.IsZero() || registered.IsEmptyDate() ? "" : registered.DateText(),
                LocalOfficeName(record->GetZGSWJGMC()),
                LocalOfficeName(record->GetZGSWSKFJ_MC()),
                record->GetKZZTDJLX_MC(),
                record->GetNSRZTMC(),
                record->GetFRDB(),
                record->GetLXDZ(),
                record->GetLXDH()};
            for (int c = 1; c < 10; ++c) {
                auto* item = new QTableWidgetItem(QString::fromStdString(texts[c]));
                item->setTextAlignment(Qt::AlignCenter);
                vstQYXX->setItem(r, c, item);
            }
            auto* radio = new QRadioButton(vstQYXX);
            choice_->addButton(radio, r);
            vstQYXX->setCellWidget(r, 0, radio);
        }
        exec();
        return result_;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return nullptr;
    }
}

void TfrmSelectQYXX::Save() {
    const int row = choice_->checkedId();
    if (row < 0 || row >= static_cast<int>(records_.size())) {
        ShowShellInfo("请选择一家企业！");
        return;
    }
    Ref<IKjywrInfo> record = records_[static_cast<size_t>(row)];
    Ref<IUIService> ui = ShellUIService();
    if (!ui || !ui->ShowConfirm("您选择的单位为【" + record->GetKJYWRMC() + "】，主管税务机关为【" +
                                record->GetZGSWJGMC() + "】，是否继续？"))
        return;
    result_ = record;
    accept();
}

}  // namespace kwo::shell
