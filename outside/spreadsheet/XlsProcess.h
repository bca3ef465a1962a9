#pragma once
// Reading an .xls workbook in a reader program of its own (xlsreader, in the program folder): the
// BIFF parsing runs on untrusted bytes, so it runs where a crash, a hang or a runaway allocation
// costs only that process. The reader sends the cells back over a pipe in frames (docs/XlsReader.md)
// and the workbook is built from them here.

#include <cstdint>
#include <memory>
#include <string>

#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

struct ReaderLimits {
    uint64_t addressSpace = uint64_t{2} << 30;  // bytes of virtual memory of the reader
    int cpuSeconds = 60;
    int wallSeconds = 120;
    uint64_t outputBytes = uint64_t{512} << 20;  // the frames it may send
};

// The workbook of the .xls file `path` (`bytes` are its contents, already read), read by `reader`
// (the xlsreader program beside the running one when empty). Throws ExcelError with the user's
// message naming `displayName`: the reader's own refusal, or the damaged-file message when the reader
// dies, hangs or overruns a limit.
std::shared_ptr<Workbook> ReadXlsIsolated(const std::string& path, const std::string& bytes,
                                          const std::string& displayName, const ReaderLimits& limits = {},
                                          const std::string& reader = {});

// The frames of a workbook read from an .xls file, and the workbook again from them (ExcelError
// naming `displayName` when they are not whole).
std::string WorkbookFrames(const Workbook& book);
std::shared_ptr<Workbook> WorkbookFromFrames(std::string_view frames, const std::string& displayName);
// The frame of a refusal with the user's message.
std::string RefusalFrame(std::string_view message);
// The frames of the package of an encrypted .xlsx, decrypted: WorkbookFromFrames reads it as an .xlsx.
std::string PackageFrame(std::string_view zip);

}  // namespace kwo::xl
