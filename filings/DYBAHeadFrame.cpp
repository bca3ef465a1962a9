#include "filings/DYBAHeadFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "filings/FilingWidgets.h"
#include "filings/filingservice/DYBARecords.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::ui {

namespace {

using F = DYBAHeadField;

const DYBAHeadKind kKinds[] = {
    {"DYBA01",
     "公司基本情况：",
     {{'k', "chkGQJLFSGPQQ", kStockOptionKind, true, 0, F::Text, 1},
      {'k', "chkGQJLFSXZXGP", kRestrictedStockKind, true, 0, F::Text, 1},
      {'k', "chkGQJLFSGQJL", "股权奖励", true, 0, F::Text, 1},
      {'e', "edtNSRS", "股权奖励人数：", false, 9, F::ReadOnly, 1},
      {'e', "edtLYPJRS", "近6个月平均人数：", true, 9, F::Integer, 1},
      {'c', "cbxBGSSFXZXHY", "本公司是否为限制性行业", false, 0, F::Text, 2},
      {'c', "cbxBDGSSFXZXHY", "标的公司是否为限制性行业", false, 0, F::Text, 2},
      {'e', "edtBDGSMC", "标的公司名称：", false, 40, F::Text, 3},
      {'e', "edtBDGSNSRSBH", "标的公司纳税人识别号：", false, 20, F::Code, 3}}},
    {"DYBA02",
     "公司基本情况：",
     {{'e', "edtGPDM", "股票代码：", true, 20, F::Code, 1},
      {'k', "chkGQJLFSGPQQ", "股票期权", true, 0, F::Text, 2},
      {'k', "chkGQJLFSXZXGP", kRestrictedStockKind, true, 0, F::Text, 2},
      {'k', "chkGQJLFSGQJL", "股权奖励", true, 0, F::Text, 2}}},
    {"DYBA03",
     "被投资单位基本情况：",
     {{'e', "edtJSCGMC", "技术成果名称：", true, 40, F::Text, 1},
      {'c', "cbxJSCGLX", "技术成果类型：", true, 0, F::Text, 1},
      {'e', "edtFZBM", "发证部门：", true, 40, F::Text, 1},
      {'e', "edtJSCGZSBH", "技术成果证书编号：", true, 40, F::Text, 2},
      {'e', "edtNSRS", "涉及人数：", false, 9, F::ReadOnly, 2},
      {'e', "edtPGJ", "评估价：", true, 11, F::Amount, 2},
      {'e', "edtJSCGYZ", "技术成果原值：", true, 11, F::Amount, 3},
      {'e', "edtHLSF", "合理税费：", true, 11, F::Amount, 3}}},
    {"DYBA04",
     "公司基本情况：",
     {{'k', "chkGQJLFSGPQQ", "股票期权", true, 0, F::Text, 1},
      {'k', "chkGQJLFSXZXGP", kRestrictedStockKind, true, 0, F::Text, 1},
      {'k', "chkGQJLFSGQJL", "股权奖励", true, 0, F::Text, 1},
      {'k', "chkGQJLFSJSRG", kTechnologySharesKind, true, 0, F::Text, 1}}},
};

std::string PropOf(const DYBAHeadField& f) {
    return std::string(f.name).substr(3);
}

// Digits, letters and "-" only, as a taxpayer number, a stock code or a phone is written.
void CodeInput(TKWOEdit* edit) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z-]*")), edit));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

const DYBAHeadKind* DYBAHeadKindOf(const std::string& balb) {
    return FilingKindOfBalb(kKinds, balb);
}

Tframe_DYBAZBXXBase::Tframe_DYBAZBXXBase(const DYBAHeadKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    setObjectName(QStringLiteral("frame_DYBAZBXX"));
    setAutoFillBackground(true);
    // One line per row of the description, each laid out on its own.
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8, 4, 8, 4);
    lines->setSpacing(6);
    std::vector<QHBoxLayout*> rows;
    auto line = [&rows, lines](int row) {
        while (static_cast<int>(rows.size()) <= row) {
            rows.push_back(new QHBoxLayout);
            rows.back()->setSpacing(6);
            lines->addLayout(rows.back());
        }
        return rows[static_cast<size_t>(row)];
    };
    auto* company = new QLabel(QString::fromUtf8(kind.companyCaption), this);
    company->setObjectName(QStringLiteral("lblCompanyInfo"));
    company->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px; color: #9B9A9B;"));
    line(0)->addWidget(company);
    auto label = [this](const char* text, bool required) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        if (required)
            l->setText(QStringLiteral("<span style='color:#E04A3A'>*</span>") + l->text());
        return l;
    };
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new TKWOEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setMinimumWidth(120);
        return e;
    };
    edtGS_ = edit("edtGS", 50);
    edtNSRSBH_ = edit("edtNSRSBH", 40);
    for (TKWOEdit* e : {edtGS_, edtNSRSBH_}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    TKWOEdit* lxr = edit("edtLXR", 40);
    TKWOEdit* lxdh = edit("edtLXDH", 11);
    CodeInput(lxdh);
    for (auto [caption, control] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"公司名称：", edtGS_},
                                                                 {ui::kTaxNumberCaption, edtNSRSBH_},
                                                                 {"联系人：", lxr},
                                                                 {"联系电话：", lxdh}}) {
        line(0)->addWidget(label(caption, false));
        line(0)->addWidget(control);
    }
    static const DYBAHeadField lxrField{'e', "edtLXR", "", false, 40, F::Text, 0};
    static const DYBAHeadField lxdhField{'e', "edtLXDH", "", false, 11, F::Code, 0};
    controls_.emplace_back(&lxrField, lxr);
    controls_.emplace_back(&lxdhField, lxdh);

    std::vector<bool> started(8, false);
    for (const DYBAHeadField& f : kind.fields) {
        QHBoxLayout* at = line(f.row);
        QWidget* control = nullptr;
        if (f.control == 'k') {
            auto* box = new TKWOCheckBox(QString::fromUtf8(f.caption), this);
            box->setObjectName(QString::fromLatin1(f.name));
            connect(box, &QCheckBox::clicked, this, [this, box] {
                UpdateGQJLControls();
                emit OnGQJLFSClick(box);
            });
            if (!started[static_cast<size_t>(f.row)])
                at->addWidget(label("股权激励方式：", true));
            at->addWidget(box);
            control = box;
        } else {
            at->addWidget(label(f.caption, f.required));
            if (f.control == 'c') {
                auto* combo = new TKWOComboBox(this);
                combo->setObjectName(QString::fromLatin1(f.name));
                combo->setMinimumWidth(140);
                control = combo;
            } else {
                TKWOEdit* e = edit(f.name, f.maxLength);
                if (f.input == F::ReadOnly) {
                    e->setReadOnly(true);
                    e->setEnabled(false);
                } else if (f.input == F::Code) {
                    CodeInput(e);
                } else if (f.input == F::Integer) {
                    e->setValidator(
                        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
                    e->setAlignment(Qt::AlignRight);
                } else if (f.input == F::Amount) {
                    e->setValidator(new QRegularExpressionValidator(
                        QRegularExpression(QStringLiteral("[0-9]{0,8}(\\.[0-9]{0,2})?")), e));
                    e->setAlignment(Qt::AlignRight);
                }
                control = e;
            }
            at->addWidget(control);
        }
        started[static_cast<size_t>(f.row)] = true;
        controls_.emplace_back(&f, control);
    }
    for (QHBoxLayout* r : rows)
        r->addStretch();
}

void Tframe_DYBAZBXXBase::SetDeclareItem(IKWO_YHBA_DYBADeclareItem* record, bool show) {
    if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
        edtGS_->setText(Q(agent->GetKJYWRMC()));
        edtNSRSBH_->setText(Q(agent->GetKJYWRBM()));
    }
    record_ = nullptr;
    if (record && record->GetBALB() == kind_.balb) {
        record_ = Ref<IKWO_YHBA_DYBADeclareItem>(record);
        ShowDeclareItem(show);
    }
}

void Tframe_DYBAZBXXBase::ShowDeclareItem(bool show) {
    snapshot_.clear();
    if (!record_)
        return;
    std::string message, field;
    checkPassed_ = record_->CheckData(message, field);
    if (!record_->GetGS().empty())
        edtGS_->setText(Q(record_->GetGS()));
    if (!record_->GetNSRSBH().empty())
        edtNSRSBH_->setText(Q(record_->GetNSRSBH()));
    for (auto& [f, control] : controls_) {
        const std::string prop = PropOf(*f);
        if (!record_->PropExists(prop))
            continue;
        const std::string text = record_->GetPropTextByName(prop);
        snapshot_.emplace_back(prop, text);
        if (!show)
            continue;
        if (auto* box = qobject_cast<TKWOCheckBox*>(control)) {
            box->setChecked(text == "1");
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const QSignalBlocker block(combo);
            combo->clear();
            if (prop == "JSCGLX") {
                // The achievement kinds by name, "－请选择－" first; a code the dictionary lacks shows it.
                Ref<IBaseCodeDict> dict = GetDYBAJSCGCodeDict();
                combo->addItems(FilingNames(dict->GetNameList()));
                const int at = combo->findText(Q(dict->GetNameByCode(text)));
                combo->setCurrentIndex(at < 0 ? 0 : at);
            } else {
                combo->addItems({QStringLiteral("否"), QStringLiteral("是")});
                bool ok = false;
                const int index = Q(text).toInt(&ok);
                combo->setCurrentIndex(ok ? index : -1);
            }
        } else if (auto* edit = qobject_cast<TKWOEdit*>(control)) {
            edit->setText(Q(text));
        }
    }
    UpdateGQJLControls();
}

bool Tframe_DYBAZBXXBase::IsModified() {
    return FilingChanged(record_.get(), snapshot_);
}

void Tframe_DYBAZBXXBase::SaveToDeclareItem() {
    if (!record_)
        return;
    for (auto& [f, control] : controls_) {
        const std::string prop = PropOf(*f);
        if (!record_->PropExists(prop) || f->input == F::ReadOnly)
            continue;
        if (auto* box = qobject_cast<TKWOCheckBox*>(control)) {
            record_->SetPropTextByName(prop, box->isChecked() ? "1" : "0");
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (prop == "JSCGLX")
                record_->SetPropTextByName(
                    prop, GetDYBAJSCGCodeDict()->GetCodeByName(combo->currentText().toStdString()));
            else
                record_->SetPropTextByName(prop, std::to_string(combo->currentIndex()));
        } else if (auto* edit = qobject_cast<TKWOEdit*>(control)) {
            const std::string text = edit->text().trimmed().toStdString();
            // A number left empty is no figure: its default.
            if (!record_->SetPropTextByName(prop, text) && text.empty())
                record_->SetPropTextByName(prop, "0");
        }
    }
}

TKWOEdit* Tframe_DYBAZBXXBase::FindEdit(const std::string& prop) const {
    return findChild<TKWOEdit*>(QStringLiteral("edt") + Q(prop));
}

void Tframe_DYBAZBXXBase::SetReadOnlyView() {
    for (TKWOEdit* e : findChildren<TKWOEdit*>())
        e->setReadOnly(true);
    for (TKWOCheckBox* b : findChildren<TKWOCheckBox*>())
        b->setEnabled(false);
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setEnabled(false);
}

void Tframe_DYBAZBXXBase::UpdateGQJLControls() {
    // The target company's fields belong to the company that grants an equity award.
    if (std::string(kind_.balb) != "DYBA01")
        return;
    auto* award = findChild<TKWOCheckBox*>(QStringLiteral("chkGQJLFSGQJL"));
    const bool on = award && award->isChecked();
    for (const char* name : {"edtBDGSMC", "edtBDGSNSRSBH", "cbxBGSSFXZXHY", "cbxBDGSSFXZXHY"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(on && !(qobject_cast<TKWOEdit*>(w) && qobject_cast<TKWOEdit*>(w)->isReadOnly()));
}

}  // namespace kwo::ui
