# Service modules of the withholding client, loaded from top to bottom.

[Modules]
corehub.so
WireLink.so
SchemaLift.so
payeecore.so
payeescreens.so
StageBridge.so
prepaycore.so
nonrescore.so
stockcore.so
classcore.so
HdxxService.so
ScjyFeedbackService.so
bizreturncore.so
deductcore.so
deductscreens.so
FilingService.so
filingscreens.so
settlecore.so
settlescreens.so
bizsettlecore.so
bizsettlescreens.so
Corvane.so
prepayscreens.so
nonresscreens.so
classscreens.so
