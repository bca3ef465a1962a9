#include "payees/manager/PayeeColumns.h"

#include "framework/records/ColumnInfo.h"

namespace kwo {

const std::vector<PayeeColumn>& PayeeColumnTable() {
    static const std::vector<PayeeColumn> columns = {
        {"工号", "GH", false, true},
        {"姓名", "XM", true, true},
        {"证照类型", "ZZLX", true, true},
        {"证照号码", "ZZHM", true, true},
        {"国籍(地区)", "GJ", true, true},
        {"性别", "XB", false, true},
        {"出生日期", "CSNY", false, true},
        {"人员状态", "NSRZT", false, true},
        {"任职受雇从业类型", "SFGY", true, true},
        {"任职受雇从业日期", "RZSGRQ", false, true},
        {"离职日期", "LZRQ", false, true},
        {"手机号码", "LXDH", false, true},
        {"是否残疾", "SFCJ", false, true},
        {"是否烈属", "SFLS", false, true},
        {"是否孤老", "SFGL", false, true},
        {"残疾证号", "CJZH", false, true},
        {"烈属证号", "LSZH", false, true},
        {"是否股东、投资者", "SFGD", false, true},
        {"个人股本（投资）额", "GRGBZE", false, true},
        {"个人投资比例(%)", "GRTZBL", false, true},
        {"中文名", "XMZW", false, true},
        {"其他证照类型", "QTZZLX", false, true},
        {"其他证照号码", "QTZZHM", false, true},
        {"出生国家(地区)", "CSD", false, true},
        {"首次入境时间", "SCRJSJ", false, true},
        {"预计离境时间", "YJLJSJ", false, true},
        {"涉税事由", "SSSY", false, true},
        {"电子邮箱", "DZYX", false, true},
        {"学历", "XL", false, true},
        {"职务", "ZW", false, true},
        {"开户银行", "KHYH", false, true},
        {"银行账号", "YHZH", false, true},
        {"联系地址", "LXDZ", false, true},
        {"备注", "NSRBZ", false, true},
        {"纳税人识别号", "NSRSBH", false, false},
        {"身份验证状态", "RZZT", false, false},
        {"报送状态", "SBZT", false, false},
        {"更新时间", "GXSJ", false, false},
    };
    return columns;
}

Ref<IColumnInfos> NewPayeeColumns() {
    Ref<IColumnInfos> list(new TColumnInfos);
    for (const PayeeColumn& c : PayeeColumnTable()) {
        ColumnDef def;
        def.caption = c.caption;
        def.propName = c.prop;
        def.fieldName = c.prop;
        def.isMust = c.must;
        def.isImport = c.imported;
        def.isExport = true;
        def.visible = true;
        def.enable = true;
        def.width = 100;
        Ref<IColumnInfo> column(new TColumnInfo);
        column->InitColumn(def);
        list->Add(column.get());
    }
    return list;
}

}  // namespace kwo
