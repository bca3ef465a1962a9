#pragma once
// The managers of the calculation and the declaration that the category manager hands out beside the
// item managers. Each lives with its own subsystem; this header gathers their interfaces for the items.

#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"
#include "withholding/calc/results/QueryManagerIntf.h"
#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/declare/ZBXZDDKManagerIntf.h"
#include "withholding/declare/platform/ZBXSYJKBXManagerIntf.h"
#include "withholding/declare/platform/ZBXSYYLBXManagerIntf.h"
