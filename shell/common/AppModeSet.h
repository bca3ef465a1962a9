#pragma once
// The old-rules desk's application mode: one company ("1") or several ("2"), kept as "SysConfig" /
// "AppMode" in the user configuration. The multi-company mode has a start entry for the starting program
// (portalgate): an XDG desktop entry "Veldane.desktop" in the user's desktop folder and in the user's
// applications folder.

#include <QFrame>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "shell/common/CustomForm.h"

namespace kwo::shell {

// Where the start entries lie: the desktop and the applications folder (XDG, from the user's
// environment); empty when the system names no such folder.
struct TStartEntryPlaces {
    std::string desktop;
    std::string applications;
    static TStartEntryPlaces OfUser();
};

// The entry exists in either folder.
bool HasStartEntry(const TStartEntryPlaces& places);
// Writes the entry into both folders (made when missing), starting `program`; false when neither
// could be written.
bool CreateStartEntry(const TStartEntryPlaces& places, const std::string& program);
// Removes it from both folders where it exists.
void RemoveStartEntry(const TStartEntryPlaces& places);

class TfrmAppModeSet : public Tfrm_CustomEx {
  public:
    // `program`: the starting program the entry runs; empty: portalgate in the application folder.
    explicit TfrmAppModeSet(TStartEntryPlaces places = TStartEntryPlaces::OfUser(), std::string program = {},
                            QWidget* parent = nullptr);
    void btnSaveClick();
    // The check after the first showing: a multi-company installation without its entry is offered one.
    void tmrHintTimer();

    QToolButton* btnSave;
    QRadioButton* rbSimpleMode;
    QRadioButton* rbMultyMode;
    QTimer* tmrHint;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void MarkChoice();
    TStartEntryPlaces places_;
    std::string program_;
    QFrame* pnlSimple_;
    QFrame* pnlMulty_;
};

}  // namespace kwo::shell
