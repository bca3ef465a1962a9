#pragma once
// The client's file and folder choosers: Qt's own dialog rather than the desktop's, so that it speaks
// Chinese whatever language the system runs in (its cells too: an entry's kind, size and date), opening
// at the folder of the field the choice goes into.

#include <QString>
#include <QWidget>

#include <memory>

class QFileDialog;

namespace kwo::ui {

enum class TChooserKind { OpenFile, SaveFile, Folder };

struct TChooser {
    TChooserKind kind = TChooserKind::OpenFile;
    QString caption;
    // What the field the choice goes into holds now: a file, a folder, a bare file name or nothing.
    QString field;
    QString filter;  // Qt's form: "Excel文件 (*.xls *.xlsx);;所有文件 (*.*)"
    QString suffix;  // given to a saved file's name that has none
};

// Where a chooser opens for a field holding `field`. A whole path opens where it points: an existing
// folder or file as it is, a file not made yet in its folder, else the nearest folder above it that
// exists. A bare name (or nothing) goes into `lastFolder`, the folder the clerk chose from last, else
// into the clerk's documents folder (XDG), else the home folder. Never the program's folder.
QString ChooserStart(const QString& field, const QString& lastFolder);

// The chooser made and set up but not shown, for a caller that runs it itself.
std::unique_ptr<QFileDialog> NewChooser(QWidget* owner, const TChooser& chooser, const QString& lastFolder);

// Runs the chooser modally: the path chosen, empty when it was cancelled.
QString Choose(QWidget* owner, const TChooser& chooser, const QString& lastFolder);

}  // namespace kwo::ui
