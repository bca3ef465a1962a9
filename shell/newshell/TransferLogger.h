#pragma once
// The data transfer's own text log: "KWOKHDDataTransfer.log" in a log folder, one GBK line per entry,
// appended, so that the installation's support tools read it as they read the old client's logs.
// Lines carry statements, table names and row numbers, never a person's data.

#include <mutex>
#include <string>

namespace kwo::shell {

class TLogger {
  public:
    // An empty folder means "Log/" beside the program. Throws std::runtime_error
    // "日志路径错误，日志类对象不能被创建" when the folder neither exists nor can be created.
    explicit TLogger(const std::string& folder);

    // Level 0 "[Information] ", 1 "[Notice] ", 2 "[Warning] ", 3 "[Error] "; a negative level is not
    // written. File errors are swallowed: a log that cannot be written never stops the transfer.
    void Log(const std::string& text, int level = 0);
    const std::string& FileName() const { return file_; }

  private:
    std::mutex lock_;
    std::string file_;
};

}  // namespace kwo::shell
