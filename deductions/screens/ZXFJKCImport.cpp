/*
 * Runs a bulk import in which worker threads only read workbooks and the thread that owns the
 * importer does all the checking, saving and reporting. Start launches the workers; each puts its
 * workbook in read_ under mutex_ and emits BookRead, which is queued to Drain. Drain takes full
 * batches, applies the rules and passes the results to SaveBatch, and Finish joins the workers,
 * builds the summary and may start one repair run. The counters and lists belong to the owning
 * thread and need no lock; the workers share only next_, cancelled_, the queue and the file list,
 * which stays fixed during a run.
 */
#include "deductions/screens/ZXFJKCImport.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <filesystem>

#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/screens/ZXFJKCViewEntry.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/ExcelServiceIntf.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

const std::string kLine(51, '=');

std::string Trimmed(const std::string& text) {
    size_t a = 0, b = text.size();
    // The cast matters: where char is signed, the bytes of UTF-8 Chinese text are negative and
    // would be trimmed as if they were blanks.
    while (a < b && static_cast<unsigned char>(text[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(text[b - 1]) <= 32)
        --b;
    return text.substr(a, b - a);
}

void Append(std::string& list, const std::string& entry) {
    list += (list.empty() ? "" : "\r\n") + entry;
}

Ref<IProgressView> Progress() {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : Ref<IProgressView>();
}

}  // namespace

const std::string& ZXFJKCSheet::Cell(int col, int row) const {
    static const std::string none;
    // Out-of-range positions read as empty, so rules can probe neighbouring cells without checking
    // bounds. The reference points to a shared static string or into the sheet, so it must not
    // outlive the sheet.
    if (col < 0 || col > 20 || row < 0 || row > 20)
        return none;
    return cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
}

int ZXFJKCSheet::RowCount() const {
    // Row 0 and column 0 do not count: a sheet whose last text in columns 1 to 19 is in row 7
    // gives 7, and one with text only in column 0 gives 1.
    for (int r = 20; r >= 1; --r)
        for (int c = 1; c <= 19; ++c)
            if (!Cell(c, r).empty())
                return r;
    return 1;
}

// Runs on worker threads, where an escaping exception would end the program, so standard
// exceptions are traced here and the failure is reported through `read`.
ZXFJKCBook ReadZXFJKCBook(const std::string& file) {
    ZXFJKCBook book;
    book.file = file;
    try {
        Ref<IExcelService> excel = NewExcelService();
        if (!excel->LoadFromFile(file))
            return book;
        Ref<IExcelSheets> sheets = excel->GetSheets();
        for (int i = 0; i < sheets->GetCount() && i < 10; ++i) {
            Ref<IExcelSheet> sheet = sheets->GetSheet(i);
            ZXFJKCSheet& s = book.sheets.emplace_back();
            s.name = sheet->GetName();
            // These limits keep the indices inside the 21 by 21 block: rows 0 to 20 and columns 0
            // to 19 are copied, and cells beyond the sheet's own size stay empty.
            const int rows = std::min(21, sheet->GetRowCount()), cols = std::min(20, sheet->GetColCount());
            for (int c = 0; c < cols; ++c)
                for (int r = 0; r < rows; ++r)
                    s.cells[static_cast<size_t>(c)][static_cast<size_t>(r)] =
                        Trimmed(sheet->GetCellText(c, r));
        }
        // Set last, so a workbook that fails halfway still counts as unread even though some
        // sheets are already in it.
        book.read = true;
    } catch (const std::exception& e) {
        TraceError("[ReadZXFJKCBook]" + file + " " + e.what());
    }
    return book;
}

int ZXFJKCRepairMinutes(int unreadable) {
    // The division rounds down: 5 workbooks make 50 seconds, which is 0 and is raised to 1 minute;
    // 13 make 130 seconds, which gives 2.
    return std::max(1, unreadable * 10 / 60);
}

TZXFJKCImport::TZXFJKCImport(QObject* parent) : QObject(parent) {
    // BookRead is emitted on worker threads; the queued connection moves Drain to the thread of
    // this object, where the counters, the database work and the progress view are used.
    connect(this, &TZXFJKCImport::BookRead, this, &TZXFJKCImport::Drain, Qt::QueuedConnection);
}

TZXFJKCImport::~TZXFJKCImport() {
    // The flag goes first so that each worker stops after its current workbook. Joining here,
    // while the object is still whole, keeps workers from touching destroyed members.
    cancelled_ = true;
    StopWorkers();
}

// Waits for workbooks still being read, so the caller must not hold mutex_: a worker needs it to
// deliver its result before it can end.
void TZXFJKCImport::StopWorkers() {
    for (std::thread& t : workers_)
        if (t.joinable())
            t.join();
    workers_.clear();
}

void TZXFJKCImport::Start(const QStringList& files, bool repair, int workers) {
    if (running_ || files.isEmpty())
        return;
    Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
    // The first four characters are the year, so "202403" gives "2024"; without the business
    // service the year is empty.
    year_ = business ? business->GetSDYF().substr(0, 4) : std::string();
    repair_ = repair;
    running_ = true;
    cancelled_ = false;
    next_ = 0;
    files_.clear();
    files_.reserve(static_cast<size_t>(files.size()));
    for (const QString& file : files)
        files_.push_back(file.toStdString());
    processed_ = full_ = part_ = failed_ = noData_ = unreadable_ = 0;
    partList_.clear();
    failedList_.clear();
    abnormalList_.clear();
    noDataList_.clear();
    unreadableFiles_.clear();
    summary_.clear();
    // The first file decides the folder for the whole run, and failed workbooks are copied to a
    // subfolder of it.
    folder_ = QFileInfo(files.front()).absolutePath().toStdString() + "/";
    failedFolder_ = folder_ + "无法导入的文件/";
    TraceMessage("开始导入目录：" + folder_);
    const int n = static_cast<int>(files.size());
    if (Ref<IProgressView> progress = Progress()) {
        progress->Start("正在导入Excel文件，请稍等", n, "进度");
        progress->SetPosition(0);
    }
    // There are never more threads than files: 3 files with the default of 6 give 3 threads, and a
    // request for 0 still gives 1.
    for (int w = 0; w < std::clamp(workers, 1, n); ++w)
        workers_.emplace_back([this, n] {
            // The atomic increment hands each index to exactly one worker. A cancelled run may
            // leave an index claimed but unread.
            for (int i = next_++; i < n && !cancelled_; i = next_++) {
                ZXFJKCBook book = ReadZXFJKCBook(files_[static_cast<size_t>(i)]);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    read_.push_back(std::move(book));
                }
                emit BookRead();
            }
        });
}

void TZXFJKCImport::Cancel() {
    cancelled_ = true;
    // Drain is queued explicitly because the workers may have nothing more to deliver, and then no
    // BookRead would come to end the run.
    QMetaObject::invokeMethod(this, &TZXFJKCImport::Drain, Qt::QueuedConnection);
}

void TZXFJKCImport::Drain() {
    // There is one queued call for each workbook but only one batch for up to 50, so many calls
    // find nothing to do, and some arrive after the run has ended.
    if (!running_)
        return;
    // A stopped run checks no further workbook.
    if (cancelled_) {
        Finish("用户终止操作");
        return;
    }
    std::vector<ZXFJKCBook> books;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A batch is one transaction: wait for a full one unless the last workbooks are in.
        const int delivered = processed_ + static_cast<int>(read_.size());
        if (read_.size() < static_cast<size_t>(kBatch) && delivered < static_cast<int>(files_.size()))
            return;
        while (!read_.empty() && books.size() < static_cast<size_t>(kBatch)) {
            books.push_back(std::move(read_.front()));
            read_.pop_front();
        }
    }
    std::vector<std::pair<std::string, ZXFJKCBookResult>> batch;
    // The workbooks' heads are read and saved one by one, with the same few statements each.
    Ref<IInterface> statements;
    try {
        statements = GetKWO_ZXFJKC_ZNJYManager()->OpenBatch();
    } catch (const std::exception&) {
        // Without the deduction service each workbook reports it as it is checked.
    }
    for (const ZXFJKCBook& book : books) {
        ++processed_;
        if (!book.read) {
            ++unreadable_;
            unreadableFiles_ << QString::fromStdString(book.file);
            AddFailed(book.file, "读取失败,请检查文件是否异常");
            continue;
        }
        ZXFJKCBookResult result;
        try {
            // If the rules throw, result keeps its default outcome Failed and has no heads, so
            // SaveBatch lists the workbook as failed without touching the database for it.
            result = ImportZXFJKCBook(book, year_);
        } catch (const std::exception& e) {
            TraceError("[ProcessSingleMemoryExcel]" + book.file + " " + e.what());
            result.message = "文件读取失败";
        }
        batch.emplace_back(book.file, std::move(result));
    }
    if (!batch.empty())
        SaveBatch(batch);
    // Released before Finish, which opens windows and may start another run.
    statements = nullptr;
    if (Ref<IProgressView> progress = Progress())
        progress->SetPosition(processed_);
    if (processed_ >= static_cast<int>(files_.size()))
        Finish({});
}

// One transaction for the batch, a savepoint for each workbook's heads: a head that cannot be saved
// takes back only its own workbook, which is named in the summary.
void TZXFJKCImport::SaveBatch(std::vector<std::pair<std::string, ZXFJKCBookResult>>& batch) {
    Ref<IDBMechanism> db = GetDBMechanism();
    Ref<IDBCommand> cmd = db->NewCommand();
    // When a transaction is already open the batch joins it and leaves the commit to whoever began
    // it.
    const bool own = !db->InTransaction() && db->BeginTrans();
    for (auto& [file, result] : batch) {
        const std::string name = QFileInfo(QString::fromStdString(file)).fileName().toStdString();
        std::string saveError;
        if (!result.heads.empty()) {
            // The same savepoint name serves each workbook in turn, so it has to be released
            // before the next one starts.
            cmd->ExecSQL("SAVEPOINT zxfjkc_book");
            for (auto& [manager, head] : result.heads)
                if (!head->SaveObject(false)) {
                    std::string text = head->GetErrorInfo()->GetErrorMsg();
                    if (text.empty())
                        text = manager->GetErrorInfo()->GetErrorMsg();
                    // The first head that fails ends the loop; its own error text is preferred,
                    // and the manager's is used when that is empty.
                    saveError = "\r\n保存失败：" + text + "\r\n";
                    break;
                }
            // Rolling back to a savepoint undoes the work but leaves the savepoint open, which is
            // why the release follows in both cases.
            if (!saveError.empty())
                cmd->ExecSQL("ROLLBACK TO zxfjkc_book");
            cmd->ExecSQL("RELEASE zxfjkc_book");
        }
        if (!saveError.empty()) {
            AddFailed(file, result.message + saveError);
            continue;
        }
        switch (result.outcome) {
            case ZXFJKCBookResult::Imported:
                ++full_;
                break;
            case ZXFJKCBookResult::Partly:
                ++part_;
                Append(partList_, "[" + name + "]文件部分导入成功:" + result.message);
                break;
            case ZXFJKCBookResult::NoData:
                ++noData_;
                Append(noDataList_, "[" + name + "]文件无法导入:" + result.message);
                break;
            case ZXFJKCBookResult::Failed:
                AddFailed(file, result.message);
                break;
        }
    }
    if (own && !db->CommitTrans()) {
        db->RollbackTrans();
        TraceError("[BatchSaveSheetData]" + db->GetLastErrorText());
    }
}

void TZXFJKCImport::AddFailed(const std::string& file, const std::string& message) {
    ++failed_;
    const QString path = QString::fromStdString(file);
    Append(failedList_, "[" + QFileInfo(path).fileName().toStdString() + "]文件导入失败:" + message);
    // A repair run started by Finish goes over files the first run has already copied, so they are
    // not copied again.
    if (repair_)
        return;
    std::error_code ec;
    // The error_code overloads report instead of throwing. A folder that could not be created
    // shows up as the copy's error, which is the one traced; a file of the same name is replaced.
    std::filesystem::create_directories(failedFolder_, ec);
    std::filesystem::copy_file(file, failedFolder_ + QFileInfo(path).fileName().toStdString(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        TraceError("[AddFailedFile]" + file + " " + ec.message());
}

void TZXFJKCImport::Finish(const std::string& message) {
    if (!running_)
        return;
    // Order matters: clearing running_ turns later Drain calls away, the flag stops the workers,
    // and only after the join can the queue be emptied without new workbooks arriving. Workbooks
    // read but not yet checked are dropped here.
    running_ = false;
    cancelled_ = true;
    StopWorkers();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        read_.clear();
    }
    if (Ref<IProgressView> progress = Progress())
        progress->Finish();
    std::string s = kLine + "\r\n共读取[" + std::to_string(files_.size()) + "]个Excel文件";
    if (!message.empty())
        s += "\r\n" + message;
    bool any = false;
    // Adds one count to the sentence and leaves out zeros; only the first gets "其中". For 7
    // imported and 3 failed it gives "，其中[7]个文件导入成功，[3]个文件导入失败".
    auto part = [&](int count, const char* text) {
        if (count <= 0)
            return;
        s += std::string("，") + (any ? "" : "其中") + "[" + std::to_string(count) + "]" + text;
        any = true;
    };
    part(full_, "个文件导入成功");
    part(part_, "个文件部分导入成功");
    part(failed_, "个文件导入失败");
    part(noData_, "个文件无可导数据");
    s += "\r\n" + kLine + "\r\n";
    for (const auto& [heading, list] :
         {std::pair<const char*, const std::string*>{"以下文件部分导入成功：", &partList_},
          {"以下文件导入失败：", &failedList_},
          {"以下文件导入异常：", &abnormalList_},
          {"以下文件无可导数据：", &noDataList_}})
        if (!list->empty())
            s += std::string(heading) + "\r\n" + *list + "\r\n" + kLine + "\r\n";
    summary_ = s;
    Ref<IUIService> ui = GetUIService();
    if (ui)
        ui->ShowResultText(summary_, "保存;确定", "导入");
    // A repair is offered only after a first run that was not stopped, so a repair run cannot lead
    // to another one.
    const bool offer = !repair_ && message.empty() && unreadable_ > 0;
    // A copy is needed because Start clears unreadableFiles_ before it has finished with its
    // argument.
    const QStringList again = unreadableFiles_;
    emit Finished();
    if (!offer || !ui)
        return;
    char question[256];
    std::snprintf(question, sizeof question,
                  "您导入的文件存在部分读取失败的，程序将自动尝试修复，%s可能耗时%d分钟，是否继续？", "\r\n",
                  ZXFJKCRepairMinutes(unreadable_));
    if (ui->ShowConfirm(question))
        Start(again, true);
}

}  // namespace kwo::ui
