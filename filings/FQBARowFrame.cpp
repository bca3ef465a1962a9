#include "filings/FQBARowFrame.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "filings/FilingWidgets.h"
#include "filings/filingservice/FQBARecords.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/Trace.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

using K = FQBARowField::Kind;

QString U(const char* text) {
    return QString::fromUtf8(text);
}

const FQBARowKind kGPQQ{1,
                        "frame_GPQQEdit",
                        150,
                        {{"YJZQZL", "有价证券种类：", K::Text, 12, nullptr, true, nullptr},
                         {"YJZQMC", "有价证券名称：", K::Text, 12, nullptr, true, nullptr},
                         {"YJZQDM", "有价证券代码：", K::Text, 12, nullptr, true, nullptr},
                         {"XQRGSJ", "行权/认购时间：", K::Date, 10, nullptr, false, nullptr},
                         {"XQRGJG", "行权/认购价格：", K::Amount, 11, nullptr, false, nullptr},
                         {"XQRGSL", "行权/认购数量：", K::Count, 11, nullptr, false, nullptr},
                         {"SCJG", "市场价格：", K::Amount, 11, nullptr, false, nullptr},
                         {"YNSSDE", ui::kTaxableIncomeCaption, K::Amount, 11,
                          "应纳税所得额=（市场价格-行权/认购价格）*行权/认购数量，可修改。", false, nullptr},
                         {"FQYS", "分期月数：", K::Months, 0, nullptr, false, nullptr}},
                        nullptr,
                        false,
                        "XQRGSJ"};

const FQBARowKind kGQJL{
    2,
    "frame_GQJLEdit",
    379,
    {{"GQJLSJ", "股权奖励时间：", K::Date, 10, nullptr, false, nullptr},
     {"CGFS", "获得股份数：", K::Count, 11, nullptr, false, nullptr},
     {"CGBL", "持股比例（0%-100%）：", K::Amount, 11, nullptr, false, "%"},
     {"JSJG", "计税价格：", K::Amount, 11, "计税价格=每股价格×获得股份数，或根据持股比例换算。", false,
      nullptr},
     {"YNSSDE", "应缴个人所得税：", K::Amount, 11,
      "应缴个人所得税按分期缴纳的月份数和税率表计算，由扣缴义务人填写。", false, nullptr}},
    "MGJG",
    true,
    "GQJLSJ"};

const FQBARowKind kZZGB{
    3,
    "frame_ZZGBEdit",
    375,
    {{"CGFS", "持有股份数：", K::Count, 11, nullptr, false, nullptr},
     {"CGBL", "持股比例(0%-100%)：", K::Amount, 11, nullptr, false, "%"},
     {"JSJG", "计税价格：", K::Amount, 11,
      "计税价格=（未分配利润转增金额+盈余公积转增金额+资本公积转增金额）*持股比例*100%。", false, nullptr},
     {"YNSSDE", "应缴个人所得税：", K::Amount, 11, "应缴个人所得税=计税价格*20%。", false, nullptr}},
    "ZZJE",
    true,
    nullptr};

std::string PropText(IBusinessObject* row, const std::string& prop) {
    return row->PropExists(prop) ? row->GetPropTextByName(prop) : std::string();
}

}  // namespace

const FQBARowKind* FQBARowKindOf(int kind) {
    return FilingKindOf(kind, kGPQQ, kGQJL, kZZGB);
}

Tframe_FQBASBMXBase::Tframe_FQBASBMXBase(const FQBARowKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    FilingFace(this, kind.frameName);
    const auto [outer, grid] = FilingSection(this, QMargins(16, 6, 16, 6), QStringLiteral("分期缴税信息"),
                                             QStringLiteral("font-weight: bold; font-size: 14px;"));
    // Room for the longest label, and the fields share the rest.
    for (int c : {0, 3})
        grid->setColumnMinimumWidth(c, 130);
    for (int c : {1, 4})
        grid->setColumnStretch(c, 1);
    int at = 0;
    for (const FQBARowField& f : kind.fields) {
        auto* label = new QLabel(U(f.label), this);
        if (f.hint)
            label->setToolTip(U(f.hint));
        QWidget* control = nullptr;
        if (f.kind == K::Months) {
            months_ = new TKWOComboBox(this);
            months_->setObjectName(QStringLiteral("cbb") + U(f.prop));
            for (int n = 1; n <= 6; ++n)
                months_->addItem(QString::number(n));
            control = months_;
        } else {
            TKWOEdit* e = f.kind == K::Date ? new TWendrixDateEdit(this) : new TKWOEdit(this);
            e->setObjectName(QStringLiteral("edt") + U(f.prop));
            e->setMaxLength(f.kind == K::Date ? 32 : f.maxLength);
            if (f.kind == K::Date)
                e->setPlaceholderText(QString::fromUtf8(ui::kDateHint));
            if (f.kind == K::Amount || f.kind == K::Count) {
                e->SetInputStyle(TInputStyle::ISNumber);
                e->SetDecimalLength(f.kind == K::Amount ? 2 : 0);
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                connect(e, &QLineEdit::textChanged, this,
                        [this, prop = std::string(f.prop)] { Derive(prop); });
            }
            if (f.hint)
                e->setToolTip(U(f.hint));
            if (f.securities)
                e->installEventFilter(this);
            control = e;
        }
        control->setMinimumHeight(28);
        controls_.push_back(control);
        grid->addWidget(label, at / 2, (at % 2) * 3, Qt::AlignRight);
        grid->addWidget(control, at / 2, (at % 2) * 3 + 1);
        if (f.suffix)
            grid->addWidget(new QLabel(U(f.suffix), this), at / 2, (at % 2) * 3 + 2);
        ++at;
    }
    if (kind.plan) {
        auto* planHeading = new QLabel(QStringLiteral("分期缴税计划"), this);
        planHeading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
        outer->addWidget(planHeading);
        plan_ = new QTableWidget(0, 3, this);
        plan_->setObjectName(QStringLiteral("VSTData"));
        plan_->setHorizontalHeaderLabels(
            {QStringLiteral("分期"), QStringLiteral("计划缴税时间"), QStringLiteral("计划缴税金额")});
        plan_->verticalHeader()->hide();
        plan_->verticalHeader()->setDefaultSectionSize(30);
        plan_->horizontalHeader()->setFixedHeight(36);
        plan_->setColumnWidth(0, 120);
        plan_->setColumnWidth(1, 260);
        plan_->horizontalHeader()->setStretchLastSection(true);
        plan_->setFixedSize(681, 218);
        plan_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
        plan_->setStyleSheet(QStringLiteral(
            "QHeaderView::section { background: #F4F6F9; border: none; border-bottom: 1px solid "
            "#ECEDF1; border-right: 1px solid #ECEDF1; }"));
        connect(plan_, &QTableWidget::itemChanged, this,
                [this](QTableWidgetItem* item) { PlanEdited(item); });
        // A click on a year's date or amount starts editing it.
        connect(plan_, &QTableWidget::cellClicked, this, [this](int r, int c) {
            if (QTableWidgetItem* item = plan_->item(r, c); item && (item->flags() & Qt::ItemIsEditable))
                plan_->editItem(item);
        });
        outer->addWidget(plan_, 0, Qt::AlignHCenter);
    }
    outer->addStretch();
    setFixedHeight(kind.height + 40);
}

Tframe_FQBASBMXBase::~Tframe_FQBASBMXBase() = default;

TKWOEdit* Tframe_FQBASBMXBase::Edit(const char* prop) const {
    return findChild<TKWOEdit*>(QStringLiteral("edt") + U(prop));
}

void Tframe_FQBASBMXBase::SetItem(IKWO_YHBA_FQBAItem* row, const std::string& params, bool show) {
    row_ = row;
    if (show) {
        param_ = Amount();
        if (kind_.param) {
            const std::string value = GetBaseFuncs()->GetParamValue(params, kind_.param);
            param_ = Amount::Parse(value).value_or(Amount());
        }
        if (row_)
            ShowRow();
    }
    ShowItem();
}

void Tframe_FQBASBMXBase::ShowRow() {
    deriving_ = true;
    for (size_t i = 0; i < kind_.fields.size(); ++i) {
        const FQBARowField& f = kind_.fields[i];
        const int index = row_->IndexOfProp(f.prop);
        if (index < 0)
            continue;
        const PropValue v = row_->GetPropValue(index);
        if (f.kind == K::Months) {
            const int64_t months = std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0;
            // A row without months shows no choice, so that showing it changes nothing.
            months_->setCurrentIndex(months >= 1 && months <= 6 ? static_cast<int>(months) - 1 : -1);
        } else if (f.kind == K::Date) {
            auto* date = static_cast<TWendrixDateEdit*>(controls_[i]);
            const DateTime* d = std::get_if<DateTime>(&v);
            if (d && !d->IsEmptyDate())
                date->SetDate(QDate(d->Year(), d->Month(), d->Day()));
            else
                date->SetDate(std::nullopt);
        } else if (const Amount* a = std::get_if<Amount>(&v)) {
            static_cast<TKWOEdit*>(controls_[i])->setText(QString::fromStdString(a->Format(2)));
        } else {
            static_cast<TKWOEdit*>(controls_[i])->setText(QString::fromStdString(row_->GetPropText(index)));
        }
    }
    deriving_ = false;
    if (kind_.plan) {
        planLines_.Read(row_.get());
        ShowPlan();
    }
}

void Tframe_FQBASBMXBase::ShowPlan() {
    showingPlan_ = true;
    const auto& lines = planLines_.Lines();
    plan_->setRowCount(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const FQBAPlanLine& line = lines[i];
        const int r = static_cast<int>(i);
        auto* year = new QTableWidgetItem(QString::fromStdString(FQBAPlan::YearText(line)));
        year->setTextAlignment(Qt::AlignCenter);
        year->setFlags(Qt::ItemIsEnabled);
        auto* date = new QTableWidgetItem(
            line.total || line.date.IsEmptyDate() ? QString() : QString::fromStdString(line.date.DateText()));
        auto* amount = new QTableWidgetItem(QString::fromStdString(line.amount.Format(2)));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const Qt::ItemFlags editable = line.total || !plan_->isEnabled()
                                           ? Qt::ItemIsEnabled
                                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
        date->setFlags(editable);
        amount->setFlags(editable);
        plan_->setItem(r, 0, year);
        plan_->setItem(r, 1, date);
        plan_->setItem(r, 2, amount);
    }
    showingPlan_ = false;
}

void Tframe_FQBASBMXBase::PlanEdited(QTableWidgetItem* item) {
    if (showingPlan_ || !item)
        return;
    const size_t index = static_cast<size_t>(item->row());
    const QString text = item->text().trimmed();
    if (item->column() == 1) {
        if (!planLines_.SetDate(index, text.toStdString()))
            GetUIService()->ShowInfo(text.toStdString() + "不是有效的时间。");
    } else if (item->column() == 2) {
        planLines_.SetAmount(index, Amount::Parse(text.toStdString()).value_or(Amount()));
    }
    // The edited line shows what it now holds, and the total follows the year lines.
    ShowPlan();
}

std::string Tframe_FQBASBMXBase::ReadText(const QWidget* control) {
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text().trimmed().toStdString();
    return {};
}

Amount Tframe_FQBASBMXBase::ReadAmount(const char* prop) const {
    const TKWOEdit* e = Edit(prop);
    return e ? Amount::Parse(e->text().trimmed().toStdString()).value_or(Amount()) : Amount();
}

void Tframe_FQBASBMXBase::Derive(const std::string& changed) {
    if (deriving_)
        return;
    deriving_ = true;
    auto show = [this](const char* prop, Amount value) {
        if (TKWOEdit* e = Edit(prop))
            e->setText(QString::fromStdString(value.Format(2)));
    };
    const auto count = [this](const char* prop) {
        const TKWOEdit* e = Edit(prop);
        return e ? e->text().trimmed().toLongLong() : 0LL;
    };
    switch (kind_.kind) {
        case 1:
            if (changed == "XQRGJG" || changed == "SCJG" || changed == "XQRGSL") {
                if (auto income =
                        GPQQTaxableIncome(ReadAmount("XQRGJG"), ReadAmount("SCJG"), count("XQRGSL")))
                    show("YNSSDE", *income);
            }
            break;
        case 2:
            if (changed == "CGFS")
                show("JSJG", GQJLTaxablePrice(count("CGFS"), param_));
            break;
        case 3:
            if (changed == "CGBL") {
                const Amount price = ZZGBTaxablePrice(ReadAmount("CGBL"), param_);
                show("JSJG", price);
                show("YNSSDE", ZZGBTax(price, ZZGBRatePercent()));
            } else if (changed == "JSJG") {
                const QString text = Edit("JSJG")->text().trimmed();
                // A price still being typed ("1200.") leaves the tax as it is until the next digit.
                if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
                    show("YNSSDE", ZZGBTax(ReadAmount("JSJG"), ZZGBRatePercent()));
            }
            break;
        default:
            break;
    }
    deriving_ = false;
}

void Tframe_FQBASBMXBase::ShowItem() {
    snapshot_.clear();
    checkPassed_ = false;
    if (!row_)
        return;
    for (QWidget* w : findChildren<QWidget*>()) {
        const std::string prop = w->objectName().mid(3).toStdString();
        if (w->objectName().size() > 3 && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
            row_->PropExists(prop))
            snapshot_.emplace_back(prop, row_->GetPropTextByName(prop));
    }
    if (kind_.plan)
        for (int n = 1; n <= 5; ++n)
            for (const char* stem : {"JXJNSJ_", "JXJNSE_"}) {
                const std::string prop = stem + std::to_string(n);
                snapshot_.emplace_back(prop, PropText(row_.get(), prop));
            }
    std::string message, field;
    checkPassed_ = row_->CheckData(message, field);
}

bool Tframe_FQBASBMXBase::IsModified() const {
    if (!row_)
        return false;
    for (const auto& [prop, text] : snapshot_)
        if (PropText(row_.get(), prop) != text)
            return true;
    return false;
}

void Tframe_FQBASBMXBase::RevertItem() {
    if (!row_)
        return;
    for (const auto& [prop, text] : snapshot_)
        if (row_->PropExists(prop))
            row_->SetPropTextByName(prop, text);
}

void Tframe_FQBASBMXBase::SaveToItem() {
    if (!row_)
        return;
    EndEditing();
    for (size_t i = 0; i < kind_.fields.size(); ++i) {
        const FQBARowField& f = kind_.fields[i];
        if (!row_->PropExists(f.prop))
            continue;
        std::string text;
        switch (f.kind) {
            case K::Months:
                text = std::to_string(months_->currentIndex() < 0 ? 0 : months_->currentIndex() + 1);
                break;
            case K::Date: {
                const std::optional<QDate> d = static_cast<TWendrixDateEdit*>(controls_[i])->Date();
                text = d ? d->toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string();
                break;
            }
            case K::Amount:
                text = Amount::Parse(ReadText(controls_[i])).value_or(Amount()).Format(4);
                break;
            case K::Count: {
                bool ok = false;
                const qlonglong n = QString::fromStdString(ReadText(controls_[i])).toLongLong(&ok);
                text = std::to_string(ok ? n : 0);
                break;
            }
            case K::Text:
                text = ReadText(controls_[i]);
                break;
        }
        std::string reason;
        if (!row_->SetPropTextByName(f.prop, text, &reason))
            TraceError("[Tframe_FQBASBMXBase.SaveToItem]" + reason);
    }
    if (kind_.plan)
        planLines_.Write(row_.get());
}

bool Tframe_FQBASBMXBase::CheckInput(std::string& message) const {
    message.clear();
    if (!kind_.dateProp)
        return true;
    const TKWOEdit* e = Edit(kind_.dateProp);
    const QString text = e ? e->text().trimmed() : QString();
    if (ReadDateText(text))
        return true;
    if (text.isEmpty()) {
        // An empty field is named by its label: "不是有效的时间。" alone would not say which.
        for (const FQBARowField& f : kind_.fields)
            if (std::string(f.prop) == kind_.dateProp)
                message =
                    QString::fromUtf8(f.label).remove(QStringLiteral("：")).toStdString() + "不能为空。";
        return false;
    }
    message = text.toStdString() + "不是有效的时间。";
    return false;
}

void Tframe_FQBASBMXBase::EndEditing() {
    QWidget* focus = QApplication::focusWidget();
    if (plan_ && focus && focus != plan_->viewport() && plan_->viewport()->isAncestorOf(focus)) {
        // Taking the focus from the open cell editor commits its text into the cell.
        plan_->setFocus();
    }
}

QWidget* Tframe_FQBASBMXBase::FindControl(const std::string& text) const {
    const QString wanted = QString::fromStdString(text);
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().contains(wanted) && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
            return w;
    return nullptr;
}

void Tframe_FQBASBMXBase::SetReadOnlyView() {
    for (TKWOEdit* e : findChildren<TKWOEdit*>()) {
        e->setReadOnly(true);
        // Date fields too: their calendar would still let a read-only filing be changed.
        if (qobject_cast<TWendrixDateEdit*>(e))
            e->setEnabled(false);
    }
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setEnabled(false);
    if (plan_) {
        plan_->setEnabled(false);
        ShowPlan();
    }
}

bool Tframe_FQBASBMXBase::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(e)->text();
        if (text.size() == 1 && QStringLiteral("\"&'<>").contains(text[0]))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kwo::ui
