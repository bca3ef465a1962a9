#pragma once
// The stored form of each withholding income kind (declaring/rows/KindTable.h says what a stored form
// holds).

#include "declaring/rows/KindTable.h"

namespace kwo {

const KindTable& WageTable();
// Labour remuneration; the accumulated kind (one row per payee and month) deletes by the full key.
const KindTable& LabourTable(bool accumulated);
const KindTable& AuthorTable();   // author's remuneration
const KindTable& RoyaltyTable();  // royalties
const KindTable& BonusTable();    // annual one-off bonus
const KindTable& AnnuityTable();
const KindTable& EquityTable();
const KindTable& SeveranceTable();  // ending a labour contract
const KindTable& EarlyRetirementTable();
const KindTable& SummaryTable();

}  // namespace kwo
