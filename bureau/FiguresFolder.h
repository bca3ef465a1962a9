#pragma once
// The summary rows of the declarations the local bureau took, kept on the disk rather than in memory:
// a year of a million payees declares eleven months of them, more than a gigabyte. Each declaration's
// rows have a file of their own in the "figures" folder of the bureau's data folder (named by the digest
// of the declaration's number): the rows as the declaration's main form gave them, then one checked line
// (as the journal's lines are) {"figures":"<declaration number>","bytes":<n>,"crc":"<CRC-32>"} that
// names the declaration and gives the rows' length and CRC-32. The file is written beside its place
// ("<file>.writing"), synced, and renamed into place before the declaration is answered; what a kill
// left being written is dropped at the next start, which then sends the declaration's request again.
// The snapshot names each declaration's file with its length and CRC; a start checks every file it
// names, and a damaged or missing one is set aside as the journal's are ("<file>.damaged-<time>") and
// stops the start. Every file is 0600.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bureau/DeclaredFigures.h"

namespace kwo::localbureau {

// The ending of a declaration's file of rows.
inline constexpr std::string_view kRowsExtension = ".rows";

class FiguresFolder {
  public:
    // The folder "figures" of the data folder, made 0700 when missing; what a kill left being written
    // is dropped. Throws JournalDamage while a file set aside earlier lies there, std::runtime_error
    // when the folder cannot be made.
    explicit FiguresFolder(std::string dataFolder);

    // The file one declaration's rows are written to as they come; gone unless kept.
    class Writing {
      public:
        ~Writing();
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
        // The rows' next bytes; a failure is remembered and told by FiguresFolder::Keep.
        void Add(std::string_view rows);

      private:
        friend class FiguresFolder;
        Writing() = default;
        int fd_ = -1;
        std::string path_;
        unsigned long crc_ = 0;
        uint64_t bytes_ = 0;
        int error_ = 0;
    };
    // A new file for a declaration's rows; throws std::runtime_error (Refusal()) when it cannot be made.
    std::unique_ptr<Writing> Begin() const;
    // Ends the rows and syncs them, as the rows of the declaration `wysbh`: `figures` then names the file
    // that Keep puts in place. Throws std::runtime_error (Refusal()) when the disk does not take them.
    // A file of other figures than a declaration's rows has a kind of its own (`extension`).
    void Finish(Writing& writing, const std::string& wysbh, DeclaredFigures& figures,
                std::string_view extension = kRowsExtension) const;
    // Puts the finished file in place; throws std::runtime_error (Refusal()) when it cannot.
    void Keep(Writing& writing, const DeclaredFigures& figures) const;
    // Rows held in memory (an older snapshot's) written as the declaration's file, and let go.
    void Store(const std::string& wysbh, DeclaredFigures& figures) const;
    // The file a snapshot names for the declaration's rows, `bytes` long with CRC `crc`, checked whole:
    // `figures` then reads its rows from it. Throws JournalDamage (the file set aside, when there is
    // one) when it is missing, damaged or another declaration's.
    void TakeUp(const std::string& wysbh, const std::string& name, uint64_t bytes, const std::string& crc,
                DeclaredFigures& figures) const;

    // Whether the file `name` of the figures named `wysbh` is whole as a snapshot gives it (`bytes`
    // long with CRC `crc`, its last line naming it): `figures` then reads its rows from it. Nothing is
    // set aside: for figures the bureau can make again from others.
    bool Intact(const std::string& wysbh, const std::string& name, uint64_t bytes, const std::string& crc,
                DeclaredFigures& figures, std::string_view extension = kRowsExtension) const;

    // The bureau's words for figures it cannot write:
    // "本地税务局无法写入数据目录<folder>，请检查磁盘后重新启动。"
    std::string Refusal() const;

  private:
    std::string dataFolder_;
    std::string folder_;
};

// The name of a declaration's file in the folder (or of other figures, by their `extension`).
std::string FiguresFileName(const std::string& wysbh, std::string_view extension = kRowsExtension);

}  // namespace kwo::localbureau
