#pragma once
// A label whose caption carries the kit's own markup: "<BR>" breaks the line, "<ff=name>" sets the font
// family, "<fs=n>" the size in points and "<fc=$00BBGGRR>" the colour, given blue-green-red as the
// screens' colour values are. A setting holds from its tag to the next of its kind. Shown as Qt rich
// text; everything else is the caption's plain text.

#include <QLabel>
#include <QString>

namespace kwo::ui {

// The caption as Qt rich text; a tag that is not one of the four stays as text.
QString WendrixMarkupToHtml(const QString& caption);

class TWendrixLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TWendrixLabel(QWidget* parent = nullptr);
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }

  private:
    QString caption_;
};

}  // namespace kwo::ui
