// Reading the amounts payable of many declarations: an answer of 2,000 declarations with ten levy
// details each read into payment batches, beside pugixml parsing and walking the same file in the same
// run. Run by hand: settle_bench [batches]

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "payment/settlecore/TaxPayR7Manager.h"
#include "testing/BenchSupport.h"

namespace {

using kwo::Ref;
using kwo_bench::Clock;
using kwo_bench::Seconds;

std::string Answer(int batches) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><yzxxGrid>";
    for (int b = 0; b < batches; ++b)
        for (int d = 1; d <= 10; ++d)
            xml +=
                "<yzxxGridlb><wysbh>W" + std::to_string(b) + "</wysbh><yzpzxh>Y" + std::to_string(b) +
                "</yzpzxh><yzpzmxxh>" + std::to_string(d) +
                "</yzpzmxxh><ybtse>123.45</ybtse><zsswjgDm>13101000000</zsswjgDm><zsxmDm>10106</zsxmDm>"
                "<zsxmMc>个人所得税</zsxmMc><zspmDm>101060100</zspmDm><zspmMc>工资薪金所得</zspmMc>"
                "<sl1>0.03</sl1><skssqq>2024-06-01</skssqq><skssqz>2024-06-30</skssqz><jkqx>2024-07-15</jkqx>"
                "<yjse>0</yjse><skssswjgDm>13101000000</skssswjgDm><skssswjgMc>测试区税务局</skssswjgMc>"
                "</yzxxGridlb>";
    return xml + "</yzxxGrid></taxML>";
}

}  // namespace

int main(int argc, char** argv) {
    const int batches = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "settle_bench_yzxx.xml";
    std::ofstream(file) << Answer(batches);
    Ref<kwo::IKWO_DeclareInfos> declarations(new kwo::TKWO_DeclareInfos);
    for (int b = 0; b < batches; ++b) {
        Ref<kwo::IKWO_DeclareInfo> d(new kwo::TKWO_DeclareInfo);
        d->SetWYSBH("W" + std::to_string(b));
        d->SetSDYF("202406");
        declarations->AddDeclareInfo(d.get());
    }
    Ref<kwo::TTaxPayR7Manager> manager(new kwo::TTaxPayR7Manager);

    // Each side runs several times, in turn, and its best time counts: the first run of a process pays
    // for fresh memory and a cold file, which would fall on whichever side ran first.
    double ours = 1e9, raw = 1e9;
    long oursKiB = 0, rawKiB = 0;
    kwo_bench::PeakSince peak;
    for (int round = 0; round < 5; ++round) {
        peak.Restart();
        Ref<kwo::ITaxPayR7PCItems> list = manager->NewPCItems();
        Clock::time_point start = Clock::now();
        kwo_bench::Check(manager->DoSaveMX(file.string(), declarations.get(), list.get()) == 0,
                         [&] { return manager->GetErrorInfo()->GetErrorMsg(); });
        ours = std::min(ours, Seconds(start));
        kwo_bench::Check(list->GetCount() == batches && list->GetPCItem(0)->GetZSPMItems()->GetCount() == 10,
                         "batches read");
        list = nullptr;
        oursKiB = std::max(oursKiB, peak.KiB());

        peak.Restart();
        start = Clock::now();
        pugi::xml_document doc;
        kwo_bench::Check(static_cast<bool>(doc.load_file(file.c_str())), "pugixml parse");
        size_t chars = 0;
        for (pugi::xml_node e : doc.document_element().child("yzxxGrid").children())
            for (pugi::xml_node f : e.children())
                chars += std::string(f.text().get()).size();
        raw = std::min(raw, Seconds(start));
        kwo_bench::Check(chars > 0, "pugixml walk");
        rawKiB = std::max(rawKiB, peak.KiB());
    }
    std::filesystem::remove(file);
    kwo_bench::Report("payment (6043 answer of " + std::to_string(batches) + " x 10 details)", ours, raw,
                      oursKiB, rawKiB);
    return 0;
}
