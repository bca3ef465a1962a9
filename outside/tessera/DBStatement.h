#pragma once
// The prepared statements of one statement text, run in order with the values of its parameter list.
// Each statement is prepared when its turn first comes, so that a text may create a table and then
// fill it; the prepared statements are kept for the next run of the same text.

#include <sqlite3.h>

#include <string>
#include <vector>

#include "outside/tessera/DBConnection.h"
#include "outside/tessera/DBParams.h"
#include "outside/tessera/DBResult.h"

namespace kwo::tessera {

class TStatementList {
  public:
    explicit TStatementList(IDBConnection& conn) : conn_(conn) {}
    ~TStatementList() { Finalize(); }
    TStatementList(const TStatementList&) = delete;
    TStatementList& operator=(const TStatementList&) = delete;

    const std::string& Text() const { return text_; }
    // A new text; `params` is rebuilt for its parameter names.
    void SetText(const std::string& sql, TDBParamList& params);
    // SetText unless `sql` is the current text; a text that cannot be taken leaves the reason in `error`.
    void Take(const std::string& sql, TDBParamList& params, std::string& error);

    // Runs every statement. A statement that yields columns loads `result` when one is given (the last
    // such statement's rows stay). False with the reason in `error` at the first failure.
    // With a `window` (rows), the last statement's result is read that many rows at a time: Run loads
    // the first window and leaves the statement open while more may follow; Fetch loads the next.
    bool Run(TDBParamList& params, TResultSet* result, std::string& error, int window = 0);
    // The next window of the open result (none left: an empty one, and the result is closed). False
    // with the reason when a step fails or the connection was closed meanwhile.
    bool Fetch(TResultSet* result, std::string& error);
    bool CursorOpen() const { return cursor_ != nullptr; }
    void CloseCursor();
    int Changes() const { return changes_; }

  private:
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::vector<int> paramOf;     // list position of each sqlite parameter (index 1 at position 0)
        std::vector<uint64_t> bound;  // the version of each parameter bound to it (0: none yet)
    };
    bool PrepareNext(TDBParamList& params, std::string& error);
    void Finalize();

    IDBConnection& conn_;
    std::string text_;
    std::vector<Prepared> prepared_;
    size_t tail_ = 0;        // where the next statement to prepare begins
    bool complete_ = false;  // every statement of the text is prepared
    uint64_t generation_ = 0;
    int changes_ = 0;
    sqlite3_stmt* cursor_ = nullptr;  // the statement a windowed result still reads
    int window_ = 0;
};

}  // namespace kwo::tessera
