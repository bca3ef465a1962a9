#pragma once
// The agent's setting rows (USERPZB) beside its income month: the day the agent was last entered, and
// the month it was left on when a later day's entry opened it on the month declared then.

namespace kwo {

inline constexpr const char* kEnteredDayKey = "JRRQ";
inline constexpr const char* kLastWorkedMonthKey = "SCSDYF";

}  // namespace kwo
