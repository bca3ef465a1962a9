#pragma once
// The radio button of the kit dialogs, the check box's twin with a round glyph.

#include <QImage>
#include <QRadioButton>

namespace kwo::ui {

class TKWORadioButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit TKWORadioButton(const QString& caption = {}, QWidget* parent = nullptr);

    void SetGlyph(const QImage& strip);
    void SetCheckedGlyph(const QImage& strip);
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool on) { tabOnEnter_ = on; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& tag) { extraTag_ = tag; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QImage glyph_;
    QImage checkedGlyph_;
    bool tabOnEnter_ = true;
    bool hot_ = false;
    QString extraTag_;
};

}  // namespace kwo::ui
