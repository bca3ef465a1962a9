#include "framework/records/ImportInfo.h"

namespace kwo {

const PropList& TImportInfo::ClassProps() {
    static const PropList list = PropListBuilder<TImportInfo>(TBusinessObject::ClassProps())
                                     .Field("FileName", &TImportInfo::fileName_)
                                     .Field("FileType", &TImportInfo::fileType_)
                                     .Field("TemplateName", &TImportInfo::templateName_)
                                     .Field("ResultText", &TImportInfo::resultText_)
                                     .Build();
    return list;
}

void TImportInfo::ClearImportInfo() {
    fileName_.clear();
    fileType_ = 0;
    templateName_.clear();
    resultText_.clear();
}

}  // namespace kwo
