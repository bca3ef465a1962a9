# Service modules of the payroll integration host, loaded from top to bottom. "Program/" is the
# client's program folder; the host registers its own platform bridge, so the frame's is not loaded.

[Modules]
Program/corehub.so
Program/WireLink.so
Program/SchemaLift.so
Program/payeecore.so
Program/prepaycore.so
Program/deductcore.so
Program/nonrescore.so
Program/classcore.so
Program/Corvane.so
