#pragma once
// The pinyin initial tables of the five GBK regions, generated at build time (tools/MakePinyinTables.cpp).
// Each entry is three bytes: up to three lower-case initials, main reading first, padded with spaces.

namespace kwo::ui::pinyin {

extern const char kTable1[3760 * 3 + 1];  // GB2312 level 1: lead B0-D7, trail A1-FE
extern const char kTable2[3008 * 3 + 1];  // GB2312 level 2: lead D8-F7, trail A1-FE
extern const char kTable3[3008 * 3 + 1];  // GBK/3 upper trails: lead 81-A0, trail A1-FE
extern const char kTable4[3072 * 3 + 1];  // GBK/3 lower trails: lead 81-A0, trail 40-7E, 80-A0
extern const char kTable5[7488 * 3 + 1];  // GBK/4 lower trails: lead B0-FD, trail 40-7E, 80-A0

}  // namespace kwo::ui::pinyin
