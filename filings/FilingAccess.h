#pragma once
// The filing screens' way to the preferential-filing service. The module keeps each manager without a
// count of its own: the factory's registration keeps it alive and clears the cell when it shuts down.
// A manager that cannot be had gives null, with "[accessor name]" and the reason in the trace.

namespace kwo {

class IKWO_YHBA_FQBADeclareInfoMgr;
class IKWO_YHBA_FQBAManager;

IKWO_YHBA_FQBADeclareInfoMgr* GetKWO_YHBA_FQBADeclareInfoMgr() noexcept;
IKWO_YHBA_FQBAManager* GetKWO_YHBA_FQBAManager() noexcept;

}  // namespace kwo
