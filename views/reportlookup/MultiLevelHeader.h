#pragma once
// A grid header whose captions hold several levels separated by "|" ("专项扣除|住房公积金"): painted as
// stacked bands, each band merged over the neighbouring columns whose captions have as many levels and
// the same text at that level (hidden neighbours join without widening it).

#include <QHeaderView>

#include <functional>
#include <vector>

namespace kwo::reportlookup {

struct HeaderColumn {
    QStringList levels;
    int left = 0;
    int width = 0;
    bool visible = true;
};

struct HeaderBand {
    int left = 0, right = 0;  // right is exclusive
    int top = 0, bottom = 0;
    QString text;
};

// The bands of column `index` in a header of `height` pixels, top level first.
std::vector<HeaderBand> LevelBands(const std::vector<HeaderColumn>& columns, int index, int height);

// Paints `header` in levels from now on (its own painting is replaced). `alignment` gives a section's
// alignment for its last level; upper levels are centred.
void InstallMultiLevelHeader(QHeaderView* header, std::function<Qt::Alignment(int section)> alignment);

}  // namespace kwo::reportlookup
