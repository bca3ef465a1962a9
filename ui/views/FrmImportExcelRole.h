#pragma once
// "导入规则设置": which file column feeds which column of the standard import template. A file with
// the template's own header needs no dialog; otherwise the mapping comes from the rule remembered for
// files with the same header, or from the automatic matching of the import reader, and the user may
// change it. Every required template column must be fed; the confirmed rule is remembered, and so are
// the captions of the match dictionary.

#include <QLabel>
#include <QTableWidget>

#include <string>
#include <vector>

#include "framework/records/ColumnInfos.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/ProgressViewIntf.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/SettingsStore.h"

namespace kwo::ui {

// One mapping record, handed to the importing screen.
struct TExcelColumnInfoRec {
    std::string FieldName;
    std::string ExcelCaption;  // empty when no file column feeds it
    int Column = -1;
    std::string TemplateCaption;
    int Required = 0;
    std::string Example;
    friend bool operator==(const TExcelColumnInfoRec&, const TExcelColumnInfoRec&) = default;
};

// Where the import finds its dictionary and keeps what it remembers.
struct ImportContext {
    ISettingsStore& settings;
    std::string configsPath;  // the folder of DKDJInfoDict.xml, ending with "/"
    int agentId = 0;
    // Shown while the file is matched column by column; the UI service's when null.
    Ref<IProgressView> progress;
};

// The header hash of a row: its trimmed cells joined without "*", GBK bytes folded h = h * 131 + byte.
int32_t HeaderHash(const std::vector<std::string>& cells);

class TfrmImportExcelRole : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmImportExcelRole(ImportContext context, QWidget* parent = nullptr);

    // False with a message (empty when a warning box said it already) when the file cannot be mapped.
    bool InitConfigForm(const std::string& fileName, const std::string& settingName,
                        IColumnInfos* templateColumns, const std::string& templateFile, std::string& message);
    bool IdenticalToTemplate() const { return identical_; }
    const std::vector<TExcelColumnInfoRec>& Records() const { return records_; }

    // The file column of a record as the user chose it ("<空>" for none).
    void SetExcelColumn(int record, const std::string& headerText);
    // "下一步": false (the dialog stays) while a required column has no file column.
    bool Next();
    // "重新设置": the automatic matching again.
    void Reset();

    QString CaptionLine() const { return caption_->text(); }
    QString MissingLine() const { return missing_->text(); }
    QTableWidget* Grid() const { return grid_; }
    std::vector<std::string> HeaderTexts() const;

  private:
    bool FindKeyRow();
    void InstallColumnEditor();
    bool UseRememberedRule();
    bool AutoMatch();
    void FillFromTemplate();
    void RefreshGrid();
    std::string CellOf(int col, int row) const;
    std::string HeaderOf(int col) const;
    std::string RuleText() const;
    void RememberCaptions();

    ImportContext context_;
    Ref<IExcelService> excel_;
    Ref<IExcelSheet> sheet_;
    std::string fileName_;
    std::string settingName_;
    Ref<IColumnInfos> templateColumns_;
    int keyRow_ = -1;
    int exampleRow_ = -1;
    bool identical_ = false;
    std::vector<TExcelColumnInfoRec> records_;
    QLabel* caption_;
    QLabel* missing_;
    QTableWidget* grid_;
};

// Fills |records| with a mapping the caller may import with; true when it does. The dialog runs only
// when the file is not the template itself.
bool GetExcelRoleText(ImportContext context, const std::string& fileName, const std::string& settingName,
                      IColumnInfos* templateColumns, const std::string& templateFile, std::string& message,
                      std::vector<TExcelColumnInfoRec>& records);

}  // namespace kwo::ui
