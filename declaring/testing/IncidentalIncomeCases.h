#pragma once
// Incidental income as each family's editor of it computes it while the clerk types: taxed at 20 %
// (个人所得税法 第三条第三项); only the awards the law and its rules exempt (第四条: of international
// organisations; for bravery; for reporting crimes) take their whole income as exempt income. One table
// of items, chosen one after another and back again, that each family's editor test runs.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

#include "declaring/screens/FrmTaxEditBase.h"
#include "framework/core/Amount.h"
#include "ui/kit/testing/ModalAnswers.h"

namespace kwo_declaring_test {

// Each item of the table chosen in the editor's "SDXM" by `choose` (as the family's editor takes a
// choice), the income typed again: the exempt income and the tax it shows then.
inline void CheckIncidentalItems(kwo::ui::TfrmTaxEditBase& editor,
                                 const std::function<void(QComboBox& items, const QString& item)>& choose) {
    const int64_t income = 10000;
    auto money = [](int64_t yuan) { return QString::fromStdString(kwo::Amount::FromYuan(yuan).Format(2)); };
    QComboBox* items = editor.ChoiceField("SDXM");
    ASSERT_TRUE(items);
    for (const auto& [item, exempt] : {std::pair{"偶然所得", false},
                                       {"外国组织和国际组织奖金", true},
                                       {"见义勇为奖金", true},
                                       {"举报、协查违法犯罪奖金", true},
                                       {"其他偶然所得", false},
                                       {"见义勇为奖金", true},
                                       {"偶然所得", false}}) {
        SCOPED_TRACE(item);
        choose(*items, QString::fromUtf8(item));
        kwo::ui::testing::TypeInto(*editor.Field("SRE"), QString::number(income));
        EXPECT_EQ(editor.Field("MSSD")->text(), money(exempt ? income : 0));
        EXPECT_EQ(editor.Field("YNSE")->text(), money(exempt ? 0 : income * 20 / 100));
    }
}

}  // namespace kwo_declaring_test
