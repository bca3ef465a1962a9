#include "filings/FQBAHeadFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "filings/FilingWidgets.h"
#include "filings/filingservice/FQBARecords.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/KWORadioButton.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::ui {

namespace {

QString U(const char* text) {
    return QString::fromUtf8(text);
}

// The fields the kinds share.
const FQBAHeadField kAddress{"DZ", "地址：", 80, -1, 0, true}, kContact{"LXR", "联系人：", 50, -1, 0, true},
    kCertificate{"GXJSQYZSBH", "高新技术企业证书编号：", 28, -1, 'B', true},
    kPhone{"DH", "电话：", 40, -1, 'A', true}, kCapital{"GBZE", "总股本（实收资本）：", 11, 2, 0, true};

const FQBAHeadKind kGPQQ{
    1,
    "frame_FQBAGPQQ",
    135,
    {kCapital, kAddress, kContact, {"DH", "电话：", 40, -1, 0, true}},
    "FQJSLB",
    "分期缴税类别：",
    {{"rbIndividual", "个人认购股票等有价证券而从雇主取得折扣或补贴收入纳税确有困难分期纳税", 2, false},
     {"rbLeader", "上市公司高管人员取得股票行权时纳税确有困难分期缴税", 1, true}},
    2,
    0,
    nullptr};

const FQBAHeadKind kGQJL{
    2,
    "frame_FQBAGQJL",
    135,
    {kCertificate, kAddress, kContact, kPhone, kCapital, {"MGJG", "每股价格：", 11, 2, 0, false}},
    "GQJGQDFF",
    "股权价格确定方法：",
    {{"rbSSGS", "上市公司股票", 1, false},
     {"rbJZC", "净资产法", 2, false},
     {"rbLB", "类比法", 3, false},
     {"rbQT", "其他合理方法", 4, false}},
    1,
    4,
    "GQJGQDFFXX"};

const FQBAHeadKind kZZGB{3,
                         "frame_FQBAZZGB",
                         190,
                         {kCertificate,
                          kAddress,
                          kContact,
                          kPhone,
                          {"NXSE", "年销售额：", 11, 2, 0, false},
                          {"ZCZE", "资产总额：", 11, 2, 0, true},
                          {"YGRS", "员工人数：", 9, 0, 0, true},
                          kCapital,
                          {"WFPLRZZJE", "未分配利润转增金额：", 11, 2, 0, false},
                          {"YYGJZZJE", "盈余公积转增金额：", 11, 2, 0, false},
                          {"ZBGJZZJE", "资本公积转增金额：", 11, 2, 0, false}},
                         nullptr,
                         nullptr,
                         {},
                         0,
                         0,
                         nullptr};

// Keys a phone field (A) or a certificate number field (B) lets through: editing keys, "-", digits,
// and for B the letters.
bool KeyAllowed(char filter, QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste))
        return true;
    switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
        case Qt::Key_Tab:
            return true;
        default:
            break;
    }
    const QString text = e->text();
    if (text.size() != 1 || text[0].unicode() > 127)
        return text.isEmpty();
    const char c = static_cast<char>(text[0].unicode());
    if (c == '-' || (c >= '0' && c <= '9'))
        return true;
    return filter == 'B' && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

TKWOEdit* NewEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new TKWOEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMinimumHeight(28);
    return e;
}

}  // namespace

const FQBAHeadKind* FQBAHeadKindOf(int kind) {
    return FilingKindOf(kind, kGPQQ, kGQJL, kZZGB);
}

Tframe_FQBASBZTBase::Tframe_FQBASBZTBase(const FQBAHeadKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    FilingFace(this, kind.frameName);
    const auto [outer, grid] =
        FilingSection(this, QMargins(10, 6, 10, 6), QStringLiteral("扣缴单位基本情况"),
                      QStringLiteral("font-weight: bold; font-size: 16px;"), "lblCompanyInfo");
    const int companyLength = kind.kind == 3 ? 50 : 40;
    edtCompany_ = NewEdit(this, QStringLiteral("edtCompany"), 50);
    edtDeclareNUM_ = NewEdit(this, QStringLiteral("edtDeclareNUM"), companyLength);
    for (TKWOEdit* e : {edtCompany_, edtDeclareNUM_}) {
        e->setReadOnly(true);
        e->setEnabled(false);
        e->setStyleSheet(QStringLiteral("background: #F0F0F5;"));
    }
    grid->addWidget(new QLabel(QStringLiteral("扣缴单位名称："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(edtCompany_, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(ui::kTaxNumberCaption), this), 0, 2, Qt::AlignRight);
    grid->addWidget(edtDeclareNUM_, 0, 3);

    int at = 2;
    for (const FQBAHeadField& f : kind.fields) {
        if (kind.kind == 3 && std::string(f.prop) == "WFPLRZZJE") {
            // The three conversion amounts stand under a heading of their own.
            at = (at + 1) / 2 * 2;
            auto* section = new QLabel(QStringLiteral("转增股本情况"), this);
            section->setStyleSheet(QStringLiteral("font-weight: bold;"));
            grid->addWidget(section, at / 2, 0, 1, 4);
            at += 2;
        }
        auto* label =
            new QLabel(QString(f.must ? "<span style='color:#E02020'>*</span>" : "") + U(f.label), this);
        TKWOEdit* e = NewEdit(this, QStringLiteral("edt") + U(f.prop), f.maxLength);
        if (f.decimals >= 0) {
            e->SetInputStyle(TInputStyle::ISNumber);
            e->SetDecimalLength(f.decimals);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (f.filter)
            e->installEventFilter(this);
        edits_.push_back(e);
        grid->addWidget(label, at / 2, (at % 2) * 2, Qt::AlignRight);
        grid->addWidget(e, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    if (kind.choiceProp) {
        auto* line = new QHBoxLayout;
        line->addWidget(
            new QLabel(QStringLiteral("<span style='color:#E02020'>*</span>") + U(kind.choiceLabel), this));
        for (const FQBAHeadChoice& c : kind.choices) {
            auto* b = new TKWORadioButton(U(c.caption), this);
            b->setObjectName(U(c.name));
            b->setProperty("Tag", c.tag);
            b->setVisible(!c.hidden);
            b->setChecked(c.tag == kind.defaultTag && !c.hidden);
            connect(b, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
            choices_.push_back(b);
            line->addWidget(b);
        }
        if (kind.otherProp) {
            other_ = NewEdit(this, QStringLiteral("edt") + U(kind.otherProp), 36);
            other_->SetSideLines(SL_BUTTOM);
            other_->setVisible(false);
            line->addWidget(other_);
        }
        line->addStretch();
        outer->addLayout(line);
    }
    outer->addStretch();
    setFixedHeight(kind.height + (kind.kind == 3 ? 60 : 40));
}

Tframe_FQBASBZTBase::~Tframe_FQBASBZTBase() = default;

std::vector<TKWOEdit*> Tframe_FQBASBZTBase::BoundEdits(IKWO_YHBA_FQBADeclareInfo* info) const {
    std::vector<TKWOEdit*> bound;
    if (!info)
        return bound;
    std::vector<TKWOEdit*> all = edits_;
    if (other_)
        all.push_back(other_);
    for (TKWOEdit* e : all)
        if (info->PropExists(e->objectName().mid(3).toStdString()))
            bound.push_back(e);
    return bound;
}

void Tframe_FQBASBZTBase::SetDeclareInfo(IKWO_YHBA_FQBADeclareInfo* info, bool show) {
    if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
        edtCompany_->setText(QString::fromStdString(agent->GetKJYWRMC()));
        edtDeclareNUM_->setText(QString::fromStdString(agent->GetKJYWRBM()));
    }
    if (!choices_.empty()) {
        bool any = false;
        for (TKWORadioButton* b : choices_)
            any = any || b->isChecked();
        if (!any)
            for (TKWORadioButton* b : choices_)
                if (b->property("Tag").toInt() == kind_.defaultTag || b->isHidden())
                    b->setChecked(true);
    }
    info_ = info;
    if (info_)
        ShowDeclareInfo(show);
}

void Tframe_FQBASBZTBase::ShowDeclareInfo(bool show) {
    snapshot_.clear();
    std::string message, field;
    checkPassed_ = info_->CheckData(message, field);
    for (TKWOEdit* e : BoundEdits(info_.get())) {
        const std::string prop = e->objectName().mid(3).toStdString();
        const std::string text = info_->GetPropTextByName(prop);
        snapshot_.emplace_back(prop, text);
        if (show)
            e->setText(QString::fromStdString(text));
    }
    if (kind_.choiceProp) {
        const std::string value = info_->GetPropTextByName(kind_.choiceProp);
        for (TKWORadioButton* b : choices_)
            if (std::to_string(b->property("Tag").toInt()) == value) {
                snapshot_.emplace_back(kind_.choiceProp, value);
                if (show)
                    b->setChecked(true);
            }
    }
    ChoiceChanged();
}

bool Tframe_FQBASBZTBase::IsModified() const {
    return FilingChanged(info_.get(), snapshot_);
}

void Tframe_FQBASBZTBase::SaveToDeclareInfo() {
    WriteInto(info_.get());
}

void Tframe_FQBASBZTBase::WriteInto(IKWO_YHBA_FQBADeclareInfo* info) const {
    if (!info)
        return;
    for (TKWOEdit* e : BoundEdits(info)) {
        std::string reason;
        if (!info->SetPropTextByName(e->objectName().mid(3).toStdString(), e->text().trimmed().toStdString(),
                                     &reason))
            TraceError("[Tframe_FQBASBZTBase.SaveToDeclareInfo]" + reason);
    }
    if (kind_.choiceProp)
        for (TKWORadioButton* b : choices_)
            if (b->isChecked())
                info->SetPropTextByName(kind_.choiceProp, std::to_string(b->property("Tag").toInt()));
}

TKWOEdit* Tframe_FQBASBZTBase::FindEdit(const std::string& prop) const {
    return findChild<TKWOEdit*>(QStringLiteral("edt") + QString::fromStdString(prop));
}

void Tframe_FQBASBZTBase::SetReadOnlyView() {
    for (TKWOEdit* e : findChildren<TKWOEdit*>())
        e->setReadOnly(true);
    for (TKWORadioButton* b : choices_)
        b->setEnabled(false);
}

void Tframe_FQBASBZTBase::ChoiceChanged() {
    if (!other_)
        return;
    bool shown = false;
    for (TKWORadioButton* b : choices_)
        shown = shown || (b->isChecked() && b->property("Tag").toInt() == kind_.otherTag);
    other_->setVisible(shown);
    if (!shown)
        other_->clear();
}

bool Tframe_FQBASBZTBase::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress)
        for (size_t i = 0; i < edits_.size(); ++i)
            if (watched == edits_[i] && !KeyAllowed(kind_.fields[i].filter, static_cast<QKeyEvent*>(e)))
                return true;
    return QWidget::eventFilter(watched, e);
}

}  // namespace kwo::ui
