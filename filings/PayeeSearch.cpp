#include "filings/PayeeSearch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include "filings/FilingWidgets.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/TaxNsrManagerAccess.h"

namespace kwo::ui {

namespace {

constexpr size_t kListLimit = 50;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TFilingPayeeSearch::TFilingPayeeSearch(QWidget* dialog, QWidget* panel, TKWOEdit* gh, TKWOEdit* xm,
                                       TKWOEdit* zzhm, TKWOEdit* kind)
    : QObject(dialog), dialog_(dialog), panel_(panel), edits_{gh, xm, zzhm}, kind_(kind) {
    if (ITaxNsrManager* payees = GetTaxNsrManager()) {
        Ref<INsrItems> all = payees->GetAllNsrItems();
        for (int i = 0; all && i < all->GetCount(); ++i)
            if (Ref<INsrItem> p = all->GetNsrItem(i); p && !p->IsAbnormal())
                candidates_.push_back(p);
    }
    listPanel_ = new QWidget(dialog);
    listPanel_->setObjectName(QStringLiteral("pnlListBox"));
    auto* layout = new QVBoxLayout(listPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(listPanel_);
    list_->setObjectName(QStringLiteral("lstNsr"));
    list_->setStyleSheet(
        QStringLiteral("QListWidget { border: 1px solid #C8C8C9; background: white; }"
                       "QListWidget::item { height: 20px; }"));
    layout->addWidget(list_);
    listPanel_->hide();
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });
    for (TKWOEdit* e : edits_)
        connect(e, &QLineEdit::textEdited, this, [this] {
            picked_ = false;
            Search();
        });
}

TFilingPayeeSearch::~TFilingPayeeSearch() {
    Stop();
}

void TFilingPayeeSearch::SetActive(bool active) {
    active_ = active;
    for (TKWOEdit* e : edits_)
        e->setEnabled(active);
}

void TFilingPayeeSearch::Start() {
    qApp->installEventFilter(this);
}

void TFilingPayeeSearch::Stop() {
    qApp->removeEventFilter(this);
}

TKWOEdit* TFilingPayeeSearch::Edit(int kind) const {
    return edits_[kind >= 0 && kind < 3 ? kind : 0];
}

void TFilingPayeeSearch::SetSelected(INsrItem* payee) {
    selected_ = payee;
    ShowPayee(payee);
}

void TFilingPayeeSearch::Reset() {
    picked_ = false;
    SetSelected(nullptr);
}

void TFilingPayeeSearch::ShowPayee(INsrItem* payee) {
    filling_ = true;
    if (payee) {
        const QString texts[] = {Q(payee->GetGH()), Q(payee->GetXM()), Q(payee->GetZZHM())};
        for (int k = 0; k < 3; ++k)
            if (edits_[k]->text().trimmed() != texts[k])
                edits_[k]->setText(texts[k]);
        kind_->setText(Q(FilingDocumentKind(payee)));
    } else {
        for (TKWOEdit* e : edits_)
            e->clear();
        kind_->clear();
    }
    filling_ = false;
}

void TFilingPayeeSearch::Enter(int kind) {
    searchKind_ = kind;
    Search();
}

void TFilingPayeeSearch::Search() {
    const QString filter = Edit(searchKind_)->text().trimmed().toUpper();
    list_->clear();
    entries_.clear();
    for (size_t i = 0; i < candidates_.size() && entries_.size() < kListLimit; ++i) {
        INsrItem* p = candidates_[i].get();
        QString field, first, second;
        switch (searchKind_) {
            case 0:
                if (p->GetGH().empty())
                    continue;
                field = first = Q(p->GetGH());
                second = Q(p->GetXM());
                break;
            case 1:
                field = first = Q(p->GetXM());
                second = Q(p->GetGH());
                break;
            default:
                field = first = Q(p->GetZZHM());
                second = Q(p->GetXM());
                break;
        }
        if (!filter.isEmpty() && !field.toUpper().contains(filter))
            continue;
        const QString text = second.isEmpty() ? first : first + QLatin1Char('[') + second + QLatin1Char(']');
        if (text.isEmpty())
            continue;
        list_->addItem(text);
        entries_.push_back(static_cast<int>(i));
    }
    if (entries_.empty()) {
        HideList(true);
        return;
    }
    TKWOEdit* edit = Edit(searchKind_);
    const QPoint at = edit->mapTo(dialog_, QPoint(0, edit->height() - 2));
    listPanel_->setGeometry(at.x(), at.y(), edit->width() + 24, 120);
    listPanel_->raise();
    listPanel_->show();
    list_->setCurrentRow(0);
}

void TFilingPayeeSearch::HideList(bool resetOthers) {
    listPanel_->hide();
    if (!resetOthers)
        return;
    filling_ = true;
    for (int kind = 0; kind < 3; ++kind)
        if (kind != searchKind_)
            Edit(kind)->clear();
    kind_->clear();
    filling_ = false;
    picked_ = false;
}

void TFilingPayeeSearch::Pick() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    selected_ = candidates_[static_cast<size_t>(entries_[static_cast<size_t>(row)])];
    ShowPayee(selected_.get());
    listPanel_->hide();
    picked_ = true;
    Edit(searchKind_)->setFocus();
    if (onPick_)
        onPick_(selected_.get());
}

bool TFilingPayeeSearch::eventFilter(QObject* watched, QEvent* e) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const int kind = watched == edits_[0] ? 0 : watched == edits_[1] ? 1 : watched == edits_[2] ? 2 : -1;
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (active_ && widget && widget->window() == dialog_ && kind < 0 &&
                !listPanel_->isAncestorOf(widget) && widget != listPanel_) {
                if (listPanel_->isVisible()) {
                    listPanel_->hide();
                    if (!picked_) {
                        Edit(searchKind_)->clear();
                        panel_->setFocus();
                    }
                }
            } else if (kind >= 0 && Edit(kind)->isEnabled() && !listPanel_->isVisible()) {
                Enter(kind);
            }
            break;
        case QEvent::FocusIn:
            if (kind >= 0 && !filling_)
                Enter(kind);
            break;
        case QEvent::FocusOut:
            if (kind >= 0 && selected_ && !listPanel_->isVisible())
                ShowPayee(selected_.get());
            break;
        case QEvent::KeyPress:
            if (kind >= 0) {
                auto* key = static_cast<QKeyEvent*>(e);
                const bool listed = listPanel_->isVisible();
                switch (key->key()) {
                    case Qt::Key_Down:
                        if (listed && list_->currentRow() + 1 < list_->count())
                            list_->setCurrentRow(list_->currentRow() + 1);
                        return true;
                    case Qt::Key_Up:
                        if (listed && list_->currentRow() > 0)
                            list_->setCurrentRow(list_->currentRow() - 1);
                        return true;
                    case Qt::Key_Escape:
                        listPanel_->hide();
                        return true;
                    case Qt::Key_Backspace:
                        filling_ = true;
                        for (int other = 0; other < 3; ++other)
                            if (other != kind)
                                Edit(other)->clear();
                        filling_ = false;
                        break;
                    case Qt::Key_Return:
                    case Qt::Key_Enter:
                        if (listed)
                            Pick();
                        return true;
                    default:
                        break;
                }
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace kwo::ui
