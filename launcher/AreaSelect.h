#pragma once
// The installation's area and the other static settings of AppComs/Main/KxStatic.cfg ([StaticInfo]),
// and the form in which the user picks the area the first time: 36 areas (the provinces and the five
// cities listed separately in the state plan), found by typing their pinyin initials.

#include <QDialog>
#include <QString>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class QLabel;

namespace kwo::ui {
class TIntelligentSearch;
class TPNGImageButtonEx;
class TWendrixImage;
class TWendrixImageButton;
}  // namespace kwo::ui

namespace kwo::launcher {

using NameValues = std::vector<std::pair<std::string, std::string>>;

// False when the file does not exist. Each name's value in the section replaces the pair's value
// when it is not empty.
bool ReadStaticInfo(const std::filesystem::path& file, const std::string& section, NameValues& values);
// False when the file does not exist or there is nothing to write; otherwise writes every pair.
bool WriteStaticInfo(const std::filesystem::path& file, const std::string& section, const NameValues& values);

// The application type written when none is stored: P F 0 ` Q U ` Y N.
inline constexpr const char* kDefaultAppType = "PF0`QU`YN";

// The stored area code; without one, backs the file up as KxStatic-empty.cfg, asks the user in the
// area form and stores the choice (with the defaults of appType and InnerVerType) in the user's own copy
// of the file (framework/core/Paths.h). Empty when the file is missing or the user left without a
// choice; nothing is written then.
std::string ReadAreaCode(const std::filesystem::path& installFolder);

struct TItem {
    QString name;  // the five cities are indented by 12 blanks
    QString code;
};

// The 36 areas in their fixed order.
const std::vector<TItem>& AreaTable();

class Tfrm_AreaSelect : public QDialog {
    Q_OBJECT
  public:
    explicit Tfrm_AreaSelect(QWidget* parent = nullptr);
    ~Tfrm_AreaSelect() override;

    // Empty until the user chose an area.
    QString ChosenCode() const { return chosenCode_; }
    const std::vector<TItem>& Areas() const { return areas_; }

    // The click on "请选择" or the arrow: moves the tips down and opens the search box.
    void lblSelectClick();
    void btn_EnterClick();

    ui::TWendrixImage* imgAreaSelect;
    QLabel* lblTitle;
    QLabel* lblArea;
    QLabel* lblSelect;
    ui::TWendrixImage* imgArrow;
    QLabel* lblTip1;
    QLabel* lblTip2;
    ui::TWendrixImageButton* btn_Enter;
    ui::TPNGImageButtonEx* btn_Close;
    ui::TIntelligentSearch* search;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LoadAreas();
    void FillSearch();
    void CompleteSelect(const QVariant& payload);

    QString chosenCode_;
    std::vector<TItem> areas_;
};

}  // namespace kwo::launcher
