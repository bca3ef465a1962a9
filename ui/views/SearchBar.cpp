#include "ui/views/SearchBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/WrapRow.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {

TSearchBar::TSearchBar(const TSearchBarLook& look, QWidget* parent) : QWidget(parent) {
    if (look.name)
        setObjectName(QString::fromUtf8(look.name));
    // A widget of a class of its own paints the background its style sheet gives only when asked to.
    setAttribute(Qt::WA_StyledBackground, true);
    if (look.styleSheet)
        setStyleSheet(QString::fromUtf8(look.styleSheet));
    // The buttons are made where they stand, so that the tab order passes them there.
    const auto makeButtons = [this, &look] {
        search_ = MakeButton(look, QStringLiteral("查询"), look.searchName);
        if (look.resetButton)
            reset_ = MakeButton(look, QStringLiteral("重置"), look.resetName);
    };
    for (const TSearchField& field : look.fields) {
        if (field.kind == TSearchFieldKind::Buttons && look.searchButton && !search_)
            makeButtons();
        customs_.push_back(field.kind == TSearchFieldKind::Custom ? field.make(this) : nullptr);
        fields_.push_back(customs_.back() ? nullptr : MakeField(look, field));
        resets_.emplace_back(field.kind, field.checked);
    }
    if (look.searchButton && !search_)
        makeButtons();
    if (look.arrange == TSearchBarArrange::Grid)
        ArrangeGrid(look);
    else if (look.arrange == TSearchBarArrange::Lines)
        ArrangeLines(look);
    else
        ArrangeRow(look);
    if (search_)
        connect(search_, &QPushButton::clicked, this, &TSearchBar::Searched);
    if (reset_)
        connect(reset_, &QPushButton::clicked, this, [this] {
            Reset();
            emit Cleared();
        });
    hide();
}

QWidget* TSearchBar::MakeField(const TSearchBarLook& look, const TSearchField& field) {
    QWidget* made = nullptr;
    switch (field.kind) {
        case TSearchFieldKind::Text: {
            QLineEdit* edit = look.kitFields ? new TKWOEdit(this) : new QLineEdit(this);
            if (field.maxLength > 0)
                edit->setMaxLength(field.maxLength);
            made = edit;
            break;
        }
        case TSearchFieldKind::Choice: {
            QComboBox* choice = look.kitFields ? new TKWOComboBox(this) : new QComboBox(this);
            for (int i = 0; i < field.items.size(); ++i)
                choice->addItem(field.items[i], i);
            made = choice;
            break;
        }
        case TSearchFieldKind::Check: {
            QCheckBox* box =
                look.kitFields ? new TKWOCheckBox(field.caption, this) : new QCheckBox(field.caption, this);
            box->setChecked(field.checked);
            made = box;
            break;
        }
        case TSearchFieldKind::Custom:
        case TSearchFieldKind::Buttons:
        case TSearchFieldKind::Stretch:
            return nullptr;
    }
    const bool sized = field.kind == TSearchFieldKind::Text || field.kind == TSearchFieldKind::Choice;
    if (sized && look.fieldHeight > 0)
        made->setFixedHeight(look.fieldHeight);
    if (sized && look.fieldMinWidth > 0)
        made->setMinimumWidth(look.fieldMinWidth);
    if (field.width > 0)
        made->setFixedWidth(field.width);
    if (!field.inputMethod)
        made->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (field.name)
        made->setObjectName(QString::fromUtf8(field.name));
    if (field.hidden)
        made->hide();
    return made;
}

QPushButton* TSearchBar::MakeButton(const TSearchBarLook& look, const QString& caption, const char* name) {
    QPushButton* button = look.button ? look.button(caption, this) : new QPushButton(caption, this);
    if (name)
        button->setObjectName(QString::fromUtf8(name));
    return button;
}

void TSearchBar::ArrangeRow(const TSearchBarLook& look) {
    const std::vector<TSearchField>& fields = look.fields;
    // Each caption stays with its field and the fields wrap onto further lines where the page is
    // narrower than they need: the bar never makes the page wider than a laptop's screen.
    auto* row = new TWrapRow(this, look.spacing >= 0 ? look.spacing : 6);
    if (look.margins)
        row->setContentsMargins(*look.margins);
    const auto group = [this, row] {
        auto* place = new QWidget(this);
        auto* line = new QHBoxLayout(place);
        line->setContentsMargins(0, 0, 0, 0);
        row->addWidget(place);
        return std::pair{place, line};
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind == TSearchFieldKind::Buttons || fields[i].kind == TSearchFieldKind::Stretch)
            continue;
        auto [place, line] = group();
        if (fields[i].kind != TSearchFieldKind::Check && !fields[i].caption.isEmpty())
            line->addWidget(new QLabel(fields[i].caption, place));
        if (customs_[i])
            line->addLayout(customs_[i]);
        else
            line->addWidget(fields_[i]);
        if (fields[i].hidden)
            place->hide();
    }
    if (!search_)
        return;
    auto [place, line] = group();
    AddButtons(*line);
}

void TSearchBar::ArrangeGrid(const TSearchBarLook& look) {
    const std::vector<TSearchField>& fields = look.fields;
    auto* grid = new QGridLayout(this);
    if (look.margins)
        grid->setContentsMargins(*look.margins);
    if (look.spacing >= 0) {
        grid->setHorizontalSpacing(look.spacing);
        grid->setVerticalSpacing(look.spacing);
    }
    // The check boxes and the buttons share the last line.
    auto* last = new QHBoxLayout;
    int line = 0;
    int place = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind == TSearchFieldKind::Check) {
            last->addWidget(fields_[i]);
            continue;
        }
        if (fields[i].hidden || fields[i].kind == TSearchFieldKind::Buttons ||
            fields[i].kind == TSearchFieldKind::Stretch)
            continue;
        if (place + fields[i].span > look.columns) {
            place = 0;
            ++line;
        }
        auto* caption = new QLabel(fields[i].caption, this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, line, place * 2);
        if (customs_[i])
            grid->addLayout(customs_[i], line, place * 2 + 1, 1, fields[i].span * 2 - 1);
        else
            grid->addWidget(fields_[i], line, place * 2 + 1, 1, fields[i].span * 2 - 1);
        place += fields[i].span;
        if (place == look.columns) {
            place = 0;
            ++line;
        }
    }
    if (place != 0)
        ++line;
    last->addStretch();
    AddButtons(*last);
    grid->addLayout(last, line, 0, 1, look.columns * 2);
}

void TSearchBar::ArrangeLines(const TSearchBarLook& look) {
    const std::vector<TSearchField>& fields = look.fields;
    auto* lines = new QVBoxLayout(this);
    if (look.margins)
        lines->setContentsMargins(*look.margins);
    if (look.spacing >= 0)
        lines->setSpacing(look.spacing);
    auto* line = new QHBoxLayout;
    lines->addLayout(line);
    bool buttonsPlaced = false;
    const auto placeButtons = [&] {
        AddButtons(*line);
        buttonsPlaced = true;
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        const TSearchField& field = fields[i];
        if (field.newLine) {
            line = new QHBoxLayout;
            lines->addLayout(line);
        }
        if (field.kind == TSearchFieldKind::Buttons) {
            placeButtons();
            continue;
        }
        if (field.kind == TSearchFieldKind::Stretch) {
            line->addStretch();
            continue;
        }
        if (field.hidden)
            continue;
        if (field.kind != TSearchFieldKind::Check && !field.caption.isEmpty()) {
            if (look.lead > 0)
                line->addSpacing(look.lead);
            line->addWidget(new QLabel(field.caption, this));
        }
        if (customs_[i])
            line->addLayout(customs_[i]);
        else
            line->addWidget(fields_[i]);
    }
    if (!buttonsPlaced)
        placeButtons();
}

void TSearchBar::AddButtons(QBoxLayout& line) const {
    for (QPushButton* button : {search_, reset_})
        if (button)
            line.addWidget(button);
}

void TSearchBar::UseToggle(QPushButton* toggle) {
    toggle_ = toggle;
    toggle_->setCheckable(true);
    connect(toggle_, &QPushButton::clicked, this, [this] { Toggle(); });
}

bool TSearchBar::Toggle() {
    // Hidden rather than not visible: a bar of a list not shown yet unfolds as well.
    const bool unfold = isHidden();
    setVisible(unfold);
    if (toggle_) {
        toggle_->setChecked(unfold);
        toggle_->setText(unfold ? QString::fromUtf8(ui::kFoldSearchCaption)
                                : QString::fromUtf8(ui::kUnfoldSearchCaption));
    }
    emit Toggled(unfold);
    return unfold;
}

void TSearchBar::Reset() {
    for (size_t i = 0; i < fields_.size(); ++i) {
        const auto [kind, checked] = resets_[i];
        if (kind == TSearchFieldKind::Text)
            Text(i)->clear();
        else if (kind == TSearchFieldKind::Choice)
            Choice(i)->setCurrentIndex(Choice(i)->count() > 0 ? 0 : -1);
        else if (kind == TSearchFieldKind::Check)
            Check(i)->setChecked(checked);
    }
}

}  // namespace kwo::ui
