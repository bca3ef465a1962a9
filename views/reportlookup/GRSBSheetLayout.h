#pragma once
// The cells of the five-sheet workbook of one payee's declarations: the template draws its headings from
// this table and the export writes its values by it. Rows and columns count from 0.

namespace kwo::reportlookup {

inline constexpr const char* kGRSBTemplate = "员工申报情况汇总.xlsx";
// The title with the period placeholder is cell (0,1); headings go to rows 2 and 3, the column captions
// to row 4, the data from row 5; the template holds 16 data rows.
inline constexpr const char* kTitlePlaceholder = "YYYY年MM月DD日 至 YYYY年MM月DD日";
inline constexpr int kGRSBFirstDataRow = 5;
inline constexpr int kGRSBTemplateRows = 16;

// Where one sheet takes its rows and headings, and which property each data column writes (from
// column 2; columns 0 and 1 are always SKSSQQ and SDXM). "NAME:s" is written as text.
struct GRSBSheet {
    const char* writer;
    int insertAt;
    int agentName, agentCode, payeeName, country, documentType, documentNo;  // columns (rows 2 and 3)
    const char* columns;
};

inline constexpr GRSBSheet kGRSBSheets[5] = {
    {"TGRSBDataProvider.DoExportHZ", 10, 2, 8, 1, 7, 12, 17,
     "SR MSSR JCFY JBYANGLAOBXF JBYILIAOBXF SYBX ZFGJJ NJ SYJKBX SYYLBX QTKC SQKCXMCCYZ SQKCXMYXKCDSF "
     "SQKCXMQT "
     "ZYKCDJZE JMSE LJYKJSE BQYKJSE LJYKJSE_1 BQYKJSE_1 YBTSE"},
    {"TGRSBDataProvider.DoExportYKYJ", 10, 2, 8, 1, 7, 13, 19,
     "BQSR BQFY BQMSSR BQJCFY JBYANGLAOBXF JBYILIAOBXF SYBXF ZFGJJ NJ SYJKBX SYYLBX YXKCDSF QT BQZYKCDJZE "
     "LJSR "
     "LJJCFY LJZXKC LJZNJY LJSYLR LJZFDKLX LJZFZJ LJJXJY LJZXFJKCHJ LJQTKC LJZYKCDJZE YJYNSSDE SL SSKCS "
     "LJYNSE "
     "LJJMSE LJYKJSE YKJSE YBTSE BZ:s"},
    {"TGRSBDataProvider.DoExportFLSD", 21, 2, 7, 1, 4, 7, 10,
     "SR MSSR SQKCXMCCYZ SQKCXMYXKCDSF SQKCXMQT JCFY ZYKCDJZE JAJSBL YNSSDE SL SSKCS YNSE JMSE YINGKJSE "
     "YIKJSE "
     "YBTSE BZ:s"},
    {"TGRSBDataProvider.DoExportXSGZR", 10, 2, 8, 1, 4, 7, 10,
     "ZQZHH:s GPDM:s GPMC:s MGJSJG ZRGS ZRSRE XSGYZJHLSFXJ YZ HLSF YNSSDE KJSE"},
    {"TGRSBDataProvider.DoExportFJM", 10, 2, 9, 1, 5, 8, 11,
     "SR FY MSSR SQKCXMCCYZ SQKCXMYXKCDSF SQKCXMQT SQKCXMHJ JCFY ZYKCDJZE JAJSBL YNSSDE SL SSKCS XDSL YNSE "
     "JMSE "
     "YKJSE YBTSE BZ:s"},
};

}  // namespace kwo::reportlookup
