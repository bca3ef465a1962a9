#include "framework/dictionaries/Formula.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace kwo {

namespace {

__extension__ typedef __int128 Wide;

enum class Op { Number, Name, Call, Neg, Add, Sub, Mul, Div, Lt, Le, Gt, Ge, Eq, Ne };

Amount Checked(Wide units) {
    if (units > kMaxFormulaUnits || units < -kMaxFormulaUnits)
        throw FormulaError("计算结果超出金额范围");
    return Amount::FromUnits(static_cast<int64_t>(units));
}

Amount Multiply(Amount a, Amount b) {
    Wide exact = static_cast<Wide>(a.Units()) * b.Units();
    if (exact / Amount::kScale > kMaxFormulaUnits || exact / Amount::kScale < -kMaxFormulaUnits)
        throw FormulaError("计算结果超出金额范围");
    return a * b;
}

}  // namespace

struct Formula::Node {
    Op op = Op::Number;
    Amount value;
    std::string name;
    std::vector<Node> args;
};

namespace {

class Parser {
  public:
    explicit Parser(const std::string& text) : text_(text) {}

    Formula::Node ParseAll() {
        Formula::Node node = ParseExpr();
        Skip();
        if (pos_ != text_.size())
            Fail("多余的字符");
        return node;
    }

  private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw FormulaError("公式[" + text_ + "]第" + std::to_string(pos_ + 1) + "个字符处" + why);
    }
    void Skip() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    bool Accept(const char* token) {
        Skip();
        size_t n = std::char_traits<char>::length(token);
        if (text_.compare(pos_, n, token) == 0) {
            pos_ += n;
            return true;
        }
        return false;
    }
    static Formula::Node Binary(Op op, Formula::Node a, Formula::Node b) {
        Formula::Node node;
        node.op = op;
        node.args.push_back(std::move(a));
        node.args.push_back(std::move(b));
        return node;
    }

    using OpToken = std::pair<const char*, Op>;

    Formula::Node ParseExpr() {
        Formula::Node left = ParseSum();
        static const OpToken kComparisons[] = {{"<=", Op::Le}, {">=", Op::Ge}, {"==", Op::Eq},
                                               {"!=", Op::Ne}, {"<", Op::Lt},  {">", Op::Gt}};
        for (const auto& [token, op] : kComparisons) {
            if (Accept(token))
                return Binary(op, std::move(left), ParseSum());
        }
        return left;
    }
    // One level of left-associative operators of the same precedence, over the level below it.
    template <size_t N>
    Formula::Node ParseLeftToRight(const OpToken (&ops)[N], Formula::Node (Parser::*operand)()) {
        Formula::Node left = (this->*operand)();
        for (;;) {
            const OpToken* found = std::find_if(std::begin(ops), std::end(ops),
                                                [this](const OpToken& o) { return Accept(o.first); });
            if (found == std::end(ops))
                return left;
            left = Binary(found->second, std::move(left), (this->*operand)());
        }
    }
    Formula::Node ParseSum() {
        static const OpToken kSums[] = {{"+", Op::Add}, {"-", Op::Sub}};
        return ParseLeftToRight(kSums, &Parser::ParseProduct);
    }
    Formula::Node ParseProduct() {
        static const OpToken kProducts[] = {{"*", Op::Mul}, {"/", Op::Div}};
        return ParseLeftToRight(kProducts, &Parser::ParseUnary);
    }
    Formula::Node ParseUnary() {
        if (Accept("-")) {
            Formula::Node node;
            node.op = Op::Neg;
            node.args.push_back(ParseUnary());
            return node;
        }
        return ParsePrimary();
    }
    Formula::Node ParsePrimary() {
        Skip();
        if (pos_ >= text_.size())
            Fail("缺少数值");
        char c = text_[pos_];
        if (Accept("(")) {
            Formula::Node node = ParseExpr();
            if (!Accept(")"))
                Fail("缺少右括号");
            return node;
        }
        if (std::isdigit(static_cast<unsigned char>(c)))
            return ParseNumber();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = pos_;
            while (pos_ < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
                ++pos_;
            Formula::Node node;
            node.name = text_.substr(start, pos_ - start);
            if (!Accept("(")) {
                node.op = Op::Name;
                return node;
            }
            node.op = Op::Call;
            if (!Accept(")")) {
                do
                    node.args.push_back(ParseExpr());
                while (Accept(","));
                if (!Accept(")"))
                    Fail("缺少右括号");
            }
            CheckCall(node);
            return node;
        }
        Fail("无法识别的字符");
    }
    Formula::Node ParseNumber() {
        size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        std::string digits = text_.substr(start, pos_ - start);
        size_t dot = digits.find('.');
        if (digits.back() == '.' ||
            (dot != std::string::npos && digits.find('.', dot + 1) != std::string::npos) ||
            (dot != std::string::npos && digits.size() - dot - 1 > 4))
            Fail("数值[" + digits + "]不正确");
        std::optional<Amount> value = Amount::Parse(digits);
        if (!value)
            Fail("数值[" + digits + "]不正确");
        Formula::Node node;
        node.value = *value;
        if (Accept("%"))
            node.value = *value / Amount::FromYuan(100);
        return node;
    }
    void CheckCall(const Formula::Node& node) const {
        const std::string& f = node.name;
        const size_t n = node.args.size();
        bool ok = (f == "IF" && n == 3) || ((f == "MAX" || f == "MIN") && n >= 1) ||
                  ((f == "ABS" || f == "RATE" || f == "QUICK") && n == 1) ||
                  ((f == "ROUND" || f == "TRUNC") && (n == 1 || n == 2));
        if (!ok)
            Fail("函数[" + f + "]未知或参数个数不对");
    }

    const std::string& text_;
    size_t pos_ = 0;
};

int Digits(Amount n) {
    if (n.Units() % Amount::kScale != 0 || n < Amount() || n > Amount::FromYuan(4))
        throw FormulaError("小数位数只能为0到4的整数");
    return static_cast<int>(n.Units() / Amount::kScale);
}

Amount Eval(const Formula::Node& node, const FormulaScope& scope) {
    auto arg = [&](size_t i) { return Eval(node.args[i], scope); };
    switch (node.op) {
        case Op::Number:
            return node.value;
        case Op::Name: {
            if (auto it = scope.values.find(node.name); it != scope.values.end())
                return it->second;
            if (std::optional<Amount> standard = scope.standard ? scope.standard(node.name) : std::nullopt)
                return *standard;
            throw FormulaError("未知的变量[" + node.name + "]");
        }
        case Op::Neg:
            return -arg(0);
        case Op::Add:
            return Checked(static_cast<Wide>(arg(0).Units()) + arg(1).Units());
        case Op::Sub:
            return Checked(static_cast<Wide>(arg(0).Units()) - arg(1).Units());
        case Op::Mul:
            return Multiply(arg(0), arg(1));
        case Op::Div: {
            Amount dividend = arg(0), divisor = arg(1);
            if (divisor.IsZero())
                throw FormulaError("除数为零");
            Checked(static_cast<Wide>(dividend.Units()) * Amount::kScale / divisor.Units());
            return dividend / divisor;
        }
        case Op::Lt:
            return Amount::FromYuan(arg(0) < arg(1));
        case Op::Le:
            return Amount::FromYuan(arg(0) <= arg(1));
        case Op::Gt:
            return Amount::FromYuan(arg(0) > arg(1));
        case Op::Ge:
            return Amount::FromYuan(arg(0) >= arg(1));
        case Op::Eq:
            return Amount::FromYuan(arg(0) == arg(1));
        case Op::Ne:
            return Amount::FromYuan(arg(0) != arg(1));
        case Op::Call:
            break;
    }
    const std::string& f = node.name;
    if (f == "IF")
        return arg(0).IsZero() ? arg(2) : arg(1);
    if (f == "MAX" || f == "MIN") {
        Amount result = arg(0);
        for (size_t i = 1; i < node.args.size(); ++i)
            result = f == "MAX" ? Amount::Max(result, arg(i)) : Amount::Min(result, arg(i));
        return result;
    }
    if (f == "ABS") {
        Amount x = arg(0);
        return x < Amount() ? -x : x;
    }
    if (f == "ROUND" || f == "TRUNC") {
        int digits = node.args.size() == 2 ? Digits(arg(1)) : 2;
        return f == "ROUND" ? arg(0).Round(digits) : arg(0).Truncate(digits);
    }
    const auto& band = f == "RATE" ? scope.rate : scope.quick;
    if (!band)
        throw FormulaError("该项目没有配置税率");
    return band(arg(0));
}

}  // namespace

Formula Formula::Parse(const std::string& text) {
    Formula formula;
    formula.text_ = text;
    Parser parser(formula.text_);
    formula.root_ = std::make_shared<const Node>(parser.ParseAll());
    return formula;
}

Amount Formula::Evaluate(const FormulaScope& scope) const {
    if (!root_)
        throw FormulaError("公式为空");
    return Eval(*root_, scope);
}

}  // namespace kwo
