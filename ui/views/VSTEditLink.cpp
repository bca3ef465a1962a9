/*
 * Makes, fills and reads the in-cell editor of a record grid. The constructor hands the base class
 * one callback for each of these steps and one that places the widget. MakeEditor picks the widget
 * by editor kind, LoadEditor puts the cell's shown text into it, and StoreEditor passes the edited
 * text to the commit callback or, without one, to the model. The search box also remembers the
 * payee behind a picked choice, so the callback can get the record and not only its text.
 */
#include "ui/views/VSTEditLink.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <exception>

#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/WendraxEditEx.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The lines of a list text, trimmed, without empty ones.
QStringList Lines(const QString& text) {
    // SkipEmptyParts drops empty lines and the check after trimming drops those of blanks only:
    // "A\n  \n B" gives "A" and "B".
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty())
            lines << trimmed;
    return lines;
}

// The search box: its choices, each with the payee it stands for (none for document kinds), and the
// payee of the choice last picked.
class TSearchBox : public QComboBox {
  public:
    explicit TSearchBox(QWidget* parent) : QComboBox(parent) {
        setEditable(true);
        // Typed text must not become an item of its own, since it would have no entry in payees_.
        setInsertPolicy(QComboBox::NoInsert);
        setStyleSheet(QStringLiteral("QComboBox { border: 1px solid #E5E9E5; background: white; }"));
    }
    // Text and payee are added in step, so an item's index is also its index in payees_; null
    // stands for a choice without a payee.
    void AddChoice(const QString& text, Ref<INsrItem> payee) {
        addItem(text);
        payees_.push_back(std::move(payee));
    }
    // Only a choice taken from the list counts as picked, not a text typed to the end.
    void Finish() {
        auto* completer = new QCompleter(model(), this);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        setCompleter(completer);
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& text) { Choose(text); });
    }
    // The payee picked last, as long as the box still shows its choice.
    INsrItem* Chosen() const { return chosen_ && currentText() == chosenText_ ? chosen_.get() : nullptr; }

  private:
    // A text missing from the list clears the pick. The text is kept so that Chosen can notice
    // later typing: after picking "A", editing it to "AB" makes Chosen return null.
    void Choose(const QString& text) {
        const int i = findText(text);
        chosen_ = i >= 0 ? payees_[static_cast<size_t>(i)] : nullptr;
        chosenText_ = text;
    }

    std::vector<Ref<INsrItem>> payees_;
    Ref<INsrItem> chosen_;
    QString chosenText_;
};

}  // namespace

// The lambdas capture this before the members below are initialized, so the base constructor may
// store them but must not call them.
TVstEditLink::TVstEditLink(int editorKind, int inputKind, int maxLength, int decimals, QObject* parent)
    : TPropertyEditLink(kOwnEditor,
                        {[this](QWidget* host, const QModelIndex& index) { return MakeEditor(host, index); },
                         [this](QWidget* editor, const QModelIndex& index) { LoadEditor(editor, index); },
                         [this](QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) {
                             StoreEditor(editor, model, index);
                         },
                         [](QWidget* editor, const QRect& cell) { editor->setGeometry(cell); }},
                        parent),
      editorKind_(editorKind),
      inputKind_(inputKind),
      maxLength_(maxLength),
      decimals_(decimals) {}

QWidget* TVstEditLink::MakeEditor(QWidget* parent, const QModelIndex& index) const {
    switch (editorKind_) {
        case 0: {
            auto* edit = new TWendraxEditEx(parent);
            edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter);
            // Kind 2 passes 0 decimals whatever decimals_ holds.
            if (inputKind_ == 1 || inputKind_ == 2)
                edit->SetNumericInput(inputKind_ == 2 ? 0 : decimals_);
            if (maxLength_ > 0)
                edit->setMaxLength(maxLength_);
            return edit;
        }
        case 1:
            return new TWendrixDateEdit(parent);
        case 2: {
            auto* box = new TSearchBox(parent);
            // Once choices_ is set, even to a text without lines, neither the dictionary nor the
            // payees are asked.
            if (choices_) {
                if (inputKind_ == 3)
                    for (const QString& choice : Lines(*choices_))
                        box->AddChoice(choice, nullptr);
            } else if (inputKind_ == 5) {
                try {
                    for (const QString& name : Lines(Q(GetZZLXCodeDict()->GetNameList())))
                        box->AddChoice(name, nullptr);
                } catch (const std::exception&) {
                    // Without the dictionary the box offers no kinds; what is typed still counts.
                }
            } else if (ITaxNsrManager* payees = GetTaxNsrManager()) {
                Ref<INsrItems> all = payees->GetAllNsrItems();
                // The loop condition covers a null list, which leaves the box without choices.
                for (int i = 0; all && i < all->GetCount(); ++i) {
                    Ref<INsrItem> p = all->GetNsrItem(i);
                    if (!p)
                        continue;
                    box->AddChoice(inputKind_ == 6 ? Q(p->GetZZHM() + "[" + p->GetXM() + "]") : Q(p->GetXM()),
                                   p);
                }
            }
            box->Finish();
            return box;
        }
        default:
            return nullptr;
    }
}

void TVstEditLink::LoadEditor(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A text that is not in the list gives index -1, which empties the edit field, so the text
        // is set afterwards. Loading is no pick: Chosen stays null until a choice is taken.
        box->setCurrentIndex(box->findText(text));
        box->setEditText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
    }
}

void TVstEditLink::StoreEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QString text;
    INsrItem* chosen = nullptr;
    // TSearchBox has no Q_OBJECT macro, which qobject_cast needs, so the box is recognized by
    // dynamic_cast.
    if (auto* box = dynamic_cast<TSearchBox*>(editor)) {
        text = box->currentText();
        chosen = box->Chosen();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        text = edit->text();
    }
    if (commit_) {
        commit_(index.row(), index.column(), text, chosen);
        return;
    }
    model->setData(index, text, Qt::EditRole);
}

}  // namespace kwo::ui
