#include "ui/views/VSTColumns.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kwo::ui {

namespace {

// The currency format of the client's locale: symbol before, two decimals.
const QString kCurrencyFormat = QStringLiteral("￥,0.00");

QString FormatSection(const QString& section, double value) {
    QString prefix, suffix, pattern;
    bool inQuote = false;
    int firstPlace = -1, lastPlace = -1;
    QString unquoted;
    std::vector<bool> literal;
    for (QChar c : section) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            continue;
        }
        unquoted += c;
        literal.push_back(inQuote);
    }
    for (int i = 0; i < unquoted.size(); ++i) {
        QChar c = unquoted[i];
        if (literal[static_cast<size_t>(i)])
            continue;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (firstPlace < 0)
                firstPlace = i;
            lastPlace = i;
        }
    }
    if (firstPlace < 0)
        return unquoted;  // a text without digit places shows as it is
    // Separators just before the first place belong to the pattern.
    int start = firstPlace;
    while (start > 0 && !literal[static_cast<size_t>(start - 1)] &&
           (unquoted[start - 1] == QLatin1Char(',') || unquoted[start - 1] == QLatin1Char('.')))
        --start;
    prefix = unquoted.left(start);
    pattern = unquoted.mid(start, lastPlace - start + 1);
    suffix = unquoted.mid(lastPlace + 1);
    const bool thousands = pattern.contains(QLatin1Char(','));
    const int dot = static_cast<int>(pattern.indexOf(QLatin1Char('.')));
    int decimals = 0, optionalDecimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < pattern.size(); ++i) {
            if (pattern[i] == QLatin1Char('0'))
                ++decimals;
            else if (pattern[i] == QLatin1Char('#'))
                ++optionalDecimals;
        }
    QString number = QString::number(value, 'f', decimals + optionalDecimals);
    if (optionalDecimals > 0) {
        while (number.endsWith(QLatin1Char('0')) &&
               number.size() - number.indexOf(QLatin1Char('.')) - 1 > decimals)
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
    }
    if (thousands) {
        qsizetype intEnd = number.indexOf(QLatin1Char('.'));
        if (intEnd < 0)
            intEnd = number.size();
        const qsizetype intStart = number.startsWith(QLatin1Char('-')) ? 1 : 0;
        for (qsizetype i = intEnd - 3; i > intStart; i -= 3)
            number.insert(i, QLatin1Char(','));
    }
    return prefix + number + suffix;
}

}  // namespace

QString FormatFloatText(const QString& format, double value) {
    const QStringList sections = format.split(QLatin1Char(';'));
    if (value < 0 && sections.size() > 1)
        return FormatSection(sections[1], std::fabs(value));
    return FormatSection(sections[0], value);
}

QString TVSTFooterColumn::DefaultFormat(int valueType) const {
    const int kind = static_cast<int>(SummaryKind);
    if (kind == 0)
        return {};
    if (kind == 4)
        return QStringLiteral("0");
    if (valueType == 1) {
        static const char* const names[] = {"", "", "MIN=", "MAX=", "", "AVG="};
        const QString p = QString::fromLatin1(names[kind]);
        return p + kCurrencyFormat + QStringLiteral(";") + p + QStringLiteral("-") + kCurrencyFormat;
    }
    if (valueType == 2) {
        static const char* const names[] = {"", "", "MIN=", "MAX=", "", "AVG="};
        return QString::fromLatin1(names[kind]);
    }
    static const char* const formats[] = {
        "", "0.00;-0.00", "MIN=0.00;MIN=-0.00", "MAX=0.00;MAX=-0.00", "0", "AVG=0.00;AVG=-0.00"};
    return QString::fromLatin1(formats[kind]);
}

QString TVSTFooterColumn::FormatValue(const SummaryValue& value) const {
    if (std::holds_alternative<std::monostate>(value))
        return {};
    if (const auto* text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    if (SummaryKind == TSummaryKind::None)
        return {};
    if (const auto* date = std::get_if<DateTime>(&value)) {
        const QString format = Format.isEmpty() ? DefaultFormat(2) : Format;
        if (SummaryKind != TSummaryKind::Count)
            return format + QString::fromStdString(date->DateText());
    }
    double number = 0;
    int type = 0;
    if (const auto* a = std::get_if<Amount>(&value)) {
        // Rounded as money (half away from zero) to the decimals shown, before it becomes a double.
        const QString format = Format.isEmpty() ? DefaultFormat(1) : Format;
        const QString first = format.section(QLatin1Char(';'), 0, 0);
        const qsizetype dot = first.indexOf(QLatin1Char('.'));
        int decimals = 0;
        for (qsizetype i = dot + 1;
             dot >= 0 && i < first.size() && (first[i] == QLatin1Char('0') || first[i] == QLatin1Char('#'));
             ++i)
            ++decimals;
        number = a->Round(std::min(decimals, 4)).ToDouble();
        type = 1;
    } else if (const auto* d = std::get_if<double>(&value)) {
        number = *d;
    } else if (const auto* dt = std::get_if<DateTime>(&value)) {
        number = dt->ToDayNumber();
    }
    return FormatFloatText(Format.isEmpty() ? DefaultFormat(type) : Format, number);
}

QString FormatAmountText(Amount amount) {
    return GroupedNumberText(QString::fromStdString(amount.Format(2)));
}

QString GroupedNumberText(const QString& text) {
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = text.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = text.size();
    if (end - start < 4)
        return text;
    for (qsizetype i = start; i < text.size(); ++i)
        if (!text[i].isDigit() && i != end)
            return text;
    QString grouped = text;
    for (qsizetype i = end - 3; i > start; i -= 3)
        grouped.insert(i, QLatin1Char(','));
    return grouped;
}

std::vector<int> ShownColumnOrder(const std::vector<int>& widths, const std::vector<bool>& keep,
                                  int fixedCount, int sight) {
    const int n = static_cast<int>(widths.size());
    fixedCount = std::clamp(fixedCount, 0, n);
    auto kept = [&](int i) {
        return i >= fixedCount && i < static_cast<int>(keep.size()) && keep[i] && widths[i] > 0;
    };
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    bool late = false;
    for (int i = 0, right = 0; i < n && !late; ++i) {
        right += widths[i];
        late = kept(i) && right > sight;
    }
    if (!late)
        return order;
    std::vector<int> block, rest;
    int blockWidth = 0;
    for (int i = 0; i < n; ++i) {
        if (kept(i)) {
            block.push_back(i);
            blockWidth += widths[i];
        } else {
            rest.push_back(i);
        }
    }
    size_t place = static_cast<size_t>(fixedCount);
    int right = 0;
    for (size_t i = 0; i < place; ++i)
        right += widths[rest[i]];
    while (place < rest.size() && right + widths[rest[place]] + blockWidth <= sight)
        right += widths[rest[place++]];
    order.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(place));
    order.insert(order.end(), block.begin(), block.end());
    order.insert(order.end(), rest.begin() + static_cast<std::ptrdiff_t>(place), rest.end());
    return order;
}

bool IsStateProperty(const QString& propName) {
    static const QStringList states = {QStringLiteral("NSRZT"), QStringLiteral("RZZT"),
                                       QStringLiteral("SBZT"), QStringLiteral("TXZT"),
                                       QStringLiteral("DKZT")};
    return states.contains(propName, Qt::CaseInsensitive);
}

TVSTColumn::TVSTColumn() : footer_(std::make_unique<TVSTFooterColumn>(this)) {}

TVSTColumn* TVSTColumns::Add() {
    columns_.push_back(std::make_unique<TVSTColumn>());
    return columns_.back().get();
}

TVSTColumn* TVSTColumns::GetItem(int index) const {
    return index >= 0 && index < Count() ? columns_[static_cast<size_t>(index)].get() : nullptr;
}

int TVSTColumns::IndexOfCaption(const QString& caption) const {
    for (int i = 0; i < Count(); ++i)
        if (columns_[static_cast<size_t>(i)]->Caption == caption)
            return i;
    return -1;
}

int TVSTColumns::IndexOfPropName(const QString& propName) const {
    for (int i = 0; i < Count(); ++i)
        if (columns_[static_cast<size_t>(i)]->PropName.compare(propName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace kwo::ui
