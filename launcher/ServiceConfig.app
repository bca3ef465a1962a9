# Service modules of the withholding client, loaded from top to bottom.

[Modules]
corehub.so
WireLink.so
SchemaLift.so
payeecore.so
StageBridge.so
prepaycore.so
Corvane.so
prepayscreens.so
