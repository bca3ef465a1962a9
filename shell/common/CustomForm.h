#pragma once
// The shell's module pages: the frame learns of a page's F1 (1296) and of its end (1302 with the page's
// key and address); the page with page tools (Tfrm_CustomEx) asks the frame to maximise or restore it
// (1329 "max" / "reset").

#include <QPushButton>
#include <QWidget>
#include <functional>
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

// The old-rules desk's online help around a settings page: told of the page's showing and closing
// with the page's function code, and the help strip's two buttons (business guide, common questions)
// at the page's right edge. The strip stays hidden until the desk shows it (`pnlRight1`).
struct TOnlineHelpCalls {
    std::function<void(const std::string&funcCode)> pageShown, pageClosed, businessGuide, commonQuestions;
};
class TOnlineHelpStrip : public QWidget {
  public:
    TOnlineHelpStrip(QWidget& page, std::string funcCode, TOnlineHelpCalls calls);
    QPushButton* imgYWZY;  // business guide
    QPushButton* imgCJWT;  // common questions

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string funcCode_;
    TOnlineHelpCalls calls_;
};

}  // namespace kwo::shell
