#include "outside/tessera/DBStatement.h"

#include <exception>

namespace kwo::tessera {

void TStatementList::SetText(const std::string& sql, TDBParamList& params) {
    Finalize();
    text_ = sql;
    params.Rebuild(ScanParamNames(text_));
}

void TStatementList::Take(const std::string& sql, TDBParamList& params, std::string& error) {
    try {
        if (sql != text_)
            SetText(sql, params);
    } catch (const std::exception& e) {
        error = e.what();
    }
}

void TStatementList::CloseCursor() {
    if (cursor_ && conn_.Generation() == generation_)
        sqlite3_reset(cursor_);
    cursor_ = nullptr;
}

bool TStatementList::Fetch(TResultSet* result, std::string& error) {
    if (!cursor_)
        return true;
    if (conn_.Generation() != generation_) {
        cursor_ = nullptr;
        result->Clear();
        error = "the connection was closed while a result was read";
        conn_.NoteFailure(error);
        return false;
    }
    const int rc = result->LoadWindow(cursor_, window_, true);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(conn_.Db());
        conn_.NoteFailure(error);
    }
    CloseCursor();
    return rc == SQLITE_DONE;
}

void TStatementList::Finalize() {
    CloseCursor();
    // After the connection closed, its statements were finalized with it.
    if (conn_.Generation() == generation_) {
        for (auto& p : prepared_)
            sqlite3_finalize(p.stmt);
    }
    prepared_.clear();
    tail_ = 0;
    complete_ = false;
}

bool TStatementList::PrepareNext(TDBParamList& params, std::string& error) {
    sqlite3* db = conn_.Db();
    const char* start = text_.c_str() + tail_;
    const char* next = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, start, static_cast<int>(text_.size() - tail_), &stmt, &next) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return false;
    }
    tail_ = next ? static_cast<size_t>(next - text_.c_str()) : text_.size();
    if (!stmt) {  // only blanks, ";" or comments were left
        complete_ = true;
        return true;
    }
    Prepared p{stmt, {}, {}};
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        int at = (name && name[0] == ':') ? params.IndexOfExact(name + 1) : -1;
        if (at < 0) {
            error = std::string("unsupported parameter ") + (name ? name : "?") +
                    "; parameters are written :NAME";
            sqlite3_finalize(stmt);
            return false;
        }
        p.paramOf.push_back(at);
    }
    p.bound.assign(p.paramOf.size(), 0);
    prepared_.push_back(std::move(p));
    if (tail_ >= text_.size())
        complete_ = true;
    return true;
}

bool TStatementList::Run(TDBParamList& params, TResultSet* result, std::string& error, int window) {
    CloseCursor();
    if (!conn_.CheckReady(error))
        return false;
    if (generation_ != conn_.Generation()) {
        Finalize();
        generation_ = conn_.Generation();
    }
    sqlite3* db = conn_.Db();
    changes_ = 0;
    bool ranAny = false;
    for (size_t k = 0;; ++k) {
        if (k == prepared_.size()) {
            if (complete_)
                break;
            if (!PrepareNext(params, error)) {
                conn_.NoteFailure(error);
                return false;
            }
            if (k == prepared_.size())
                break;
        }
        Prepared& p = prepared_[k];
        // A value bound before stays bound: only the parameters changed since are bound again.
        for (size_t i = 0; i < p.paramOf.size(); ++i) {
            TDBParam& param = params.At(p.paramOf[i]);
            if (p.bound[i] == param.Version())
                continue;
            p.bound[i] = param.Bind(p.stmt, static_cast<int>(i + 1)) == SQLITE_OK ? param.Version() : 0;
        }
        int rc;
        if (result && sqlite3_column_count(p.stmt) > 0) {
            sqlite3_stmt* stmt = p.stmt;  // a look ahead may move the prepared list
            // Only the text's last statement is read in windows: the ones after it must run now.
            if (window > 0 && !complete_ && k + 1 == prepared_.size() && !PrepareNext(params, error)) {
                conn_.NoteFailure(error);
                return false;
            }
            const bool last = complete_ && k + 1 == prepared_.size();
            rc = result->LoadWindow(stmt, last ? window : 0, false);
            if (rc == SQLITE_ROW) {
                cursor_ = stmt;
                window_ = window;
                changes_ = 0;
                return true;
            }
        } else {
            while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
            }
        }
        sqlite3_stmt* ran = prepared_[k].stmt;
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            sqlite3_reset(ran);
            conn_.NoteFailure(error);
            return false;
        }
        sqlite3_reset(ran);
        changes_ = sqlite3_changes(db);
        ranAny = true;
    }
    if (!ranAny) {
        error = "no statement to run";
        conn_.NoteFailure(error);
        return false;
    }
    return true;
}

}  // namespace kwo::tessera
