#pragma once
// The shell's module pages: the frame learns of a page's F1 (1296) and of its end (1302 with the page's
// key and address); the page with page tools (Tfrm_CustomEx) asks the frame to maximise or restore it
// (1329 "max" / "reset").

#include <QPushButton>
#include <QWidget>
#include <string>

namespace kwo::shell {

class Tfrm_Custom : public QWidget {
  public:
    // `formKey` is the function code under which the frame opened the page.
    explicit Tfrm_Custom(std::string formKey, QWidget* parent = nullptr);
    ~Tfrm_Custom() override;
    const std::string& FormKey() const { return formKey_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

  private:
    std::string formKey_;
};

class Tfrm_CustomEx : public Tfrm_Custom {
  public:
    explicit Tfrm_CustomEx(std::string formKey, QWidget* parent = nullptr);
    // 1 normal, 2 maximised.
    int PageState() const { return state_; }
    void SetPageState(int state);

    QPushButton* spToolPageMax;
    QPushButton* spToolPageForm;
    QPushButton* spToolPageClose;

  protected:
    // The page tools keep to the page's top right corner, above the page's own controls.
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* tools_ = nullptr;
    int state_ = 1;
};

}  // namespace kwo::shell
