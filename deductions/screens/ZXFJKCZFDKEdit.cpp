#include "deductions/screens/ZXFJKCZFDKEdit.h"

#include <algorithm>
#include <type_traits>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "deductions/screens/JZDZPropertyEditLink.h"
#include "deductions/screens/ZXFJKCEditorParts.h"
#include "deductions/screens/ZXFJKCViewEntry.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VertListControl.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

// The house fields in the order a full take walks them; the loans' fields follow per loan.
const std::vector<std::string> kHouseTags{"FWZLDZ_SHENG", "FWZLDZ_XXDZ", "FWZSLX", "FWZSBH"};
const std::vector<std::string> kLoanFields{"DKHTBH", "SCHKRQ", "DKQX", "JRJGMC", "KCYXQQ", "KCYXQZ"};

// `use` of the widget as the hinted control it is (an edit, a drop-down or the address picker);
// nothing (an empty result) for any other widget.
template <class Use>
auto AsHinted(QWidget* w, Use use) {
    using Result = std::invoke_result_t<Use, TKWOEdit&>;
    if (auto* e = qobject_cast<TKWOEdit*>(w))
        return use(*e);
    if (auto* c = qobject_cast<TKWOComboBox*>(w))
        return Result(use(*c));
    if (auto* p = qobject_cast<TVertListControl*>(w))
        return Result(use(*p));
    return Result();
}

QString ExtraTagOf(QWidget* w) {
    return AsHinted(w, [](auto& c) { return c.ExtraTag(); });
}

QString BalloonOf(QWidget* w) {
    return AsHinted(w, [](auto& c) { return c.CustomedHintText(); });
}

void SetBalloon(QWidget* w, const QString& text) {
    AsHinted(w, [&text](auto& c) { c.SetCustomedHintText(text); });
}

std::optional<QDate> QDateOf(DateTime d) {
    if (!ZXFJKCHasDate(d))
        return std::nullopt;
    return QDate(d.Year(), d.Month(), d.Day());
}

DateTime DateOf(const TWendrixDateEdit& edit) {
    const std::optional<QDate> d = edit.Date();
    if (!d || edit.text().trimmed().isEmpty())
        return DateTime::NoDate();
    return DateTime::FromParts(d->year(), d->month(), d->day()).value_or(DateTime::NoDate());
}

template <typename W>
W* Named(W* w, const QString& name, const QString& tag = {}) {
    w->setObjectName(name);
    if constexpr (requires { w->SetExtraTag(tag); })
        if (!tag.isEmpty())
            w->SetExtraTag(tag);
    return w;
}

TWendrixDateEdit* DateEdit(QWidget* parent, const QString& name, const QString& tag, bool month) {
    auto* d = Named(new TWendrixDateEdit(parent), name, tag);
    if (month)
        d->SetCalendarMode(TCalendarMode::cmMonths);
    else
        d->SetDateFmt(QStringLiteral("yyyy.m.d"));
    d->setFixedWidth(170);
    return d;
}

void Grey(TKWOEdit* e) {
    e->setEnabled(false);
    e->setStyleSheet(QStringLiteral("background: #f2f2f2;"));
}

}  // namespace

TZFDKHomeForm::TZFDKHomeForm(QWidget* body, QVBoxLayout* page, std::string year,
                             std::function<IKWO_ZXFJKC_SBZB*()> work)
    : QObject(body), year_(std::move(year)), work_(std::move(work)) {
    QWidget* house = ZXFJKCSection(body, "pnlZFXX");
    ZXFJKCTitledGrid grid(house, QStringLiteral("住房信息"));
    lstFWZLDZ_SHENG_ =
        Named(new TVertListControl(house), QStringLiteral("lstFWZLDZ_SHENG"), QStringLiteral("FWZLDZ_SHENG"));
    lstFWZLDZ_SHENG_->setFixedSize(340, 25);
    lstFWZLDZ_SHENG_->SetItemHeight(25);
    lstFWZLDZ_SHENG_->SetDefaultText(QString::fromUtf8("－请选择－"));
    grid.Put(0, 0, "房屋坐落地址：", false, lstFWZLDZ_SHENG_);
    edtFWZLDZ_XXDZ_ =
        Named(new TKWOEdit(house), QStringLiteral("edtFWZLDZ_XXDZ"), QStringLiteral("FWZLDZ_XXDZ"));
    grid.Put(0, 1, "房屋楼牌号：", true, edtFWZLDZ_XXDZ_);
    cbxFWZSLX_ = Named(new TKWOComboBox(house), QStringLiteral("cbxFWZSLX"), QStringLiteral("FWZSLX"));
    FillCombo(*cbxFWZSLX_, ZXFJKCDictEntries(GetFWZSLXCodeDict().get()));
    cbxFWZSLX_->setCurrentIndex(0);
    grid.Put(1, 0, "证书类型：", true, cbxFWZSLX_);
    edtFWZSBH_ = Named(new TKWOEdit(house), QStringLiteral("edtFWZSBH"), QStringLiteral("FWZSBH"));
    grid.Put(1, 1, "房屋证书号：", true, edtFWZSBH_);
    auto pair = [&](QRadioButton*& yes, QRadioButton*& no, const char* yesName, const char* noName) {
        auto* holder = new QWidget(house);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        ZXFJKCAddChoice(holder, row, yes, "是", yesName, no, "否", noName);
        row->addStretch();
        return holder;
    };
    grid.Put(2, 0, "本人是否借款人：", true, pair(rbJKR_, rbNotJKR_, "rbJKR", "rbNotJKR"));
    rbJKR_->setChecked(true);
    dtpGXSJ_ = DateEdit(house, QStringLiteral("dtpGXSJ"), QStringLiteral("CJSJ"), false);
    dtpGXSJ_->setEnabled(false);
    grid.Put(2, 1, "更新日期：", false, dtpGXSJ_);
    grid.Put(3, 0, "是否婚前各自首套贷款，且婚后分别扣除50%", true,
             pair(rbHQST_, rbNotHQST_, "rbHQST", "rbNotHQST"));
    rbNotHQST_->setChecked(true);
    edtCJLY_ = Named(new TKWOEdit(house), QStringLiteral("edtCJLY"));
    Grey(edtCJLY_);
    grid.Put(3, 1, "采集来源：", false, edtCJLY_);
    grid.Grid()->setColumnStretch(5, 1);
    page->addWidget(house);
    connect(rbJKR_, &QRadioButton::clicked, this, [this] { Choose("SFJKR", 1, false); });
    connect(rbNotJKR_, &QRadioButton::clicked, this, [this] { Choose("SFJKR", 0, false); });
    connect(rbHQST_, &QRadioButton::clicked, this, [this] { Choose("SFHQST", 1, true); });
    connect(rbNotHQST_, &QRadioButton::clicked, this, [this] { Choose("SFHQST", 0, true); });

    BuildLoan(body, page, gjj_, "公积金贷款信息", false);
    BuildLoan(body, page, syd_, "商业贷款信息", true);
    checked_ = {lstFWZLDZ_SHENG_, edtFWZLDZ_XXDZ_, cbxFWZSLX_, edtFWZSBH_};
    for (const Loan* loan : {&gjj_, &syd_})
        for (QWidget* w : std::initializer_list<QWidget*>{loan->DKHTBH, loan->SCHKRQ, loan->DKQX,
                                                          loan->JRJGMC, loan->KCYXQQ, loan->KCYXQZ})
            if (!ExtraTagOf(w).isEmpty())
                checked_.push_back(w);
    HookAddressLists(*lstFWZLDZ_SHENG_, "Tfrm_ZXFJKCZFDKEdit");
}

void TZFDKHomeForm::BuildLoan(QWidget* body, QVBoxLayout* page, Loan& loan, const char* title,
                              bool bankEditable) {
    const QString p = QString::fromLatin1(loan.prefix);
    QWidget* panel = ZXFJKCSection(body, loan.prefix[0] == 'G' ? "pnlGJJ" : "pnlSYD");
    ZXFJKCTitledGrid grid(panel, QString::fromUtf8(title));
    loan.DKHTBH = Named(new TKWOEdit(panel), "edt" + p + "_DKHTBH", p + "_DKHTBH");
    grid.Put(0, 0, "贷款合同编号：", true, loan.DKHTBH);
    loan.SCHKRQ = DateEdit(panel, "dtp" + p + "_SCHKRQ", p + "_SCHKRQ", false);
    grid.Put(0, 1, "首次还款日期：", true, loan.SCHKRQ);
    loan.DKQX = Named(new TKWOEdit(panel), "edt" + p + "_DKQX", p + "_DKQX");
    loan.DKQX->SetInputStyle(TInputStyle::ISNumber);
    loan.DKQX->SetDecimalLength(0);
    loan.DKQX->setAlignment(Qt::AlignRight);
    loan.DKQX->setText(QStringLiteral("0"));
    grid.Put(0, 2, "贷款期限(月数)：", true, loan.DKQX);
    loan.JRJGMC = Named(new TKWOEdit(panel), "edt" + p + "_JRJGMC", bankEditable ? p + "_JRJGMC" : QString());
    if (!bankEditable)
        Grey(loan.JRJGMC);
    grid.Put(1, 0, "贷款银行：", bankEditable, loan.JRJGMC);
    loan.KCYXQQ = DateEdit(panel, "dtp" + p + "_KCYXQQ", p + "_KCYXQQ", true);
    loan.KCYXQQ->setEnabled(false);
    grid.Put(1, 1, "扣除有效期起：", true, loan.KCYXQQ);
    loan.KCYXQZ = DateEdit(panel, "dtp" + p + "_KCYXQZ", p + "_KCYXQZ", true);
    loan.KCYXQZ->setEnabled(false);
    grid.Put(1, 2, "扣除有效期止：", true, loan.KCYXQZ);
    grid.Grid()->setColumnStretch(7, 1);
    page->addWidget(panel);
}

void TZFDKHomeForm::Trace(const char* method, const std::exception& e) const {
    TraceError(std::string("[Tfrm_ZXFJKCZFDKEdit.") + method + "]" + e.what());
}

Ref<IKWO_ZXFJKC_ZFDKZCMXB> TZFDKHomeForm::Home() {
    IKWO_ZXFJKC_SBZB* head = work_();
    if (!head)
        return {};
    Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
    if (rows->GetCount() == 0) {
        Ref<IKWO_ZXFJKC_SBMXB> home = GetKWO_ZXFJKC_ZFDKZCManager()->NewSBMXB();
        home->SetNSRID(head->GetNSRID());
        // The loans derive their validity within the head's year.
        home->SetBSND(head->GetBSND().empty() ? year_ : head->GetBSND());
        home->SetCJLY("1");
        rows->AddSBMXB(home.get());
    }
    return Query<IKWO_ZXFJKC_ZFDKZCMXB>(rows->GetSBMXB(0));
}

Ref<IKWO_ZXFJKC_DKFSItem> TZFDKHomeForm::LoanOf(const Loan& loan) {
    Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = Home();
    if (!home)
        return {};
    return &loan == &gjj_ ? home->GetGJJDKItem() : home->GetSYDKItem();
}

std::string TZFDKHomeForm::SetDataToView(bool adding) {
    std::string source;
    showing_ = true;
    try {
        Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = Home();
        if (home) {
            source = home->GetCJLY();
            LoadAddressToPicker(*lstFWZLDZ_SHENG_, *home);
            edtFWZLDZ_XXDZ_->setText(QString::fromStdString(home->GetFWZLDZ_XXDZ()));
            const int at = cbxFWZSLX_->RelateItems().indexOf(QString::fromStdString(home->GetFWZSLX()));
            cbxFWZSLX_->setCurrentIndex(home->GetFWZSLX().empty() ? 0 : at);
            edtFWZSBH_->setText(QString::fromStdString(home->GetFWZSBH()));
            (home->GetPropTextByName("SFJKR") == "1" ? rbJKR_ : rbNotJKR_)->setChecked(true);
            (home->GetPropTextByName("SFHQST") == "1" ? rbHQST_ : rbNotHQST_)->setChecked(true);
            dtpGXSJ_->SetDate(QDateOf(home->GetCJSJ()));
            edtCJLY_->setText(QString::fromStdString(GetCJLYName(adding ? "1" : source)));
            for (const Loan* loan : {&gjj_, &syd_}) {
                Ref<IKWO_ZXFJKC_DKFSItem> item = LoanOf(*loan);
                loan->DKHTBH->setText(QString::fromStdString(item->GetDKHTBH()));
                loan->SCHKRQ->SetDate(QDateOf(item->GetSCHKRQ()));
                loan->DKQX->setText(QString::number(item->GetDKQX()));
                loan->JRJGMC->setText(QString::fromStdString(item->GetJRJGMC()));
            }
            RefreshValidityDates({});
        }
        for (QWidget* w : checked_)
            SetBalloon(w, {});
        if (!hooked_) {
            hooked_ = true;
            for (QWidget* w : checked_)
                w->installEventFilter(this);
        }
    } catch (const std::exception& e) {
        Trace("SetDataToView", e);
    }
    showing_ = false;
    changed_ = false;
    return source;
}

void TZFDKHomeForm::SetEditable(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{lstFWZLDZ_SHENG_, edtFWZLDZ_XXDZ_, cbxFWZSLX_,
                                                      edtFWZSBH_, rbJKR_, rbNotJKR_, rbHQST_, rbNotHQST_})
        w->setEnabled(on);
    for (const Loan* loan : {&gjj_, &syd_}) {
        for (QWidget* w : std::initializer_list<QWidget*>{loan->DKHTBH, loan->SCHKRQ, loan->DKQX})
            w->setEnabled(on);
        if (loan == &syd_)
            loan->JRJGMC->setEnabled(on);
    }
}

void TZFDKHomeForm::Choose(const char* prop, int value, bool withShare) {
    if (showing_)
        return;
    Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = Home();
    if (!home || home->GetPropTextByName(prop) == std::to_string(value))
        return;
    home->SetPropTextByName(prop, std::to_string(value));
    // Each spouse deducts half of a first home bought before the marriage.
    if (withShare)
        home->SetFPBL(Amount::FromYuan(value == 1 ? 50 : 100));
    changed_ = true;
}

void TZFDKHomeForm::TakeLoan(const Loan& loan, const std::string& field) {
    Ref<IKWO_ZXFJKC_DKFSItem> item = LoanOf(loan);
    auto text = [](TKWOEdit* e) { return e->text().trimmed().toStdString(); };
    // A month edit compares and writes months: the validity ends on the month's last day.
    auto date = [&](TWendrixDateEdit* edit, DateTime now, auto set, bool monthEnd = false) {
        if (!edit->text().trimmed().isEmpty() && !edit->CommitText())
            return;
        DateTime value = DateOf(*edit);
        const bool month = edit->CalendarMode() == TCalendarMode::cmMonths;
        const char* unit = month ? "yyyyMM" : "yyyyMMdd";
        if (ZXFJKCHasDate(value) == ZXFJKCHasDate(now) &&
            (!ZXFJKCHasDate(value) || value.Format(unit) == now.Format(unit)))
            return;
        if (monthEnd && ZXFJKCHasDate(value))
            value = DateTime::FromParts(value.Year(), value.Month(), value.DaysInMonth()).value_or(value);
        set(value);
        changed_ = true;
    };
    if (field == "DKHTBH" && item->GetDKHTBH() != text(loan.DKHTBH)) {
        item->SetDKHTBH(text(loan.DKHTBH));
        changed_ = true;
    } else if (field == "SCHKRQ") {
        date(loan.SCHKRQ, item->GetSCHKRQ(), [&](DateTime d) { item->SetSCHKRQ(d); });
    } else if (field == "DKQX") {
        bool ok = false;
        const int months = loan.DKQX->text().trimmed().toInt(&ok);
        if (item->GetDKQX() != (ok ? months : 0)) {
            item->SetDKQX(ok ? months : 0);
            changed_ = true;
        }
    } else if (field == "JRJGMC" && &loan == &syd_ && item->GetJRJGMC() != text(loan.JRJGMC)) {
        item->SetJRJGMC(text(loan.JRJGMC));
        changed_ = true;
    } else if (field == "KCYXQQ") {
        date(loan.KCYXQQ, item->GetKCYXQQ(), [&](DateTime d) { item->SetKCYXQQ(d); });
    } else if (field == "KCYXQZ") {
        date(
            loan.KCYXQZ, item->GetKCYXQZ(), [&](DateTime d) { item->SetKCYXQZ(d); }, true);
    }
}

void TZFDKHomeForm::AddSpouseControls(std::vector<QWidget*> controls,
                                      std::function<bool(const std::string& tag)> take) {
    spouse_ = std::move(controls);
    takeSpouse_ = std::move(take);
    // The spouse is checked after the house and its loans, as it is laid out above them.
    checked_.insert(checked_.begin(), spouse_.begin(), spouse_.end());
    if (hooked_)
        for (QWidget* w : spouse_)
            w->installEventFilter(this);
}

void TZFDKHomeForm::GetDataFromView(const std::string& tag) {
    try {
        IKWO_ZXFJKC_SBZB* head = work_();
        if (!head)
            return;
        if (takeSpouse_)
            for (const char* t : {"POXM", "POZZLX", "POZZHM"})
                if (tag.empty() || tag == t)
                    takeSpouse_(t);
        if (head->GetChildrenItems()->GetCount() == 0)
            changed_ = true;
        Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = Home();
        auto wants = [&tag](const std::string& t) { return tag.empty() || tag == t; };
        if (wants("FWZLDZ_SHENG") && TakeAddressFromPicker(*lstFWZLDZ_SHENG_, *home))
            changed_ = true;
        auto takeText = [&](const char* t, TKWOEdit* e) {
            const std::string value = e->text().trimmed().toStdString();
            if (wants(t) && home->GetPropTextByName(t) != value) {
                home->SetPropTextByName(t, value);
                changed_ = true;
            }
        };
        takeText("FWZLDZ_XXDZ", edtFWZLDZ_XXDZ_);
        if (wants("FWZSLX") && cbxFWZSLX_->currentIndex() >= 0) {
            const QStringList codes = cbxFWZSLX_->RelateItems();
            const int at = cbxFWZSLX_->currentIndex();
            const std::string code = at < codes.size() ? codes[at].toStdString() : std::string();
            if (home->GetFWZSLX() != code) {
                home->SetFWZSLX(code);
                changed_ = true;
            }
        }
        takeText("FWZSBH", edtFWZSBH_);
        for (const Loan* loan : {&gjj_, &syd_})
            for (const std::string& field : kLoanFields)
                if (wants(std::string(loan->prefix) + "_" + field))
                    TakeLoan(*loan, field);
    } catch (const std::exception& e) {
        Trace("GetDataFromView", e);
    }
}

void TZFDKHomeForm::RefreshValidityDates(const std::string& tag) {
    for (const Loan* loan : {&gjj_, &syd_}) {
        const std::string p = std::string(loan->prefix) + "_";
        Ref<IKWO_ZXFJKC_DKFSItem> item = LoanOf(*loan);
        // The validity is the loan's own only once it follows from a first repayment (and a term); before
        // that the entry's defaults would show.
        const bool start = ZXFJKCHasDate(item->GetSCHKRQ());
        if (tag.empty() || tag == p + "SCHKRQ")
            loan->KCYXQQ->SetDate(start ? QDateOf(item->GetKCYXQQ()) : std::nullopt);
        if (tag.empty() || tag == p + "DKQX")
            loan->KCYXQZ->SetDate(start && item->GetDKQX() > 0 ? QDateOf(item->GetKCYXQZ()) : std::nullopt);
    }
}

int TZFDKHomeForm::Verify(IKWO_ZXFJKC_SBZB& head, const std::string& tag, std::string& message) {
    Ref<IBaseFuncs> base = GetBaseFuncs();
    const std::string params = base ? base->SetParamValue("", "VERIFY_PROP", tag) : "VERIFY_PROP=" + tag;
    // A loan's field is checked on the loan it names: the head would check both loans by the field's
    // name, and an unfinished commercial loan would mark the housing fund's controls.
    for (const Loan* loan : {&gjj_, &syd_})
        if (tag.rfind(std::string(loan->prefix) + "_", 0) == 0) {
            Ref<IKWO_ZXFJKC_DKFSItem> item = LoanOf(*loan);
            const int rc = item->Verify(params);
            message = item->GetErrorInfo()->GetErrorMsg();
            return rc;
        }
    const int rc = head.Verify(params);
    message = head.GetErrorInfo()->GetErrorMsg();
    return rc;
}

void TZFDKHomeForm::CheckControl(QWidget* control, bool withSpouse) {
    try {
        IKWO_ZXFJKC_SBZB* head = work_();
        const std::string tag = ExtraTagOf(control).toStdString();
        if (!head || tag.empty())
            return;
        GetDataFromView(tag);
        std::string message;
        if (Verify(*head, tag, message) == -1) {
            SetBalloon(control, QString::fromStdString(message));
            return;
        }
        SetBalloon(control, {});
        // The spouse passes as a whole: what the other spouse controls were told may no longer hold.
        if (withSpouse && std::find(spouse_.begin(), spouse_.end(), control) != spouse_.end())
            for (QWidget* other : spouse_)
                if (other != control && other->isEnabled() && !BalloonOf(other).isEmpty())
                    CheckControl(other, false);
        if (qobject_cast<TKWOEdit*>(control))
            RefreshValidityDates(tag);
    } catch (const std::exception& e) {
        Trace("OnITSEditExit", e);
    }
}

void TZFDKHomeForm::LeaveFocused() {
    for (QWidget* w : checked_)
        if (w->hasFocus() && w->isEnabled())
            CheckControl(w);
}

bool TZFDKHomeForm::DoCheckViewData() {
    bool passed = true;
    for (QWidget* w : checked_) {
        if (!w->isEnabled())
            continue;
        CheckControl(w);
        if (!BalloonOf(w).isEmpty())
            passed = false;
    }
    return passed;
}

bool TZFDKHomeForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !showing_) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The picker loses the focus to its own drop-down list; it is checked when the list is done.
        auto* picker = qobject_cast<TVertListControl*>(w);
        if (w && (!picker || !picker->IsOpen()))
            CheckControl(w);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kwo::ui
