#pragma once
// The screens a clerk reaches in the installed client: every entry of the navigation and every job cell
// of the home page, each with what shows that its own screen opened: the page's (or the window's)
// title, a control on it by object or class name where the title says too little, and a text a
// control on it shows where neither does. Header only, for every test that walks the client's screens.

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <string>

namespace reach {

struct ReachScreen {
    const char* key;      // the navigation entry's key, or the home cell's caption
    const char* title;    // the page's (or the window's) title; empty: not asserted
    const char* control;  // object or class name of the page or of a control on it; empty: not asserted
    const char* shows;    // the text of a visible label or button on the page; empty: not asserted
};

// clang-format off
inline constexpr ReachScreen kNavigationScreens[] = {
    {"KWOKHD300-02-01-00-00", "人员信息采集", "frmNsrMgrView", ""},  // 人员信息采集
    {"KWOKHD300-08-03-00-00", "专项附加扣除_子女教育支出管理", "Frm_ZXFJKCZNJY", ""},  // 子女教育
    {"KWOKHD300-08-01-00-00", "专项附加扣除_继续教育支出管理", "Frm_ZXFJKCJXJY", ""},  // 继续教育
    {"KWOKHD300-08-04-00-00", "专项附加扣除_大病医疗支出管理", "frm_ZXFJKCDBYL", ""},  // 大病医疗
    {"KWOKHD300-08-05-00-00", "专项附加扣除_住房贷款支出管理", "Frm_ZXFJKCZFDK", ""},  // 住房贷款利息
    {"KWOKHD300-08-02-00-00", "专项附加扣除_住房租金支出管理", "Frm_ZXFJKCZFZJ", ""},  // 住房租金
    {"KWOKHD300-08-06-00-00", "专项附加扣除_赡养老人支出管理", "frm_ZXFJKCSYLR", ""},  // 赡养老人
    {"KWOKHD300-08-10-01-01", "正常工资薪金所得", "TFrm_YKYJView_ReportFill", ""},  // 正常工资薪金所得
    {"KWOKHD300-06-01-00-00", "预扣预缴主界面", "Tfrm_YKYJView_Main", ""},  // 综合所得申报
    {"KWOKHD300-06-03-01-00", "个人所得税减免事项报告表", "Tfrm_YKYJFuBFill_JMSE", ""},  // 减免事项附表
    {"KWOKHD300-06-03-02-00", "商业健康保险税前扣除情况明细表", "Tfrm_YKYJFuBFill_SYJKBX", ""},  // 商业健康保险附表
    {"KWOKHD300-06-03-03-00", "税延型商业养老保险税前扣除明细表", "Tfrm_YKYJFuBFill_SYYLBX", ""},  // 税延养老保险附表
    {"KWOKHD300-05-01-00-00", "一般分类所得代扣代缴申报", "TFrmFJMMgr", ""},  // 分类所得申报
    {"KWOKHD300-05-02-01-00", "利息、股息、红利所得", "TfrmFJMListBase", ""},  // 利息、股息、红利所得
    {"KWOKHD300-05-02-02-00", "其他财产租赁所得", "TfrmFJMListBase", ""},  // 其他财产租赁所得
    {"KWOKHD300-05-02-03-00", "财产拍卖所得及回流文物拍卖所得", "TfrmFJMListBase", ""},  // 财产拍卖所得及回流文物拍卖所得
    {"KWOKHD300-05-02-04-00", "股权转让所得", "TfrmFJMListBase", ""},  // 股权转让所得
    {"KWOKHD300-05-02-05-00", "其他财产转让所得", "TfrmFJMListBase", ""},  // 其他财产转让所得
    {"KWOKHD300-05-02-06-00", "偶然所得", "TfrmFJMListBase", ""},  // 偶然所得
    {"KWOKHD300-05-02-07-00", "税收递延型商业养老金", "TfrmFJMListBase", ""},  // 税收递延型商业养老金
    {"KWOKHD300-05-02-08-00", "其他所得", "TfrmFJMListBase", ""},  // 其他所得
    {"KWOKHD300-05-03-01-00", "减免事项附表", "Tfrm_QtfbBase", ""},  // 减免事项附表
    {"KWOKHD300-05-03-02-00", "个人股东股权转让信息表", "Tfrm_GQZRFBMain", ""},  // 个人股东股权转让信息表
    {"KWOKHD300-05-03-03-00", "捐赠情况附表", "Tfrm_QtfbBase", ""},  // 捐赠扣除附表
    {"KWOKHD300-09-01-00-00", "非居民代扣代缴申报", "TFrmFJMMgr", ""},  // 非居民所得申报
    {"KWOKHD300-09-02-01-00", "外籍人员正常工资薪金", "TfrmFJMListBase", ""},  // 外籍人员正常工资薪金
    {"KWOKHD300-09-02-02-00", "外籍人员数月奖金", "TfrmFJMListBase", ""},  // 外籍人员数月奖金
    {"KWOKHD300-09-02-03-00", "解除劳动合同一次性补偿金", "TfrmFJMListBase", ""},  // 解除劳动合同一次性补偿金
    {"KWOKHD300-09-02-04-00", "个人股权激励收入", "TfrmFJMListBase", ""},  // 个人股权激励收入
    {"KWOKHD300-09-02-05-00", "劳务报酬所得", "TfrmFJMListBase", ""},  // 劳务报酬所得
    {"KWOKHD300-09-02-06-00", "稿酬所得", "TfrmFJMListBase", ""},  // 稿酬所得
    {"KWOKHD300-09-02-07-00", "特许权使用费所得", "TfrmFJMListBase", ""},  // 特许权使用费所得
    {"KWOKHD300-09-02-08-00", "利息股息红利所得", "TfrmFJMListBase", ""},  // 利息股息红利所得
    {"KWOKHD300-09-02-09-00", "其他财产租赁所得", "TfrmFJMListBase", ""},  // 其他财产租赁所得
    {"KWOKHD300-09-02-10-00", "财产拍卖所得及回流文物拍卖所得", "TfrmFJMListBase", ""},  // 财产拍卖所得及回流文物拍卖所得
    {"KWOKHD300-09-02-11-00", "股权转让所得", "TfrmFJMListBase", ""},  // 股权转让所得
    {"KWOKHD300-09-02-12-00", "其他财产转让所得", "TfrmFJMListBase", ""},  // 其他财产转让所得
    {"KWOKHD300-09-02-13-00", "偶然所得", "TfrmFJMListBase", ""},  // 偶然所得
    {"KWOKHD300-09-02-17-00", "全年一次性奖金收入", "TfrmFJMListBase", ""},  // 全年一次性奖金收入
    {"KWOKHD300-09-02-14-00", "减免事项附表", "TfrmFJMJMSXMgr", ""},  // 减免事项附表
    {"KWOKHD300-09-02-15-00", "个人股东股权转让信息表", "Tfrm_GQZRFBMain", ""},  // 股权转让附表
    {"KWOKHD300-07-01-00-00", "", "kwo::ui::Tfrm_PayTaxR7SKJNMain", ""},  // 税款缴纳
    {"KWOKHD300-07-02-00-00", "", "kwo::ui::Tfrm_PayTaxR7LSCXMain", ""},  // 缴款记录查询
    {"KWOKHD104-04-03-00-00", "打印银行端缴款凭证", "", ""},  // 打印银行端缴款凭证
    {"KWOKHD300-15-01-00-00", "税款缴纳", "", ""},  // 税款缴纳
    {"KWOKHD300-15-02-00-00", "银行端缴款凭证", "", ""},  // 银行端缴款凭证
    {"KWOKHD300-15-03-00-00", "缴款记录查询", "", ""},  // 缴款记录查询
    {"KWOKHD300-15-04-00-00", "银联缴款", "", ""},  // 银联缴款
    {"KWOKHD300-10-01-00-00", "分期备案申报", "frm_FQBADeclare", ""},  // 分期备案申报
    {"KWOKHD300-10-02-00-00", "递延备案申报", "frm_DYBADeclareViewMgr", ""},  // 递延备案申报
    {"KWOKHD300-10-03-00-00", "科技成果转化备案表", "frm_KJCGDeclare", ""},  // 科技成果转化备案表
    {"KWOKHD300-10-04-00-00", "科技成果转化现金奖励备案", "frm_KJCGDeclare", ""},  // 科技成果转化现金奖励备案
    {"KWOKHD300-11-01-00-00", "单位申报记录查询", "", ""},  // 单位申报记录查询
    {"KWOKHD300-11-02-00-00", "员工申报情况汇总", "", ""},  // 员工申报情况汇总
    {"KWOKHD300-12-01-01-00", "消息", "", ""},  // 消息弹窗
    {"KWOKHD300-12-01-02-00", "未读消息", "", ""},  // 未读消息
    {"KWOKHD300-12-01-03-00", "历史消息列表", "", ""},  // 已读消息
    {"KWOKHD01010-01-09", "系统设置", "", ""},  // 系统设置
    {"KWOKHD01003-01-02-00-00", "系统设置", "", "启用登录密码"},  // 修改密码
};

inline constexpr ReachScreen kHomeCellScreens[] = {
    {"人员信息采集", "人员信息采集", "frmNsrMgrView", ""},
    {"专项附加扣除信息采集", "专项附加扣除_子女教育支出管理", "Frm_ZXFJKCZNJY", ""},
    {"综合所得申报", "预扣预缴主界面", "Tfrm_YKYJView_Main", ""},
    {"分类所得申报", "一般分类所得代扣代缴申报", "TFrmFJMMgr", ""},
    {"非居民所得申报", "非居民代扣代缴申报", "TFrmFJMMgr", ""},
    {"税款缴纳", "", "kwo::ui::Tfrm_PayTaxR7SKJNMain", ""},
};
// clang-format on

template <size_t N>
const ReachScreen* Find(const ReachScreen (&table)[N], const std::string& key) {
    for (const ReachScreen& s : table)
        if (key == s.key)
            return &s;
    return nullptr;
}
inline const ReachScreen* NavigationScreen(const std::string& key) {
    return Find(kNavigationScreens, key);
}
inline const ReachScreen* HomeCellScreen(const std::string& caption) {
    return Find(kHomeCellScreens, caption);
}

// Whether `page` is the screen `expected` names.
inline bool Shows(QWidget& page, const ReachScreen& expected) {
    if (*expected.title && page.windowTitle() != QString::fromUtf8(expected.title))
        return false;
    QList<QWidget*> widgets = page.findChildren<QWidget*>();
    widgets.prepend(&page);
    if (*expected.control) {
        bool found = false;
        for (QWidget* w : widgets)
            found =
                found || w->objectName() == QLatin1String(expected.control) || w->inherits(expected.control);
        if (!found)
            return false;
    }
    if (*expected.shows) {
        const QString text = QString::fromUtf8(expected.shows);
        bool found = false;
        for (QWidget* w : widgets) {
            if (!w->isVisible())
                continue;
            if (auto* label = qobject_cast<QLabel*>(w))
                found = found || label->text() == text;
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                found = found || button->text() == text;
        }
        if (!found)
            return false;
    }
    return *expected.title || *expected.control || *expected.shows;
}
inline std::string Describe(const ReachScreen& expected) {
    return std::string("title \"") + expected.title + "\", control \"" + expected.control + "\", text \"" +
           expected.shows + "\"";
}

}  // namespace reach
