#pragma once
// What the launcher's tests set up alike: a temporary installation (settings file, client folders, a
// portal library), and a script that answers the launcher's modal forms as a person would.

#include <QString>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kwo::launcher::testing {

class TempInstall {
  public:
    // With a shipped settings file of `staticInfo` (none when empty), the recording portal in Modules
    // and a data folder of its own.
    explicit TempInstall(const std::string& staticInfo = "[StaticInfo]\nareacode=44\n");
    ~TempInstall();
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    const std::filesystem::path& Folder() const { return dir_; }
    // The settings file in effect (the user's own copy once made, else the shipped one), the shipped
    // one and the place of the user's copy.
    std::filesystem::path StaticInfo() const;
    std::filesystem::path ShippedStaticInfo() const;
    std::filesystem::path OwnStaticInfo() const;
    void AddClient(const char* folder);             // "KWOKHD" or "GRSDS"
    void WriteStaticInfo(const std::string& text);  // into the file in effect
    // The requests the recording portal was handed, one a line.
    std::vector<std::string> Requests() const;
    std::string RecordFile() const { return (dir_ / "requests.txt").string(); }

  private:
    std::filesystem::path dir_;
};

std::string ReadWhole(const std::filesystem::path& file);
void WriteWhole(const std::filesystem::path& file, const std::string& text);

// Acts on each modal form as it opens, in turn; a form that opens when no action is left is closed
// with Escape and counted as unexpected.
class DialogScript {
  public:
    using Action = std::function<void(QWidget* dialog)>;
    explicit DialogScript(std::vector<Action> actions);
    int Handled() const { return handled_; }
    int Unexpected() const { return unexpected_; }

  private:
    QTimer timer_;
    std::vector<Action> actions_;
    QWidget* last_ = nullptr;
    int handled_ = 0;
    int unexpected_ = 0;
};

}  // namespace kwo::launcher::testing
