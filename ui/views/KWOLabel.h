#pragma once
// The label of the edit dialogs: plain text with an optional red "*" before a required field's
// caption, a link look under the mouse, an embossed look when disabled, and a small markup
// (<B> <I> <U> <BR>, <FS=..> <FF=..> <FC=..> <COLOR=..> with their closing tags).

#include <QLabel>

#include <optional>
#include <vector>

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/Redraw.h"

namespace kwo::ui {

// One character of a markup caption as it is drawn; line 0 is the first.
struct TKWOLabelGlyph {
    QChar ch;
    QFont font;
    TColor color = clBlack;
    int line = 0;
};

class TKWOLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TKWOLabel(QWidget* parent = nullptr);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { Redraw(this, transparent_, on); }
    bool IsHtml() const { return isHtml_; }
    void SetIsHtml(bool on) { Redraw(this, isHtml_, on); }
    bool IsLink() const { return isLink_; }
    void SetIsLink(bool on);
    QFont LinkFont() const { return linkFont_; }
    void SetLinkFont(const QFont& font);
    bool Marked() const { return marked_; }
    void SetMarked(bool on) { Redraw(this, marked_, on); }
    TColor MarkColor() const { return markColor_; }
    void SetMarkColor(TColor color) { Redraw(this, markColor_, color); }
    int MarkPadding() const { return markPadding_; }
    void SetMarkPadding(int padding) { Redraw(this, markPadding_, padding); }
    bool Hover() const { return hover_; }

    // A colour value of the markup: a "cl" name, "#RRGGBB", "$00BBGGRR" or a decimal number.
    static std::optional<TColor> ReadMarkupColor(const QString& value);
    // The characters of a markup caption with the font and colour each is drawn in.
    static std::vector<TKWOLabelGlyph> ParseMarkup(const QString& caption, const QFont& font, TColor color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void PaintMarkup(QPainter& painter);
    void PaintPlain(QPainter& painter);

    bool transparent_ = true;
    bool isHtml_ = false;
    bool isLink_ = false;
    QFont linkFont_;
    bool marked_ = false;
    TColor markColor_ = 0x2079FF;
    int markPadding_ = 8;
    bool hover_ = false;
};

}  // namespace kwo::ui
