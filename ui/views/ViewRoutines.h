#pragma once
// Routines every screen uses: the choice prompt in front of combo items, showing a business service's
// error record, a fingerprint of a dialog's inputs, the errors of a JSON check result, and stepping
// through the rows of a grid, and feeding a drop-down button from a screen's pop-up menu.

#include <QAbstractItemView>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/records/ErrorInfo.h"
#include "ui/views/PopMenuControl.h"

class QMenu;

namespace kwo::ui {

// "－请选择－" alone for blank items, else in front of them as the first line.
QString AddChooseItem(const QString& items);

// Code 2: the message names a result file, shown in the file viewer and then deleted when it is one of
// the client's own temporary files (inside |tempFolder|); a user's file is never deleted. Any other
// code: the message in the information box. An empty message shows nothing.
void ShowErrorInfo(const std::string& caption, IErrorInfo* error, const std::string& buttonText,
                   const std::filesystem::path& tempFolder);
// Deletes |file| when it lies inside |folder|; true when it did.
bool RemoveFileInside(const std::filesystem::path& file, const std::filesystem::path& folder);

// The values of the dialog's visible inputs joined in creation order: edits and combos their text, the
// search box its text, check and radio buttons "是"/"否", date edits "YYYYMMDD", cascading pickers
// their four chosen names, labels named "lb..." their caption.
std::string GetDialogInputText(QWidget& dialog);

// "【title】编辑错误:message" per element of a JSON array whose Type is not "Hint", in the information
// box; 0 when there was none, -1 otherwise (also for an empty or broken text).
int ShowJSONResultMessage(const std::string& title, const std::string& json);

// The first row selected and focused; false for an empty grid.
bool VSTHasFirstNode(QAbstractItemView& view);
// The next (previous) row; false when there is none, otherwise whether a further one follows.
bool VSTSelectNextNode(QAbstractItemView& view);
bool VSTSelectPrevNode(QAbstractItemView& view);

// The drop-down entries a screen made from its pop-up menus, in the order they were added; the screen
// owns them until it frees them (on destroy).
using TPopRecList = std::vector<TPopRec>;

// One record per item of |menu| in order: the item's text, object name, visibility and enabled state;
// each is added to |control| and appended to |list|. The records are a picture of the menu when built:
// a screen that changes its items builds them anew.
void BuildPopRecList(TPopRecList& list, const QMenu& menu, TPopControl& control);
// Disposes of the records from the last to the first and leaves the list empty.
void FreePopRecList(TPopRecList& list);
// Runs the first menu item of |form| (its actions, in creation order) whose object name is the record's
// command name, as a click on it would: a disabled item does nothing. False when no item has the name.
bool RunMenuItemByName(QWidget& form, const TPopRec& rec);
// A drop-down button on |parent| captioned |caption| whose entries are the items of |menu| (their
// records appended to |list|): choosing an entry runs the item of that name on |form|.
TPopControl* NewMenuPopControl(const QString& caption, const QMenu& menu, TPopRecList& list, QWidget& form,
                               QWidget* parent);

}  // namespace kwo::ui
