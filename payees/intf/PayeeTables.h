#pragma once
// What the other modules may know of the payee tables: their names and the statements and clauses they
// need on them. The payee manager owns NSRJCXXZB (the record), NSRJCXXFB (its secondary fields) and
// NSRJCXXBDB (its month states); any SQL elsewhere that touches them is made here, so that a change of
// the tables is a change of this module only.
//
// Aliases are the caller's: a clause joins the payee table under `payee` to the caller's rows under
// `row`, matching agent and payee id.

#include <string>
#include <vector>

namespace kwo::payee_tables {

inline constexpr const char* kMain = "NSRJCXXZB";
inline constexpr const char* kSecondary = "NSRJCXXFB";
inline constexpr const char* kMonthStates = "NSRJCXXBDB";
inline constexpr const char* kSubmissions = "NSRJCXXSBB";

// " <join> NSRJCXXZB <payee> ON <payee>.KJYWRID = <row>.KJYWRID AND <payee>.NSRID = <row>.NSRID";
// `join` is the join's keyword ("LEFT JOIN", "JOIN", "INNER JOIN").
inline std::string JoinMain(const std::string& join, const std::string& row, const std::string& payee) {
    return " " + join + " " + kMain + " " + payee + " ON " + payee + ".KJYWRID = " + row + ".KJYWRID AND " +
           payee + ".NSRID = " + row + ".NSRID";
}

// The income rows' filter join of the income modules: rows "t", payees "n".
inline std::string JoinRowsToPayees() {
    return JoinMain("LEFT JOIN", "t", "n");
}

// The payees of `payeeIds` (a SELECT of payee ids) not yet reported to the bureau (no natural-person
// registration number).
inline std::string UnreportedAmongSQL(const std::string& payeeIds) {
    return std::string("SELECT NSRID FROM ") + kMain + " WHERE COALESCE(ZZRDJXH, '') = '' AND NSRID IN (" +
           payeeIds + ")";
}

// Forgets every payee's report of the agent :KJYWRID (registration, file number, submission and
// verification state), so that they are reported anew.
inline std::string ForgetReportsSQL() {
    return std::string("UPDATE ") + kMain +
           " SET ZZRDJXH = '', ZZRDZDAH = '', SBZT = 0, RZZT = 0 WHERE KJYWRID = :KJYWRID";
}

// Marks the resident identity card :ZZHM as on the white list.
inline std::string WhiteListSQL() {
    return std::string("UPDATE ") + kMain + " SET SFBMD = 1 WHERE ZZLX = '10' AND ZZHM = :ZZHM";
}

// Every payee's name, document number and document kind (columns xm, zzhm, zzlx).
inline std::string IdentitiesSQL() {
    return std::string("select xm,zzhm,zzlx from ") + kMain + " ";
}

// Each payee's agent, id, document kind and document number.
inline std::string KeysSQL() {
    return std::string("SELECT KJYWRID, NSRID, ZZLX, ZZHM FROM ") + kMain;
}

// The payee id of the agent's payee with the document of the row table `table` (ZZLX, ZZHM), for an
// UPDATE of that table's NSRID.
inline std::string IdByDocumentSQL(const std::string& table) {
    return std::string("(SELECT P.NSRID FROM ") + kMain + " P WHERE P.KJYWRID = " + table +
           ".KJYWRID AND P.ZZLX = " + table + ".ZZLX AND P.ZZHM = " + table + ".ZZHM LIMIT 1)";
}

// True when the row `row` (KJYWRID, NSRID) belongs to a payee in the normal state in the month :M and
// employed as :G, by the month states and the record.
inline std::string EmployedInMonthSQL(const std::string& row) {
    return std::string("EXISTS (SELECT 1 FROM ") + kMonthStates + " a INNER JOIN " + kMain +
           " b ON a.KJYWRID = b.KJYWRID AND a.NSRID = b.NSRID WHERE " + row + ".KJYWRID = a.KJYWRID AND " +
           row + ".NSRID = a.NSRID AND a.NSRZT = 0 AND a.SFGY = :G AND a.SDYF <= :M AND a.BDYF >= :M)";
}

// The agent :A's payees (alias "zb") in the normal state in the month :M and employed as :G.
inline std::string EmployedPayeesSQL() {
    return std::string("SELECT zb.NSRID FROM ") + kMain + " zb INNER JOIN " + kMonthStates +
           " bd ON zb.KJYWRID = bd.KJYWRID AND zb.NSRID = bd.NSRID AND bd.NSRZT = 0 AND bd.SFGY = :G AND "
           "bd.SDYF <= :M AND bd.BDYF >= :M WHERE zb.KJYWRID = :A";
}

// ", NSRJCXXBDB <states>" with the condition that the row `row`'s payee (by payee id) is in the normal
// state in the row's month: for a FROM list and its WHERE.
inline std::string NormalInRowMonthFrom(const std::string& states) {
    return std::string(", ") + kMonthStates + " " + states;
}
inline std::string NormalInRowMonthWhere(const std::string& row, const std::string& states) {
    return row + ".NSRID = " + states + ".NSRID AND " + row + ".SDYF >= " + states + ".SDYF AND " + row +
           ".SDYF <= " + states + ".BDYF AND " + states + ".NSRZT = 0";
}

// The cleaning of a copied database: the month states of payees without a record, the payees not in
// the normal state in the open month (:BDYF), then the records and secondary fields left without month
// states.
inline std::vector<std::string> DropOrphansSQL() {
    const std::string states = kMonthStates;
    return {"DELETE FROM " + states + " WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM " + kMain + ")",
            "DELETE FROM " + states + " WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM " + states +
                " WHERE BDYF = :BDYF AND NSRZT = 0)",
            std::string("DELETE FROM ") + kMain + " WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM " +
                states + ")",
            std::string("DELETE FROM ") + kSecondary + " WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM " +
                states + ")"};
}

}  // namespace kwo::payee_tables
