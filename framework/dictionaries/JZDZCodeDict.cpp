#include "framework/dictionaries/JZDZCodeDict.h"

namespace kwo {

namespace {

std::string Key(const std::string& parent, const std::string& name) {
    return parent + '\x1f' + name;
}

}  // namespace

TJZDZCodeDict::TJZDZCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(std::move(sources), BaseDictSpec{"居住地址", "JZDZ.txt", {"11", "71", "81", "82"}, {}, false}) {
}

void TJZDZCodeDict::LoadExtra(const DictTable& provinces) {
    std::vector<std::string> names, codes;
    const int code = provinces.Column("code"), name = provinces.Column("name"), gat = provinces.Column("gat");
    Tree tree;
    for (size_t row = 0; row < provinces.RowCount(); ++row) {
        if (provinces.Cell(row, gat) != "Y") {
            codes.push_back(provinces.Cell(row, code));
            names.push_back(provinces.Cell(row, name));
        }
        const int index = static_cast<int>(tree.nodes.size());
        tree.nodes.push_back({provinces.Cell(row, code), provinces.Cell(row, name), {}, {}});
        tree.byCode.emplace(tree.nodes.back().code, index);
        tree.byParentAndName.emplace(Key({}, tree.nodes.back().name), index);
    }
    DictTable below = DictTable::Load(Sources().Folder() / "JZDZ_Tree.txt", {"code", "name", "parent"});
    const int c = below.Column("code"), n = below.Column("name"), p = below.Column("parent");
    for (size_t row = 0; row < below.RowCount(); ++row) {
        Node node{below.Cell(row, c), below.Cell(row, n), below.Cell(row, p), {}};
        auto parent = tree.byCode.find(node.parent);
        if (node.code.empty() || parent == tree.byCode.end())
            Refuse(below, row, "代码为空或上级代码[" + node.parent + "]不存在");
        const int index = static_cast<int>(tree.nodes.size());
        if (!tree.byCode.emplace(node.code, index).second)
            Refuse(below, row, "代码[" + node.code + "]重复");
        tree.byParentAndName.emplace(Key(node.parent, node.name), index);
        tree.nodes[static_cast<size_t>(parent->second)].children.push_back(index);
        tree.nodes.push_back(std::move(node));
    }
    tree_ = std::move(tree);
    namesWithoutGAT_ = JoinLines(names);
    codesWithoutGAT_ = JoinLines(codes);
}

int TJZDZCodeDict::Child(const std::string& parent, const std::string& code) const {
    int index = FindIndex(tree_.byCode, code);
    return index >= 0 && tree_.nodes[static_cast<size_t>(index)].parent == parent ? index : -1;
}

std::string TJZDZCodeDict::ChildCode(const std::string& parent, const std::string& name) const {
    int index = FindIndex(tree_.byParentAndName, Key(parent, name));
    return index < 0 ? std::string() : tree_.nodes[static_cast<size_t>(index)].code;
}

std::string TJZDZCodeDict::ChildNames(const std::string& parent, bool codes) const {
    int index = FindIndex(tree_.byCode, parent);
    if (parent.empty() || index < 0)
        return {};
    std::vector<std::string> texts;
    for (int child : tree_.nodes[static_cast<size_t>(index)].children) {
        const Node& node = tree_.nodes[static_cast<size_t>(child)];
        texts.push_back(codes ? node.code : node.name);
    }
    return JoinLines(texts);
}

std::string TJZDZCodeDict::GetCityName(const std::string& province, const std::string& city) {
    if (Child({}, province) < 0)
        return {};
    int index = Child(province, city);
    return index < 0 ? std::string() : tree_.nodes[static_cast<size_t>(index)].name;
}

std::string TJZDZCodeDict::GetCityCode(const std::string& provinceName, const std::string& cityName) {
    std::string province = ChildCode({}, provinceName);
    return province.empty() ? std::string() : ChildCode(province, cityName);
}

std::string TJZDZCodeDict::GetCityNameList(const std::string& provinceName) {
    return ChildNames(ChildCode({}, provinceName), false);
}

std::string TJZDZCodeDict::GetCityCodeList(const std::string& province) {
    return Child({}, province) < 0 ? std::string() : ChildNames(province, true);
}

std::string TJZDZCodeDict::GetDistrictName(const std::string& province, const std::string& city,
                                           const std::string& district) {
    if (GetCityName(province, city).empty())
        return {};
    int index = Child(city, district);
    return index < 0 ? std::string() : tree_.nodes[static_cast<size_t>(index)].name;
}

std::string TJZDZCodeDict::GetDistrictCode(const std::string& provinceName, const std::string& cityName,
                                           const std::string& districtName) {
    std::string city = GetCityCode(provinceName, cityName);
    return city.empty() ? std::string() : ChildCode(city, districtName);
}

std::string TJZDZCodeDict::GetDistrictNameList(const std::string& provinceName, const std::string& cityName) {
    return ChildNames(GetCityCode(provinceName, cityName), false);
}

std::string TJZDZCodeDict::GetStreetName(const std::string& province, const std::string& city,
                                         const std::string& district, const std::string& street) {
    if (GetDistrictName(province, city, district).empty())
        return {};
    int index = Child(district, street);
    return index < 0 ? std::string() : tree_.nodes[static_cast<size_t>(index)].name;
}

std::string TJZDZCodeDict::GetStreetCode(const std::string& provinceName, const std::string& cityName,
                                         const std::string& districtName, const std::string& streetName) {
    std::string district = GetDistrictCode(provinceName, cityName, districtName);
    return district.empty() ? std::string() : ChildCode(district, streetName);
}

std::string TJZDZCodeDict::GetStreetNameList(const std::string& provinceName, const std::string& cityName,
                                             const std::string& districtName) {
    return ChildNames(GetDistrictCode(provinceName, cityName, districtName), false);
}

}  // namespace kwo
