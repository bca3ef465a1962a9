#include "ui/views/VUDKDJHintMgr.h"

#include <QLabel>
#include <QVariant>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/QombImageButton.h"
#include "ui/views/VUDKDJHint.h"

namespace kwo::ui {

namespace {

struct Word {
    const char* text;
    const char* key;
};
constexpr Word kWords[] = {
    {"起始日期", "QSRQ"},
    {"终止日期", "ZZRQ"},
    {"应发工资", "SRE"},
    {kPensionFeeName, "YLBX"},
    {kMedicalFeeName, "YLOBX"},
    {kUnemploymentFeeName, "SYBX"},
    {"准予扣除公积金", "ZYKCZFGJJ"},
    {"不含税收入", "BHSSRE"},
    {"证券帐户号", "ZQZH"},
    {"小计", "YZSFHJ"},
    {"国籍", "GJ"},
    {"工资薪金所得总额", "DYGZ"},
    {"当月工资薪金低于减除费用的差额", "GZXJDYFYKCBZCE"},
    {"当月工薪应纳税所得额", "YYNSSDE"},
    {kYearExerciseIncomeCaption, "LJXQSR"},
    {"适用协定税率", "CanUseXdsl"},
    {"语言培训费", "YYPXF"},
};

struct Range {
    char letter;
    int from, to;
};
constexpr Range kRanges[] = {{'A', 1601, 1636}, {'B', 1637, 1832}, {'C', 1833, 2077}, {'D', 2078, 2273},
                             {'E', 2274, 2301}, {'F', 2302, 2432}, {'G', 2433, 2593}, {'H', 2594, 2786},
                             {'J', 2787, 3105}, {'K', 3106, 3211}, {'L', 3212, 3471}, {'M', 3472, 3634},
                             {'N', 3635, 3722}, {'O', 3723, 3729}, {'P', 3730, 3857}, {'Q', 3858, 4026},
                             {'R', 4027, 4085}, {'S', 4086, 4389}, {'T', 4390, 4557}, {'W', 4558, 4683},
                             {'X', 4684, 4924}, {'Y', 4925, 5248}, {'Z', 5249, 5589}};

}  // namespace

TVUDKDJHintMgr::TVUDKDJHintMgr(HelpLookup lookup, bool keepStandardHints)
    : lookup_(std::move(lookup)), keepStandard_(keepStandardHints) {
    if (!keepStandard_)
        EnableBalloonHints(true);
}

TVUDKDJHintMgr::~TVUDKDJHintMgr() {
    if (!keepStandard_)
        EnableBalloonHints(false);
}

std::string TVUDKDJHintMgr::BuildKey(const std::string& controlName, const std::string& prefix,
                                     const std::string& text) {
    if (AsciiUpper(controlName).find(AsciiUpper(prefix)) != std::string::npos && controlName.size() > 4)
        return controlName.substr(4);
    for (const Word& w : kWords)
        if (text.find(w.text) != std::string::npos)
            return w.key;
    return text;
}

std::string TVUDKDJHintMgr::KeyToCode(const std::string& key) {
    const std::string gbk = Utf8ToGbk(key).value_or(key);
    std::string code;
    for (size_t i = 0; i < gbk.size(); ++i) {
        const auto a = static_cast<unsigned char>(gbk[i]);
        if (a >= 0x81 && i + 1 < gbk.size()) {
            const auto b = static_cast<unsigned char>(gbk[i + 1]);
            ++i;
            if (a >= 160 && b >= 160) {
                const int q = (a - 160) * 100 + (b - 160);
                for (const Range& r : kRanges)
                    if (q >= r.from && q <= r.to) {
                        code += r.letter;
                        break;
                    }
            } else {
                code += GbkToUtf8(gbk.substr(i - 1, 2)).value_or("");
            }
            continue;
        }
        if (std::isalnum(a) || a == '|')
            code += static_cast<char>(a);
    }
    return code;
}

void TVUDKDJHintMgr::ExchangeForm(const std::string& moduleCode, QWidget& form, bool allLabels) {
    moduleCode_ = moduleCode;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!allLabels && label->property("Tag").toInt() == 1)
            continue;
        ExchangeControl(*label);
    }
}

void TVUDKDJHintMgr::ExchangeControl(QWidget& control) {
    try {
        std::string prefix, text;
        if (auto* label = qobject_cast<QLabel*>(&control)) {
            prefix = "lbl_";
            text = label->text().toStdString();
        } else if (auto* button = qobject_cast<TKWOSpeedButton*>(&control)) {
            prefix = "btn_";
            text = button->Caption().toStdString();
        } else if (auto* image = qobject_cast<TPNGImageButtonEx*>(&control)) {
            prefix = "img_";
            text = image->Caption().toStdString();
        } else if (qobject_cast<TPNGImageButton*>(&control)) {
            prefix = "img_";
        } else {
            return;
        }
        const std::string key = BuildKey(control.objectName().toStdString(), prefix, text);
        const std::string code = KeyToCode(key);
        std::string help = lookup_ ? lookup_(code, moduleCode_) : std::string();
        if (help.empty() && moduleCode_ == "NSGLRY" && lookup_)
            help = lookup_("NSGLRY_" + code, moduleCode_);
        if (!help.empty())
            control.setToolTip(QString::fromStdString(help));
        control.setCursor(Qt::WhatsThisCursor);
    } catch (const std::exception& e) {
        TraceError(std::string("[TVUDKDJHintMgr.ExchangeControl]") + e.what());
    }
}

}  // namespace kwo::ui
