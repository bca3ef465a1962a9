#include "ui/views/KeyOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace kwo::ui {

namespace {

struct Item {
    uint64_t key;
    int row;
};

// Least significant byte first, each pass stable, so the whole is stable; a byte that is the same in
// every item is passed over.
void RadixSort(Item* items, size_t n, std::vector<Item>& buffer) {
    if (n < 2)
        return;
    std::vector<uint32_t> counts(8 * 256, 0);
    for (size_t i = 0; i < n; ++i)
        for (int b = 0; b < 8; ++b)
            ++counts[static_cast<size_t>(b) * 256 + ((items[i].key >> (8 * b)) & 0xFF)];
    if (buffer.size() < n)
        buffer.resize(n);
    Item* from = items;
    Item* to = buffer.data();
    for (int b = 0; b < 8; ++b) {
        uint32_t* count = counts.data() + static_cast<size_t>(b) * 256;
        if (count[(from[0].key >> (8 * b)) & 0xFF] == n)
            continue;
        uint32_t sum = 0;
        for (int v = 0; v < 256; ++v) {
            const uint32_t c = count[v];
            count[v] = sum;
            sum += c;
        }
        for (size_t i = 0; i < n; ++i)
            to[count[(from[i].key >> (8 * b)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + n, items);
}

// The double's bits turned so that they order as the numbers do.
uint64_t NumberKey(double value) {
    if (value == 0)
        value = 0;  // -0 sorts with 0
    const auto bits = std::bit_cast<uint64_t>(value);
    return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

std::string_view Rest(const std::string& text, size_t offset) {
    return offset < text.size() ? std::string_view(text).substr(offset) : std::string_view();
}

// Seven bytes of the text from |offset| (zeros past its end) over how many bytes are left there (8 for
// eight or more): as numbers these order as the texts do, and two are equal only for texts that are
// equal from |offset| or that both go on past the seven bytes.
uint64_t TextKey(const std::string& text, size_t offset) {
    const std::string_view rest = Rest(text, offset);
    uint64_t key = 0;
    for (size_t i = 0; i < 7; ++i)
        key = key << 8 | (i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0u);
    return key << 8 | std::min<size_t>(rest.size(), 8);
}

// A few texts are ordered by comparing them.
constexpr size_t kCompareBelow = 64;

void SortTexts(Item* first, Item* last, size_t offset, const std::vector<std::string>& keys, bool ascending,
               std::vector<Item>& buffer) {
    const size_t n = static_cast<size_t>(last - first);
    if (n < kCompareBelow) {
        std::stable_sort(first, last, [&](const Item& a, const Item& b) {
            const std::string_view ka = Rest(keys[static_cast<size_t>(a.row)], offset);
            const std::string_view kb = Rest(keys[static_cast<size_t>(b.row)], offset);
            return ascending ? ka < kb : kb < ka;
        });
        return;
    }
    for (Item* it = first; it != last; ++it) {
        const uint64_t key = TextKey(keys[static_cast<size_t>(it->row)], offset);
        it->key = ascending ? key : ~key;
    }
    RadixSort(first, n, buffer);
    // Texts that agree in these bytes and go on are ordered by the bytes after them.
    for (Item* run = first; run != last;) {
        Item* end = run + 1;
        while (end != last && end->key == run->key)
            ++end;
        const uint64_t left = (ascending ? run->key : ~run->key) & 0xFF;
        if (end - run > 1 && left == 8)
            SortTexts(run, end, offset + 7, keys, ascending, buffer);
        run = end;
    }
}

std::vector<Item> Items(const std::vector<int>& order) {
    std::vector<Item> items(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        items[i].row = order[i];
    return items;
}

void PutBack(const std::vector<Item>& items, std::vector<int>& order) {
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].row;
}

}  // namespace

void OrderByNumbers(std::vector<int>& order, const std::vector<double>& keys, bool ascending) {
    const auto key = [&keys](int row) { return keys[static_cast<size_t>(row)]; };
    // Not a number compares as equal to every number: its place is the comparisons' own.
    if (std::any_of(order.begin(), order.end(), [&](int row) { return std::isnan(key(row)); })) {
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return ascending ? key(a) < key(b) : key(b) < key(a); });
        return;
    }
    std::vector<Item> items = Items(order);
    for (Item& it : items) {
        const uint64_t k = NumberKey(key(it.row));
        it.key = ascending ? k : ~k;
    }
    std::vector<Item> buffer;
    RadixSort(items.data(), items.size(), buffer);
    PutBack(items, order);
}

void OrderByTexts(std::vector<int>& order, const std::vector<std::string>& keys, bool ascending) {
    std::vector<Item> items = Items(order);
    std::vector<Item> buffer;
    SortTexts(items.data(), items.data() + items.size(), 0, keys, ascending, buffer);
    PutBack(items, order);
}

}  // namespace kwo::ui
