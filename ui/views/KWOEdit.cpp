#include "ui/views/KWOEdit.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

namespace {
constexpr TColor kDisabledFace = 16118512;
constexpr int kTextMargin = 8;
}  // namespace

TKWOEdit::TKWOEdit(QWidget* parent) : TCheckedControl(parent) {
    setFrame(false);
    UseKitDefaultFont(*this);
    resize(120, 32);
    setMinimumHeight(32);
    setTextMargins(kTextMargin, 0, kTextMargin, 0);
    setAttribute(Qt::WA_Hover);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!formatting_)
            UpdateValueFromText();
    });
    UpdateColors();
}

TKWOEdit::~TKWOEdit() {
    ReleaseBalloon();
}

QString TKWOEdit::FormatNumber(double value, int decimals) {
    return QString::number(value, 'f', std::max(0, decimals));
}

std::optional<double> TKWOEdit::ReadNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

QString TKWOEdit::DisplayText(double value) const {
    QString n = FormatNumber(value, decimals_);
    switch (inputStyle_) {
        case TInputStyle::ISPercent:
            return n + QStringLiteral("%");
        case TInputStyle::IsCurrency:
            return QStringLiteral("￥") + n;
        case TInputStyle::ISNumber:
            return n;
        case TInputStyle::ISText:
            break;
    }
    return text();
}

QString TKWOEdit::Bare(QString t) const {
    if (inputStyle_ == TInputStyle::IsCurrency && t.startsWith(QStringLiteral("￥")))
        t.remove(0, 1);
    if (inputStyle_ == TInputStyle::ISPercent && t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return t;
}

void TKWOEdit::SetInputStyle(TInputStyle style) {
    if (style == inputStyle_)
        return;
    inputStyle_ = style;
    formatting_ = true;
    setText(style == TInputStyle::ISText ? QString() : DisplayText(value_));
    formatting_ = false;
}

void TKWOEdit::SetValue(double value) {
    if (!IsNumberStyle())
        return;
    value_ = value;
    formatting_ = true;
    setText(hasFocus() ? FormatNumber(value_, decimals_) : DisplayText(value_));
    formatting_ = false;
}

void TKWOEdit::SetDecimalLength(int decimals) {
    if (decimals == decimals_)
        return;
    decimals_ = decimals;
    SetValue(value_);
}

std::optional<Amount> TKWOEdit::AmountValue() const {
    QString bare = Bare(text()).trimmed();
    if (bare.isEmpty())
        return Amount();
    if (!ReadNumber(bare))
        return std::nullopt;
    return Amount::Parse(bare.toStdString());
}

void TKWOEdit::SetAmountValue(Amount value) {
    SetValue(value.ToDouble());
    formatting_ = true;
    QString n = QString::fromStdString(value.Format(decimals_));
    setText(hasFocus() || inputStyle_ == TInputStyle::ISNumber ? n
            : inputStyle_ == TInputStyle::ISPercent            ? n + QStringLiteral("%")
                                                               : QStringLiteral("￥") + n);
    formatting_ = false;
}

void TKWOEdit::UpdateValueFromText() {
    if (!IsNumberStyle())
        return;
    value_ = ReadNumber(Bare(text())).value_or(0);
}

int TKWOEdit::Room(int typed) const {
    if (typedLength_ <= 0)
        return typed;
    const int kept = static_cast<int>(text().size() - selectedText().size());
    return std::clamp(typedLength_ - kept, 0, typed);
}

void TKWOEdit::keyPressEvent(QKeyEvent* event) {
    if (tabOnEnter_ && TabOnEnterKey(this, event))
        return;
    if (typedLength_ > 0 && event->matches(QKeySequence::Paste) && !isReadOnly()) {
        const QString pasted = QGuiApplication::clipboard()->text();
        const int room = Room(static_cast<int>(pasted.size()));
        if (room < pasted.size()) {
            if (room > 0)
                insert(pasted.left(room));
            return;
        }
    }
    if (typedLength_ > 0 && !event->text().isEmpty() && event->text()[0].isPrint() &&
        Room(static_cast<int>(event->text().size())) < event->text().size())
        return;  // swallowed: the field is full
    if (IsNumberStyle()) {
        const QString t = event->text();
        const bool copyPaste = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste);
        if (!t.isEmpty() && t[0].isPrint() && !copyPaste) {
            const QChar c = t[0];
            if (c == QLatin1Char('.') ? text().contains(QLatin1Char('.')) : !c.isDigit())
                return;  // swallowed
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TKWOEdit::focusInEvent(QFocusEvent* event) {
    if (IsNumberStyle()) {
        formatting_ = true;
        setText(FormatNumber(value_, decimals_));
        formatting_ = false;
    }
    hot_ = true;
    QLineEdit::focusInEvent(event);
    update();
    ShowBalloon();
}

void TKWOEdit::Reformat() {
    if (!IsNumberStyle())
        return;
    QString bare = Bare(text()).trimmed();
    if (bare.isEmpty())
        bare = QStringLiteral("0");
    auto number = ReadNumber(bare);
    if (!number) {
        // Left as typed, so that nothing the user entered is lost; the value counts 0.
        value_ = 0;
        return;
    }
    value_ = *number;
    setText(DisplayText(value_));
}

void TKWOEdit::focusOutEvent(QFocusEvent* event) {
    formatting_ = true;
    Reformat();
    formatting_ = false;
    hot_ = false;
    clickSelected_ = false;
    QLineEdit::focusOutEvent(event);
    update();
    ReleaseBalloon();
}

void TKWOEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (!clickSelected_ && event->button() == Qt::LeftButton) {
        clickSelected_ = true;
        selectAll();
    }
}

void TKWOEdit::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    emit OnMouseMoveIn();
    QLineEdit::enterEvent(event);
}

void TKWOEdit::leaveEvent(QEvent* event) {
    if (!hasFocus())
        hot_ = false;
    update();
    emit OnMouseMoveOut();
    QLineEdit::leaveEvent(event);
}

void TKWOEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!IsNumberStyle())
        QLineEdit::contextMenuEvent(event);
}

void TKWOEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    const int room = Room(static_cast<int>(committed.size()));
    if (room < committed.size()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(committed.left(room), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&cut);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TKWOEdit::dropEvent(QDropEvent* event) {
    if (typedLength_ > 0 && event->mimeData()->hasText() &&
        text().size() + event->mimeData()->text().size() > typedLength_) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void TKWOEdit::ShowBalloon() {
    hint_.Show(this, false, 0);
}

void TKWOEdit::ReleaseBalloon() {
    hint_.Release();
}

std::pair<TColor, TColor> TKWOEdit::FrameColors() const {
    if (!isEnabled() || isReadOnly())
        return {KitColorTable[0], KitColorTable[1]};
    if (hint_.IsError())
        return {KitColorTable[6], KitColorTable[7]};
    if (borderColor_)
        return {*borderColor_, hot_ ? KitColorTable[3] : KitColorTable[1]};
    if (hot_)
        return {KitColorTable[2], KitColorTable[3]};
    return {KitColorTable[0], KitColorTable[1]};
}

void TKWOEdit::UpdateColors() {
    QPalette pal = palette();
    const bool grey = isReadOnly() || !isEnabled();
    pal.setColor(QPalette::Base, grey ? ToQColor(kDisabledFace) : Qt::white);
    pal.setColor(QPalette::Text, ToQColor(kKitFontColor));
    // A box that cannot be used reads grey, so that it does not pass for one that can.
    pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(10066329));
    setPalette(pal);
}

void TKWOEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange)
        UpdateColors();
    QLineEdit::changeEvent(event);
}

QRect TKWOEdit::TextPlace() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The line edit keeps two pixels of room each side of its text, inside its margins.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
}

QString TKWOEdit::ShownText() const {
    const QString plain = text();
    if (!IsNumberStyle() || decimals_ <= 0 || hasFocus() || !passwordChar_.isNull())
        return plain;
    static const QRegularExpression number(QStringLiteral(R"(^([+-]?)(\d{4,})(\.\d*)?$)"));
    const QString bare = Bare(plain);
    const QRegularExpressionMatch match = number.match(bare);
    if (!match.hasMatch())
        return plain;
    QString digits = match.captured(2);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    const QString grouped = match.captured(1) + digits + match.captured(3);
    const QString shown =
        plain.left(plain.indexOf(bare)) + grouped + plain.mid(plain.indexOf(bare) + bare.size());
    // Where the field is too narrow for the separators it shows the plain figure whole.
    return fontMetrics().horizontalAdvance(shown) <= TextPlace().width() ? shown : plain;
}

void TKWOEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    if (const QString shown = ShownText(); shown != text()) {
        // The grouped figure over the plain one, in the field's own colours and alignment.
        const QRect place = TextPlace();
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.fillRect(place, palette().color(group, QPalette::Base));
        painter.setPen(palette().color(group, QPalette::Text));
        painter.setFont(font());
        painter.drawText(place,
                         static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()) &
                                          Qt::AlignHorizontal_Mask) |
                             Qt::AlignVCenter,
                         shown);
    }
    GdiCanvas canvas(painter);
    auto [line, halo] = FrameColors();
    const TRect r{0, 0, width(), height()};
    if (sideLines_ == kAllSideLines) {
        DrawRoundedEditFrame(canvas, r, line, halo);
        return;
    }
    if (!isEnabled()) {
        canvas.SetPenColor(clWhite);
        canvas.SetBrushClear(true);
        canvas.Rectangle(r);
        return;
    }
    canvas.SetPenColor(isReadOnly() ? KitColorTable[4] : line);
    canvas.SetBrushClear(true);
    canvas.Rectangle(r);
    if (!(sideLines_ & SL_LEFT))
        canvas.FillRect({0, 0, 1, r.Bottom}, clWhite);
    if (!(sideLines_ & SL_RIGHT))
        canvas.FillRect({r.Right - 1, 0, r.Right, r.Bottom}, clWhite);
    if (!(sideLines_ & SL_TOP))
        canvas.FillRect({0, 0, r.Right, 1}, clWhite);
    if (!(sideLines_ & SL_BUTTOM))
        canvas.FillRect({0, r.Bottom - 1, r.Right, r.Bottom}, clWhite);
}

namespace {

// The masking character of one edit; the rest of the look is the application's.
class TPasswordStyle : public QProxyStyle {
  public:
    explicit TPasswordStyle(QChar c) : c_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return c_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

  private:
    QChar c_;
};

}  // namespace

void TKWOEdit::SetPasswordChar(QChar c) {
    passwordChar_ = c.unicode() > 255 ? QLatin1Char('*') : c;
    if (passwordChar_.isNull()) {
        setEchoMode(QLineEdit::Normal);
        return;
    }
    auto* look = new TPasswordStyle(passwordChar_);
    look->setParent(this);
    setStyle(look);
    setEchoMode(QLineEdit::Password);
}

}  // namespace kwo::ui
