# Service modules of the old-rules sub-application ("93"), beside it in AppModules/GRSDS. Modules the
# frame loaded already are not loaded again.

[Modules]
Brisden.so
