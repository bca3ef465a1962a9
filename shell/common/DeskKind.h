#pragma once
// Which client a shared settings page or dialog serves. The new client and the old-rules desk show the
// same pages; where their rules differ, the page asks for the desk it was made for.

namespace kwo::shell {

enum class TDesk {
    NewShell,  // the withholding client from 2019 on
    OldDesk,   // the old-rules client (periods up to 2018)
};

}  // namespace kwo::shell
