#pragma once
// Where the integration host finds what it reads: its own folder (the folder of hostfactory.so, as the
// payroll program loaded it), the installation root above "AppModules/KWOKHD/", the service library in
// "Common/" beside the host, and a private temporary folder for the few files that must exist on disk.

#include <filesystem>
#include <string>

namespace kwo::payroll {

struct THostInstallation {
    std::filesystem::path moduleFolder;  // with the host library
    std::filesystem::path installRoot;   // empty when the module folder is not "…/AppModules/KWOKHD/"

    std::filesystem::path CommonFolder() const { return moduleFolder / "Common"; }
    std::filesystem::path ServiceLibrary() const { return CommonFolder() / "libRavelin.so"; }

    // The installation of the library that holds this code.
    static THostInstallation OfThisModule();
    // The installation of a module folder (for tests and tools).
    static THostInstallation OfModuleFolder(const std::filesystem::path& folder);
};

// Ends the service factory of the loaded service library `library` (from ServiceLibrary()) through its
// UnServiceFactory; false where there is no library or it has no such entry.
bool EndServiceFactory(void* library);

// A new folder only the user may enter (0700) under the system's temporary folder, removed with the
// object and everything in it.
class TPrivateFolder {
  public:
    TPrivateFolder();
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }  // empty when none could be made

  private:
    std::filesystem::path path_;
};

}  // namespace kwo::payroll
