#include "filings/DYBADetailEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <deque>
#include <exception>
#include <map>
#include <vector>

#include "filings/FilingAccess.h"
#include "filings/FilingPayeePanel.h"
#include "filings/FilingWidgets.h"
#include "filings/PayeeSearch.h"
#include "filings/filingservice/DYBAManager.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// One bound control of a kind's panel: the row property, its caption, and how it is typed. The control is
// named "edt" and the property, with the number of its panel's turn from the second panel of the kind
// that shows it on ("edtSYR", "edtSYR2").
struct EditField {
    const char* prop;
    const char* caption;
    enum Type { Date, Amount, Count, Text } type;
    int maxLength;
};

// A panel of one data kind: wanted while its incentive flag is "1" (always without a flag).
struct EditPanel {
    const char* name;
    const char* caption;
    const char* flag;
    const char* sjlb;
    const char* prefix;
    std::vector<EditField> fields;
};

struct EditKind {
    const char* balb;
    const char* title;
    bool monthsOfEmployment;  // the listed company's common field RZSGYS
    std::vector<EditPanel> panels;
    int perLine = 3;  // label and control pairs on one line of a panel
};

using T = EditField;

std::vector<EditField> ReportFields(const char* kind) {
    // The properties the fields point into live as long as the table; a deque never moves them.
    static std::deque<std::string> props;
    std::vector<EditField> fields;
    const char* captions[] = {"转让股数：", "转让持股比例(0%-100%)：", "剩余股数：",
                              "剩余持股比例(0%-100%)："};
    const char* suffixes[] = {"_ZRGS", "_ZRCGBL", "_SYGS", "_SYCGBL"};
    for (int i = 0; i < 4; ++i) {
        const std::string& prop = props.emplace_back(std::string(kind) + suffixes[i]);
        fields.push_back({prop.c_str(), captions[i], i % 2 ? T::Amount : T::Count, 0});
    }
    return fields;
}

const std::vector<EditKind>& Kinds() {
    static const std::vector<EditKind> kinds = [] {
        std::vector<EditKind> k;
        // The fields the non-listed company's three panels share.
        const EditField syr{"SYR", "授予日：", T::Date, 0}, kcsr{"KCSR", "可出售日：", T::Date, 0},
            qdcb{"QDCB", "取得成本：", T::Amount, 11}, gs{"GS", "股数：", T::Count, 9},
            cgbl{"CGBL", "持股比例(0%-100%)：", T::Amount, 11};
        k.push_back(
            {"DYBA01",
             "非上市公司递延纳税备案表",
             false,
             {{"pnlGPQQ",
               kStockOptionKind,
               "GQJLFSGPQQ",
               "DYBA0101",
               "FSSGSDYNS_GPQQ",
               {syr, {"XQR", "行权日：", T::Date, 0}, kcsr, qdcb, gs, cgbl}},
              {"pnlXXZGP",
               kRestrictedStockKind,
               "GQJLFSXZXGP",
               "DYBA0103",
               "FSSGSDYNS_XZXGP",
               {syr, {"JJR", "解禁日：", T::Date, 0}, kcsr, qdcb, gs, cgbl}},
              {"pnlGQJL", "股权奖励", "GQJLFSGQJL", "DYBA0102", "FSSGSDYNS_GQJL", {syr, kcsr, gs, cgbl}}}});
        k.push_back({"DYBA02",
                     "上市公司延期纳税备案表",
                     true,
                     {{"pnlGPQQ",
                       "股票期权",
                       "GQJLFSGPQQ",
                       "DYBA0201",
                       "SSGSYQNS_GPQQ",
                       {{"XQR", "行权日：", T::Date, 0},
                        {"XQRSJ", "行权日市价：", T::Amount, 11},
                        {"XQJ", "行权价：", T::Amount, 11},
                        {"XQGS", "行权股数：", T::Count, 9}}},
                      {"pnlXXZGP",
                       kRestrictedStockKind,
                       "GQJLFSXZXGP",
                       "DYBA0203",
                       "SSGSYQNS_XZXGP",
                       {{"GPDJR", "股票登记日：", T::Date, 0},
                        {"GPDJRSJ", "股票登记日市价：", T::Amount, 11},
                        {"JJR", "解禁日：", T::Date, 0},
                        {"JJRSJ", "解禁日市价：", T::Amount, 11},
                        {"SJCZZE", "实际出资总额：", T::Amount, 11},
                        {"BPCJJS", "本批次解禁数：", T::Count, 9},
                        {"ZGPS", "总股票数：", T::Count, 9}}},
                      {"pnlGQJL",
                       "股权奖励",
                       "GQJLFSGQJL",
                       "DYBA0202",
                       "SSGSYQNS_GQJL",
                       {{"SYR", "授予日：", T::Date, 0},
                        {"SYRSJ", "授予日市价：", T::Amount, 11},
                        {"JLGPS", "奖励股票数：", T::Count, 9}}}}});
        k.push_back(
            {"DYBA03",
             "技术成果投资入股递延纳税备案表",
             false,
             {{"pnlQT",
               "其他信息",
               nullptr,
               "DYBA0301",
               "JSRGDYNS_XZXGP",
               {{"LXDZ", "联系地址：", T::Text, 200}, {"LXDH", "联系电话：", T::Text, 20}, gs, cgbl}}}});
        EditKind report{"DYBA04", kDeferredAnnualReportName, false, {}, 4};
        const char* kinds4[][4] = {{"pnlGPQQ", kStockOptionKind, "GQJLFSGPQQ", "GPQQ"},
                                   {"pnlXZXGP", kRestrictedStockKind, "GQJLFSXZXGP", "XZXGP"},
                                   {"pnlGQJL", "股权奖励", "GQJLFSGQJL", "GQJL"},
                                   {"pnlJSRG", kTechnologySharesKind, "GQJLFSJSRG", "JSRG"}};
        for (const auto& r : kinds4)
            report.panels.push_back({r[0], r[1], r[2], "DYBA0401", "NDBGB", ReportFields(r[3])});
        EditPanel overall{"pnlZTQK", "总体情况", nullptr, "DYBA0401", "NDBGB", ReportFields("ZTQK")};
        overall.fields.push_back({"SE", "扣缴个人所得税：", T::Amount, 11});
        report.panels.push_back(overall);
        k.push_back(report);
        return k;
    }();
    return kinds;
}

const EditKind* KindOf(const std::string& balb) {
    return FilingKindOfBalb(Kinds(), balb);
}

// The share counts whose change moves the annual report's overall figures.
bool MovesOverall(const std::string& prop) {
    return prop.size() > 5 && prop.compare(0, 4, "ZTQK") != 0 &&
           (prop.find("_ZRGS") != std::string::npos || prop.find("_SYGS") != std::string::npos);
}

class Tfrm_DYBADetailEdit : public Tfrm_CustomedDlg {
  public:
    Tfrm_DYBADetailEdit(const EditKind& kind, int mode, IKWO_YHBA_DYBADeclareItem* declare,
                        IKWO_YHBA_DYBAItem* row)
        : kind_(kind), mode_(mode), shownMode_(mode), declare_(declare) {
        setObjectName(QStringLiteral("frm_DYBADetailEdit"));
        manager_ = GetKWO_YHBA_DYBAManager();
        kindManager_ = manager_->GetKindManager(declare->GetBALB());
        rows_ = manager_->NewItems();
        heldBack_ = manager_->NewItems();
        groupKey_ = row ? row->GetGroupKey() : 0;
        for (const EditPanel& p : kind.panels)
            wanted_.push_back(!p.flag || declare->GetPropTextByName(p.flag) == "1");
        Build();
        if (row)
            payee_ = row->GetNsrItem();
    }

    // 0 when the rows could be built.
    int Prepare() {
        const int result = BuildRows(payee_.get(), mode_);
        InitViewState();
        return result;
    }

  protected:
    void showEvent(QShowEvent* e) override {
        Tfrm_CustomedDlg::showEvent(e);
        basic_.search->Start();
    }
    void hideEvent(QHideEvent* e) override {
        basic_.search->Stop();
        Tfrm_CustomedDlg::hideEvent(e);
    }
    // Closing asks to save what changed, by the title bar's button, Escape or 关闭.
    void reject() override {
        if (modified_ && shownMode_ != 2) {
            if (GetUIService()->ShowConfirm("您是否保存当前修改？"))
                SaveClicked();
            else
                QDialog::reject();
            return;
        }
        QDialog::reject();
    }

  private:
    struct Binding {
        std::string path;  // prefix.property, upper case
        const EditPanel* panel;
        const EditField* field;
        TKWOEdit* edit;
    };

    void Build() {
        auto* body = new QVBoxLayout(Body());
        body->setContentsMargins(16, 6, 16, 6);
        body->setSpacing(4);
        basic_ = MakeFilingPayeePanel(
            this, Body(),
            {"pnlNSRInfo",
             "lbl_JBXX",
             "#9B9A9B",
             {"edtEdtGH", "edtEdtXM", "edtEdtZZLX", "edtEdtZZHM", "dtpEdtQSRQ", "dtpEdtZZRQ"},
             nullptr,
             QMargins(),
             -1,
             0,
             0});
        const std::string sdyf = declare_->GetPeriod();
        if (sdyf.size() == 6) {
            const QDate first(Q(sdyf.substr(0, 4)).toInt(), Q(sdyf.substr(4, 2)).toInt(), 1);
            basic_.from->SetDate(first);
            basic_.to->SetDate(first.addDays(first.daysInMonth() - 1));
        }
        body->addWidget(basic_.panel);
        basic_.search->SetOnPick([this](INsrItem* payee) { Picked(payee); });

        auto* client = new QWidget(Body());
        client->setObjectName(QStringLiteral("pnlDlgClient"));
        auto* panels = new QVBoxLayout(client);
        panels->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(QString::fromUtf8(kind_.balb == std::string("DYBA03") ? "其他信息"
                                                   : kind_.balb == std::string("DYBA04") ? "递延纳税明细情况"
                                                                                         : "股权激励信息"),
                                 client);
        title->setObjectName(QStringLiteral("pnlTitle"));
        title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px; color: #9B9A9B;"));
        if (kind_.monthsOfEmployment) {
            auto* head = new QWidget(client);
            head->setObjectName(QStringLiteral("pnlHead"));
            auto* line = new QHBoxLayout(head);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(
                new QLabel(QStringLiteral("<span style='color:#E04A3A'>*</span>任职受雇月数："), head));
            edtRZSGYS_ = new TKWOEdit(head);
            edtRZSGYS_->setObjectName(QStringLiteral("edtRZSGYS"));
            edtRZSGYS_->setMinimumHeight(26);
            edtRZSGYS_->setText(QStringLiteral("0"));
            edtRZSGYS_->setMaxLength(9);
            edtRZSGYS_->setFocusPolicy(Qt::ClickFocus);
            edtRZSGYS_->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtRZSGYS_));
            line->addWidget(edtRZSGYS_);
            line->addStretch();
            panels->addWidget(head);
            connect(edtRZSGYS_, &QLineEdit::textEdited, this, [this] { CommonChanged(); });
        }
        panels->addWidget(title);
        std::map<std::string, int> turns;  // of each property, for the control's name
        for (const EditPanel& p : kind_.panels) {
            auto* panel = new QWidget(client);
            panel->setObjectName(QString::fromLatin1(p.name));
            auto* grid = new QGridLayout(panel);
            grid->setContentsMargins(0, 2, 0, 2);
            auto* caption = new QLabel(QString::fromUtf8(p.caption), panel);
            caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
            grid->addWidget(caption, 0, 0, 1, 6);
            int cell = 0;
            for (const EditField& f : p.fields) {
                TKWOEdit* control;
                if (f.type == T::Date) {
                    auto* d = new TWendrixDateEdit(panel);
                    d->setPlaceholderText(QString::fromUtf8(ui::kDateHint));
                    control = d;
                } else {
                    control = new TKWOEdit(panel);
                    if (f.maxLength > 0)
                        control->setMaxLength(f.maxLength);
                    if (f.type == T::Count)
                        control->setValidator(new QRegularExpressionValidator(
                            QRegularExpression(QStringLiteral("[0-9]{0,9}")), control));
                    if (f.type == T::Amount)
                        control->setValidator(new QRegularExpressionValidator(
                            QRegularExpression(QStringLiteral("[0-9]{0,8}(\\.[0-9]{0,2})?")), control));
                    if (f.type != T::Text)
                        control->setAlignment(Qt::AlignRight);
                }
                const int turn = ++turns[f.prop];
                control->setObjectName(QStringLiteral("edt") + QString::fromLatin1(f.prop) +
                                       (turn > 1 ? QString::number(turn) : QString()));
                control->setMinimumHeight(26);
                const int per = kind_.perLine;
                grid->addWidget(new QLabel(QString::fromUtf8(f.caption), panel), 1 + cell / per,
                                (cell % per) * 2, Qt::AlignRight);
                grid->addWidget(control, 1 + cell / per, (cell % per) * 2 + 1);
                ++cell;
                std::string path = std::string(p.prefix) + "." + f.prop;
                bindings_.push_back({Q(path).toUpper().toStdString(), &p, &f, control});
                if (auto* d = qobject_cast<TWendrixDateEdit*>(control))
                    connect(d, &TWendrixDateEdit::DateChanged, this,
                            [this, control] { DataChanged(control); });
                else
                    connect(control, &QLineEdit::textEdited, this, [this, control] { DataChanged(control); });
            }
            panels->addWidget(panel);
        }
        panels->addStretch();
        body->addWidget(client, 1);

        btnSave_ = FilingButton(pnl_Bottom, ButtonLayout(), "btnSave", "保存", 81, 37);
        TKWOSpeedButton* cancel = FilingButton(pnl_Bottom, ButtonLayout(), "btnCancel", "关闭", 81, 37);
        connect(btnSave_, &TKWOSpeedButton::OnClick, this, [this] { SaveClicked(); });
        connect(cancel, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
        SetClientSize(kind_.balb == std::string("DYBA04") ? 843 : 771,
                      kind_.balb == std::string("DYBA04")   ? 640
                      : kind_.balb == std::string("DYBA03") ? 380
                                                            : 560);
    }

    // The row of the binding's data kind; null when the rows have none.
    Ref<IKWO_YHBA_DYBAItem> RowOf(const EditPanel& p) const {
        Ref<IKWO_YHBA_DYBAItem> found;
        for (int i = 0; i < rows_->GetCount(); ++i)
            if (rows_->GetDYBAItem(i)->GetSJLB() == p.sjlb)
                found = rows_->GetDYBAItem(i);
        return found;
    }

    int BuildRows(INsrItem* payee, int mode) {
        try {
            rows_->Clear();
            if (mode != 0) {
                if (!payee)
                    return -1;
                Ref<IKWO_YHBA_DYBAQuery> q = manager_->NewQuery();
                q->SetDeclareID(declare_->GetDeclareID());
                q->SetPeriod(declare_->GetPeriod());
                if (kindManager_->LoadItems(rows_.get(), q.get(), nullptr) != 0) {
                    GetUIService()->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
                    return -1;
                }
                for (int i = rows_->GetCount() - 1; i >= 0; --i)
                    if (rows_->GetDYBAItem(i)->GetNSRID() != payee->GetNSRID() ||
                        rows_->GetDYBAItem(i)->GetGroupKey() != groupKey_)
                        rows_->Delete(i);
            }
            for (size_t i = 0; i < kind_.panels.size(); ++i) {
                const EditPanel& p = kind_.panels[i];
                if (!wanted_[i] || RowOf(p))
                    continue;
                Ref<IKWO_YHBA_DYBAItem> row = kindManager_->NewItem(declare_.get(), p.sjlb);
                if (!row)
                    continue;
                DYBAAddParam(row.get(), "AddData", "Y");
                rows_->AddDYBAItem(row.get());
                mode_ = 0;
            }
            if (rows_->GetCount() > 0 && rows_->GetDYBAItem(0)->GetNsrItem())
                payee_ = rows_->GetDYBAItem(0)->GetNsrItem();
            basic_.search->SetSelected(payee_.get());
            if (edtRZSGYS_)
                for (int i = 0; i < rows_->GetCount(); ++i)
                    if (Ref<IKWO_YHBA_DYBASSGSKindItem> s =
                            Query<IKWO_YHBA_DYBASSGSKindItem>(rows_->GetDYBAItem(i));
                        s && !DYBAHasParam(s->GetExtParams(), "AddData"))
                        edtRZSGYS_->setText(QString::number(s->GetRZSGYS()));
            return 0;
        } catch (const std::exception& e) {
            TraceError(std::string("[Tfrm_DYBADetailEdit.GetEditDetailItems]") + e.what());
            return -1;
        }
    }

    void InitViewState() {
        SetTitle(Q(kind_.title) + (shownMode_ == 0   ? QStringLiteral("新增")
                                   : shownMode_ == 1 ? QStringLiteral("修改")
                                                     : QStringLiteral("查看")));
        basic_.search->SetActive(shownMode_ == 0);
        btnSave_->setEnabled(shownMode_ != 2);
        for (size_t i = 0; i < kind_.panels.size(); ++i) {
            const bool on = shownMode_ != 2 && wanted_[i];
            for (TKWOEdit* e :
                 findChild<QWidget*>(QString::fromLatin1(kind_.panels[i].name))->findChildren<TKWOEdit*>())
                e->setEnabled(on);
        }
        if (edtRZSGYS_)
            edtRZSGYS_->setReadOnly(shownMode_ == 2);
        ShowAll(nullptr);
        modified_ = false;
    }

    // Every bound control but `skip` shows its row's value; an empty date shows the prompt.
    void ShowAll(TKWOEdit* skip) {
        for (const Binding& b : bindings_) {
            if (b.edit == skip)
                continue;
            Ref<IKWO_YHBA_DYBAItem> row = RowOf(*b.panel);
            if (!row)
                continue;
            const QSignalBlocker block(b.edit);
            const std::string text = row->GetPropTextByName(b.field->prop);
            if (auto* d = qobject_cast<TWendrixDateEdit*>(b.edit)) {
                const QDate date = QDate::fromString(Q(text), QStringLiteral("yyyy-MM-dd"));
                d->SetDate(date.isValid() ? std::optional<QDate>(date) : std::nullopt);
            } else {
                b.edit->setText(Q(text));
            }
        }
    }

    // Every bound control into its row: dates as "yyyy-mm-dd", empty when none; numbers left empty as 0.
    void SetViewToData() {
        for (const Binding& b : bindings_) {
            Ref<IKWO_YHBA_DYBAItem> row = RowOf(*b.panel);
            if (!row)
                continue;
            std::string text;
            if (auto* d = qobject_cast<TWendrixDateEdit*>(b.edit))
                text = d->Date() ? d->Date()->toString(QStringLiteral("yyyy-MM-dd")).toStdString()
                                 : std::string();
            else
                text = b.edit->text().trimmed().toStdString();
            if (text.empty() && (b.field->type == T::Count || b.field->type == T::Amount))
                text = "0";
            row->SetPropTextByName(b.field->prop, text);
        }
    }

    void DataChanged(TKWOEdit* control) {
        try {
            SetViewToData();
            const Binding* b = nullptr;
            for (const Binding& c : bindings_)
                if (c.edit == control)
                    b = &c;
            if (!b)
                throw std::runtime_error("获取属性出错：" + control->objectName().toStdString());
            Ref<IKWO_YHBA_DYBAItem> row = RowOf(*b->panel);
            if (!row)
                return;
            std::string prop = b->field->prop;
            bool changed = true;
            if (Ref<IKWO_YHBA_DYBAKindItem> k = Query<IKWO_YHBA_DYBAKindItem>(row)) {
                std::string stored, name = prop;
                if (!k->CheckPropChanged(stored, name) && name == prop && mode_ == 0) {
                    DYBARemoveParam(row.get(), "DataChanged", prop);
                    changed = false;
                }
            }
            if (Ref<IKWO_YHBA_DYBANDBGBItem> report = Query<IKWO_YHBA_DYBANDBGBItem>(row);
                report && MovesOverall(prop))
                report->Recalculate();
            if (changed) {
                modified_ = true;
                DYBAAddParam(row.get(), "DataChanged", prop);
                ShowAll(control);
            }
        } catch (const std::exception& e) {
            TraceError(std::string("[Tfrm_DYBADetailEdit.DoDataChangeEvent]") + e.what());
        }
    }

    void CommonChanged() {
        modified_ = true;
        for (int i = 0; i < rows_->GetCount(); ++i)
            DYBAAddParam(rows_->GetDYBAItem(i).get(), "DataCommonChanged", "RZSGYS");
    }

    void Picked(INsrItem* payee) {
        if (!payee)
            return;
        payee_ = payee;
        if (std::string(kind_.balb) == "DYBA03") {
            // The payee's contact goes into the bound edits, and so into the row, as if typed.
            BuildRows(payee_.get(), mode_);
            ShowAll(nullptr);
            for (const Binding& b : bindings_) {
                const std::string prop = b.field->prop;
                if (prop == "LXDZ" || prop == "LXDH") {
                    b.edit->setText(Q(payee->GetPropTextByName(prop)));
                    DataChanged(b.edit);
                }
            }
            return;
        }
        BuildRows(payee_.get(), mode_);
        ShowAll(nullptr);
    }

    int BeforeSave() {
        if (!payee_) {
            GetUIService()->ShowInfo("纳税人信息不全，系统不能进行保存，请检查!");
            return -1;
        }
        // The listed company's months of employment go into each touched row.
        if (edtRZSGYS_)
            for (int i = 0; i < rows_->GetCount(); ++i)
                if (Ref<IKWO_YHBA_DYBAItem> r = rows_->GetDYBAItem(i);
                    DYBAHasParam(r->GetExtParams(), "DataChanged"))
                    r->SetPropTextByName("RZSGYS", edtRZSGYS_->text().trimmed().isEmpty()
                                                       ? std::string("0")
                                                       : edtRZSGYS_->text().trimmed().toStdString());
        for (int i = rows_->GetCount() - 1; i >= 0 && rows_->GetCount() > 1; --i) {
            Ref<IKWO_YHBA_DYBAItem> r = rows_->GetDYBAItem(i);
            if (DYBAHasParam(r->GetExtParams(), "AddData") &&
                !DYBAHasParam(r->GetExtParams(), "DataChanged")) {
                heldBack_->AddDYBAItem(r.get());
                rows_->Delete(i);
            }
        }
        for (int i = 0; i < rows_->GetCount(); ++i)
            rows_->GetDYBAItem(i)->SetNsrItem(payee_.get());
        return 0;
    }

    int CheckSave() {
        bool untouched = rows_->GetCount() == 0;
        for (int i = 0; i < rows_->GetCount(); ++i) {
            const std::string params = rows_->GetDYBAItem(i)->GetExtParams();
            untouched =
                untouched || (DYBAHasParam(params, "AddData") && !DYBAHasParam(params, "DataChanged"));
        }
        if (untouched) {
            GetUIService()->ShowInfo("未填写任何激励方式数据，不允许保存，请检查。");
            return -1;
        }
        for (const Binding& b : bindings_)
            if (auto* d = qobject_cast<TWendrixDateEdit*>(b.edit);
                d && d->isEnabled() && !d->text().trimmed().isEmpty() && !d->CommitText()) {
                GetUIService()->ShowInfo("您输入的日期不合法，请重新输入");
                d->setFocus();
                return -1;
            }
        for (int i = 0; i < rows_->GetCount(); ++i) {
            std::string message, field;
            if (!rows_->GetDYBAItem(i)->CheckData(message, field)) {
                GetUIService()->ShowInfo(message);
                return -1;
            }
        }
        return 0;
    }

    int DoSave() {
        if (shownMode_ == 2)
            return -1;
        // New rows are inserted and stored rows updated, whatever way the editor was opened.
        bool stored = false;
        for (int i = 0; i < rows_->GetCount(); ++i)
            stored = stored || !rows_->GetDYBAItem(i)->GetRecordKey().empty();
        if (kindManager_->SaveItems(rows_.get(), stored ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;",
                                    GetUIService()->GetProgressView().get()) != 0) {
            GetUIService()->ShowInfo(kindManager_->GetErrorInfo()->GetErrorMsg());
            return -1;
        }
        GetUIService()->ShowInfo("保存成功");
        return 0;
    }

    void SaveClicked() {
        SetViewToData();
        if (BeforeSave() == 0 && CheckSave() == 0 && DoSave() == 0) {
            accept();
            return;
        }
        // What was held back is the editor's again.
        for (int i = 0; i < heldBack_->GetCount(); ++i)
            rows_->AddDYBAItem(heldBack_->GetDYBAItem(i).get());
        heldBack_->Clear();
    }

    const EditKind& kind_;
    int mode_;
    const int shownMode_;
    Ref<IKWO_YHBA_DYBADeclareItem> declare_;
    IKWO_YHBA_DYBAManager* manager_;
    Ref<IKWO_YHBA_DYBAKindManager> kindManager_;
    Ref<IKWO_YHBA_DYBAItems> rows_;
    Ref<IKWO_YHBA_DYBAItems> heldBack_;
    Ref<INsrItem> payee_;
    int groupKey_ = 0;
    std::vector<bool> wanted_;
    std::vector<Binding> bindings_;
    bool modified_ = false;

    FilingPayeePanel basic_;
    TKWOEdit* edtRZSGYS_ = nullptr;
    TKWOSpeedButton* btnSave_ = nullptr;
};

}  // namespace

int ShowFrmDYBADetailEdit(int mode, IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAItem* row) {
    TraceScope trace("ShowFrmDYBADetailEdit");
    try {
        const EditKind* kind = declare ? KindOf(declare->GetBALB()) : nullptr;
        if (!kind || !GetKWO_YHBA_DYBAManager())
            return -1;
        bool any = false;
        for (const EditPanel& p : kind->panels)
            any = any || !p.flag || declare->GetPropTextByName(p.flag) != "0";
        if (!any)
            return -1;
        // The dialog lives for its modal run only.
        Tfrm_DYBADetailEdit dialog(*kind, mode, declare, row);
        if (dialog.Prepare() != 0)
            return -1;
        return dialog.exec() == QDialog::Accepted ? 0 : -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowFrmDYBADetailEdit]") + e.what());
        return -1;
    }
}

}  // namespace kwo::ui
