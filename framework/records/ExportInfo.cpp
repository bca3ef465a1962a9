#include "framework/records/ExportInfo.h"

namespace kwo {

const PropList& TExportInfo::ClassProps() {
    static const PropList list = PropListBuilder<TExportInfo>(TBusinessObject::ClassProps())
                                     .Field("FileName", &TExportInfo::fileName_)
                                     .Field("FileType", &TExportInfo::fileType_)
                                     .Field("ExportMode", &TExportInfo::exportMode_)
                                     .Field("ExportText", &TExportInfo::exportText_)
                                     .Build();
    return list;
}

void TExportInfo::ClearExportInfo() {
    fileName_.clear();
    fileType_ = 0;
    exportMode_ = -1;
    if (items_)
        items_->Clear();
    exportText_.clear();
}

}  // namespace kwo
