#include "payment/screens/bizsettlescreens/FrmYLJK.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrlQuery>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "payment/PaymentTexts.h"
#include "payment/screens/bizsettlescreens/BizSettleAccess.h"
#include "payment/screens/bizsettlescreens/YLJKDialogs.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

bool PaymentPageUrl(const std::string& server, int port, const std::string& content, QUrl& url,
                    std::string& reason) {
    QUrl base(QString::fromStdString(server), QUrl::StrictMode);
    if (!base.isValid() || base.scheme() != QStringLiteral("https") || base.host().isEmpty() ||
        !base.userInfo().isEmpty() || (!base.path().isEmpty() && base.path() != QStringLiteral("/")) ||
        base.hasQuery() || base.hasFragment() || port <= 0 || port > 65535) {
        reason = "银联缴款服务器地址配置不正确，不能打开缴款页面。";
        return false;
    }
    url = QUrl();
    url.setScheme(QStringLiteral("https"));
    url.setHost(base.host());
    url.setPort(port);
    url.setPath(QStringLiteral("/dkdj/api/scjy/yljk"));
    QUrlQuery query;
    // The order is the bureau's opaque text: every character that could end or split the query is
    // encoded, so that the page receives it as it came.
    query.addQueryItem(QStringLiteral("content"),
                       QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(content))));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return true;
}

TfrmYLJK::TfrmYLJK(QWidget* parent)
    : TBizPayScreen(parent, QStringLiteral("银联缴款"), QStringLiteral("生产经营所得银联缴款")) {
    ServerOf = [](std::string& server, int& port) {
        std::string action;
        int timeOut = 0;
        return GetStageBridge()->GetHttpServerInfo(server, action, port, timeOut, GetSubAppInfo()->GetCode());
    };
    AddModelTips(
        QStringLiteral("缴款方式说明信息：一次勾选一笔待缴款记录，点击【立即缴款】跳转到银联"
                       "缴款界面完成缴款。"));
    btnJKFK = NamedButton(this, "btnJKFK", "缴款反馈");
    btnLJJK = NamedButton(this, "btnLJJK", "立即缴款");
    Heading()->addWidget(btnJKFK);
    Heading()->addWidget(btnLJJK);
    PlaceGrid(
        QStringLiteral(
            "温馨提示：<br>银联缴税方式对浏览器及版本有一定的要求，具体可查询银联网站。<font "
            "color='red'>请将支持"
            "银联缴款的浏览器设置为默认浏览器</font>，以免造成跳转到银联缴款浏览器界面失败导致<font "
            "color='red'>需等待30分钟才能再次获取到欠税信息并缴款</font>。<br>跳转到银联缴款浏览器界面后，"
            "<b>请尽量保证缴款成功</b>，否则也会造成需等待30分钟才能再次获取到欠税信息并缴款。"),
        true);
    AddDueColumns("QYSBLX");
    grid_->BuildGrid();
    grid_->Events().OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        Ref<ITaxPayItem> item = Query<ITaxPayItem>(row);
        text.clear();
        if (!item)
            return;
        // The declaration type of this screen is the enterprise row's.
        if (column == 7)
            text = DeclareTypeText(item->Enterprise()->GetSBLX());
        else
            text = RecordText(pay_, item.get(), grid_->Columns()[column].PropName.toStdString());
    };
    connect(btnLJJK, &QPushButton::clicked, this, &TfrmYLJK::Pay);
    connect(btnJKFK, &QPushButton::clicked, this, &TfrmYLJK::FeedBack);
}

void TfrmYLJK::Load() {
    const char* const where = "TfrmYLJK.tmrLoadDataTimer";
    Traced(where, [&] {
        Ref<IUserConfig> config = GetUserConfig();
        if (config->ReadValue("ShowIERemindView", "IsShowIERemindView", "").empty()) {
            TfrmIERemind remind(this);
            remind.exec();
            config->WriteValue("ShowIERemindView", "IsShowIERemindView", "1");
        }
        if (LoadUnpaid(where, true, ScreenProgress().get()))
            KeepDue();
    });
    ShowList(grid_, items_.get());
}

void TfrmYLJK::Pay() {
    Traced("TfrmYLJK.btnLJJKClick", [&] {
        std::vector<Ref<ITaxPayItem>> list;
        std::string notes;
        for (const Ref<ITaxPayItem>& item : TickedRecords(grid_)) {
            if (item->Investor()->GetKKZT() == 1)
                notes += "\n\r" + item->Investor()->GetTZZXM() + kAlreadyDebitedSuffix;
            else
                list.push_back(item);
        }
        if (list.empty()) {
            ShowInfo("请先勾选需要缴款的记录。\n\r" + notes);
            return;
        }
        if (list.size() > 1) {
            ShowInfo("当前缴款方式不支持批量缴款，请选择一笔待缴款记录。");
            return;
        }
        if (ShowFrmYLJKHint() != 1)
            return;
        ITaxPayItem* item = list.front().get();
        std::string content;
        if (pay_->PayTax_YLJK(item, content, ScreenProgress().get()) != 0) {
            ShowInfo(notes + pay_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        std::string server, reason;
        int port = 0;
        QUrl page;
        if (!ServerOf || !ServerOf(server, port) || !PaymentPageUrl(server, port, content, page, reason)) {
            ShowInfo(reason.empty() ? "没有找到银联缴款服务器的配置，不能打开缴款页面。" : reason);
            return;
        }
        if (!QDesktopServices::openUrl(page))
            return;
        if (AskPaymentDone(QStringLiteral("提示"), QStringLiteral("请根据您银联支付的情况点击下面按钮")) != 1)
            return;
        item->SetKKFHDM("003");
        if (pay_->SaveYLJKState(item) == -1) {
            ShowInfo("缴款状态更新失败。");
            return;
        }
        pay_->GetTaxPaymentResult(item, ScreenProgress().get());
        const std::string code = item->GetKKFHDM(), lead = InvestorLead(item);
        if (code.empty())
            ShowInfo(lead + "当前还未缴款，请先缴款后再获取反馈。");
        else if (code == "004")
            ShowInfo(lead +
                     "缴款状态为【状态不明】，需等待系统后台处理，可隔天再重新获取反馈或与主管税务机关确认缴"
                     "款结果，"
                     "尽可能避免产生滞纳金。");
        else if (code == "000")
            ShowInfo(lead + "缴款状态为【缴款成功】。");
        tmrLoadData->start();
    });
}

void TfrmYLJK::FeedBack() {
    Traced("TfrmYLJK.btnJKFKClick", [&] {
        Ref<ITaxPayItems> list = pay_->NewTaxPayItems();
        for (const Ref<ITaxPayItem>& item : TickedRecords(grid_))
            if (item->Investor()->GetKKZT() != 1)
                list->Add(item.get());
        pay_->GetTaxPaymentResults(list->GetCount() > 0 ? list.get() : nullptr,
                                   pay_->NewQueryCondition().get(), ScreenProgress().get());
        GetUIService()->ShowResultText(pay_->GetErrorInfo()->GetErrorMsg(), "保存;确定", "提示信息");
        tmrLoadData->start();
    });
}

}  // namespace kwo::ui
