// One investor's annual reconciliation form, printed through the platform bridge's report printer.

#include "business/bizreturncore/CZZSInfoManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

bool TCZZSInfoManager::Print(int index) {
    return PrintInvestorForm(
        "TCZZSInfoManager.Print", "ScjyNDSBCZZS", index, 2002024,
        [&](IStringList* p, ISCJYTZZItem* investor) {
            Ref<ICZZSEnterpriseInfo> h = GetCZZSEnterpriseInfo();
            Ref<ICZZSTZZItem> r = Query<ICZZSTZZItem>(investor);
            auto head = [&](const char* name, const char* property) {
                p->SetValue(name, Amount::Parse(h->GetPropTextByName(property)).value_or(Amount()).Format(2));
            };
            auto row = [&](const char* name, Amount value) { p->SetValue(name, value.Format(2)); };
            head("SRZE", "SRZE");
            head("ZCB", "JMCBFY");
            head("JCB", "CB");
            for (const char* n : {"YYFY", "GLFY", "CWFY", "YYSJFJ", "YYWZC"})
                head(n, n);
            head("SUNS", "SunS");
            head("LRZE", "LRZE");
            head("TZZJE", "NSTZZJE");
            head("CGBZKCHJ", "CGGDBZKCDXMHJ");
            for (const char* n : {"ZGFLF", "ZGJYJF", "GHJF", "LXZC", "YWZDF", "GGFYWXCF", "JYGYSYJZ", "ZFGJJ",
                                  "SHBXF", "ZJFY", "WXZCTX", "ZCSS", "ZJEQT"})
                head(n, n);
            head("BYXKCHJ", "BYXKCDXMHJ");
            head("ZBXZC", "ZBXZC");
            head("WXZCSR", "WXZCSR");
            head("SSFK", "SSZNJ");
            head("ZZJX", "ZZJZ");
            p->SetValue("ZGRS", std::to_string(h->GetNPJZGRS()));
            head("GZZE", "GZZE");
            p->SetValue("TZZRS", std::to_string(h->GetTZZRS()));
            head("ZHSGPC", "ZNSGPCSS");
            head("JTZBJ", "JTZBJ");
            head("TZZGZXJ", "TZZGZXJ");
            head("YSRWGDZC", "WGZC");
            for (const char* n : {"TZZJTFY", "NSTZJSE", "GZLXSR"})
                head(n, n);
            head("JSEQT", "NSJSEQT");
            head("YQNDSYTZ", "YQNDSYTZ");
            head("NSTZHSCJYSD", "JNSTJSD");
            head("MBYQNDKS", "JMBKS");
            row("FPBL", r->GetFPBL());
            row("YXKCQTFY", r->GetYXKCFY());
            row("SYJKBX", r->GetSYJKBX());
            row("TZDK", r->GetTZDK());
            row("QTKC", r->GetQTKC());
            row("TZZJCFY", r->GetTZZJCFY());
            row("YNSSDE", r->GetYNSSDE());
            row("SL", r->GetSL() * 100);
            row("SSKCS", r->GetSSKCS());
            row("YNSE", r->GetYNSE());
            row("JMSE", r->GetJMSE());
            row("QNYJSE", r->GetQNYJSE());
            row("QCWJSE", r->GetQCWJSE());
            row("QNYYJSE", r->GetQNYYJSE());
            row("YBTSE", r->GetYBTSE());
            p->SetValue("SKSSQ", DateCn(h->GetZSQ_Q()) + "至" + DateCn(h->GetZSQ_Z()));
        });
}

}  // namespace kwo
