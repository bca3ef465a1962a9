#pragma once
// The database component: a connection (IDBMechanism) to an encrypted SQLite database, with queries that
// read a whole result into memory, commands that write, and named ":" parameters with bound values.
//
// Storage of values:
// - Amounts are bound as REAL (the four-decimal value as the nearest double). Any amount of up to 15
//   significant digits comes back exactly through AsCurrency, which rounds to four decimals, and SQL
//   arithmetic (SUM, comparisons, ORDER BY) works on the column as on any number. AsCurrency reads an
//   INTEGER as whole yuan, a REAL rounded to four decimals and a text by Amount::Parse.
// - Date-times are bound as text: "yyyy-MM-dd hh:nn:ss", "yyyy-MM-dd" for the date type and "hh:nn:ss"
//   for the time type.
//
// Transactions nest. BeginTrans and CommitTrans come in pairs; only the outermost pair commits. An inner
// RollbackTrans undoes the inner work at once (a savepoint) and dooms the whole transaction: the outer
// CommitTrans then rolls everything back and answers false, so that nothing is half-written. The same
// happens when the database itself ends the transaction after an error.
//
// Failures answer false (or an empty Ref) and leave their reason in GetLastErrorText of the object and
// of its connection. No exception leaves a call.
//
// Values and parameter lists belong to the object that handed them out. A value follows the current row
// of its query, as a field of a dataset does; it reads as null past the last row and once the query is
// closed or reopened. A connection and the objects it made are used by one thread at a time.

#include <cstdint>
#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/core/Interface.h"

#define KWO_TESSERA_API __attribute__((visibility("default")))

namespace kwo {

// Data-type codes of result fields and of parameters.
enum TFieldDataType : int {
    fdtUnknown = 0,
    fdtSmallInt = 1,
    fdtInteger = 2,
    fdtInteger64 = 3,
    fdtFloat = 4,
    fdtCurrency = 5,
    fdtString = 6,
    fdtWideString = 7,
    fdtBoolean = 8,
    fdtDate = 9,
    fdtTime = 10,
    fdtDateTime = 11,
    fdtBlob = 12,
    fdtAnsiString = 13,
    fdtAutoInc = 16,
};

// One field of a result: its definition (name, type) and its value in the query's current row.
class IDBValue : public virtual IInterface {
  public:
    KWO_INTERFACE("{284AC17C-D581-4C11-89BE-90BA8E0D5E2E}");
    virtual std::string GetFieldName() = 0;
    virtual int GetDataType() = 0;  // TFieldDataType
    virtual bool IsNull() = 0;
    virtual std::string AsString() = 0;  // null gives ""
    virtual int AsInteger() = 0;
    virtual int64_t AsInt64() = 0;
    virtual double AsFloat() = 0;
    virtual Amount AsCurrency() = 0;
    // Stored texts "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss]"; a number is a day count from 1899-12-30.
    // Null and any other text give the zero date.
    virtual DateTime AsDateTime() = 0;
    virtual std::string AsVariant() = 0;  // the value's text; null gives ""

    std::string GetAsString() { return AsString(); }
};

// The fields of a result: the column list, and through it the current row's values. A name is matched
// without regard to case. An absent name or position gives a value that reads as null (IndexOfField
// tells whether a column is there).
class IDBRecord : public virtual IInterface {
  public:
    KWO_INTERFACE("{DCBB997E-D067-48C4-9F3F-E285D94AF73C}");
    virtual int GetCount() = 0;
    virtual Ref<IDBValue> GetField(int index) = 0;  // 0 for the first column
    virtual Ref<IDBValue> FieldByName(const std::string& name) = 0;
    virtual int IndexOfField(const std::string& name) = 0;  // -1 when absent

    Ref<IDBValue> FieldByIndex(int index) { return GetField(index); }
    Ref<IDBValue> GetValue(int index) { return GetField(index); }
};
using IDBFields = IDBRecord;

// One ":" parameter of a statement. A value set as text is converted by the data type when it is bound
// (integer, float, currency, Boolean types take a text that reads as such a number, blob takes the bytes);
// a text that does not convert is bound as the text. A parameter without a value is bound as null.
class IDBParam : public virtual IInterface {
  public:
    KWO_INTERFACE("{2EB85DDE-B2D4-49BD-9961-20ED0CD4D37B}");
    virtual std::string GetName() = 0;  // the text after the colon
    virtual int GetDataType() = 0;
    virtual void SetDataType(int code) = 0;
    virtual bool IsNull() = 0;
    virtual std::string GetValue() = 0;  // the value's text
    virtual void SetValue(const std::string& text) = 0;
    // The typed setters give the parameter their own type code unless one was set before.
    virtual void SetAsString(const std::string& text) = 0;
    virtual void SetAsInteger(int value) = 0;
    virtual void SetAsInt64(int64_t value) = 0;
    virtual void SetAsFloat(double value) = 0;
    virtual void SetAsCurrency(Amount value) = 0;
    virtual void SetAsDateTime(DateTime value) = 0;
    virtual void SetAsBlob(const std::string& bytes) = 0;
    virtual void SetNull() = 0;
};

// The parameters of a statement text, in the order of their first appearance; a name that appears twice
// is one parameter.
class IDBParamList : public virtual IInterface {
  public:
    KWO_INTERFACE("{F924D0E4-78D2-4FB0-871D-D1D766CD889D}");
    virtual int GetCount() = 0;
    virtual Ref<IDBParam> GetParam(int index) = 0;                   // empty outside the list
    virtual Ref<IDBParam> ParamByName(const std::string& name) = 0;  // empty when absent
    virtual int IndexOfParam(const std::string& name) = 0;           // -1 when absent
};

// Reading. Open runs the whole text and keeps every row of its last result in memory, so the record
// count is known at once; after a successful open the current row is the first.
//
// A forward-only query (SetForwardOnly before Open) keeps a window of rows instead, and Next reads the
// next window as it passes the last: its memory stays that of one window, whatever the size of the
// result. Its record count is the rows read so far (the whole count once IsEof), First opens the text
// again, and a step that fails on the way ends the rows early with the reason in GetLastErrorText: a
// reader that needs every row looks at it after the last. Until its last row or Close it holds its
// statement open, so the schema cannot change meanwhile.
class IDBQuery : public virtual IInterface {
  public:
    KWO_INTERFACE("{F58C514B-F7AF-43FD-88E6-854D073DBC03}");
    virtual bool OpenSQL(const std::string& sql) = 0;
    virtual void SetSQL(const std::string& sql) = 0;
    virtual bool Open() = 0;  // true also for an empty result and for a statement without rows
    virtual void Close() = 0;
    virtual bool IsActive() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsEof() = 0;  // past the last row, on an empty result and when closed
    virtual int GetRecordCount() = 0;
    virtual int GetFieldCount() = 0;
    virtual Ref<IDBRecord> GetRecord() = 0;  // the column list
    virtual Ref<IDBFields> GetFields() = 0;  // the current row
    virtual Ref<IDBParamList> GetParams() = 0;
    virtual std::string GetSQL() = 0;
    virtual std::string GetLastErrorText() = 0;
    virtual void SetForwardOnly(bool on) = 0;
};

// Writing. A text may hold several statements separated by ";"; they run in order and the first that
// fails ends the run (the ones before it stay done unless a transaction is open). A text set once is
// prepared once and runs again with new parameter values.
class IDBCommand : public virtual IInterface {
  public:
    KWO_INTERFACE("{4D993566-B9A1-4365-AD40-8B91C64F28A2}");
    virtual bool ExecSQL(const std::string& sql) = 0;  // SetSQL and Execute
    virtual void SetSQL(const std::string& sql) = 0;
    virtual bool Execute() = 0;
    virtual void Reset() = 0;  // forgets the parameter values, keeps the prepared text
    virtual Ref<IDBParamList> GetParams() = 0;
    // Kept for the callers that switch it around their save loops; parameters are always taken from the
    // statement text.
    virtual void SetParamCheck(bool on) = 0;
    virtual bool GetParamCheck() = 0;
    virtual int GetRowsAffected() = 0;  // rows changed by the last statement that ran
    virtual std::string GetSQL() = 0;
    virtual std::string GetLastErrorText() = 0;
};

// A connection. The argument of NewQuery and NewCommand is accepted and has no meaning here.
class IDBMechanism : public virtual IInterface {
  public:
    KWO_INTERFACE("{7AFD4D0F-BF49-47BD-828A-224A407D6EBA}");
    virtual Ref<IDBQuery> NewQuery(int kind = 0) = 0;
    virtual Ref<IDBCommand> NewCommand(int kind = 0) = 0;
    virtual bool BeginTrans() = 0;
    virtual bool CommitTrans() = 0;
    virtual bool RollbackTrans() = 0;
    virtual bool InTransaction() = 0;
    virtual std::string GetDBType() = 0;  // "SQLITE"
    virtual bool TableExists(const std::string& table) = 0;
    virtual bool FieldExists(const std::string& table, const std::string& column) = 0;
    virtual std::string GetLastErrorText() = 0;
    virtual std::string GetConnectionString() = 0;  // names the file, never the key
    virtual bool IsConnected() = 0;
    virtual bool Open() = 0;  // again after Close, with the same file and key
    // Ends the connection; an open transaction is rolled back. Queries and commands of the connection
    // fail until it is opened again.
    virtual void Close() = 0;

    bool Commit() { return CommitTrans(); }
    bool Rollback() { return RollbackTrans(); }
    std::string GetDBKind() { return GetDBType(); }
};

// Opens (or creates, encrypted) the database file at `path` with `key`, which comes from the caller's
// settings. A wrong key or a file that is no database gives an empty Ref and the reason in `errorText`;
// such a file is not written. A key of 64 hex digits is taken as the 32 bytes of the cipher's key
// itself, not stretched as a passphrase is; a file enciphered with the same digits as a passphrase
// still opens.
KWO_TESSERA_API Ref<IDBMechanism> OpenDBMechanism(const std::string& path, const std::string& key,
                                                  std::string& errorText) noexcept;

// Enciphers the database file at `path`, which opens with `oldKey`, with `newKey` instead. The whole
// database is written to a private file beside it that replaces the old one in one rename, so an
// interruption at any moment leaves the file as it was (opening with `oldKey`) or wholly rekeyed; a
// copy an interruption left behind is removed by the next call. No connection may be open on it.
KWO_TESSERA_API bool RekeyDatabaseFile(const std::string& path, const std::string& oldKey,
                                       const std::string& newKey, std::string& errorText) noexcept;

}  // namespace kwo
