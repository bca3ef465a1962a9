/*
 * Draws a table header whose captions are split at "|" into stacked levels. An event filter on the
 * header's viewport takes over its paint events, reads captions and geometry afresh from the model
 * and header, and asks LevelBands for the rectangles of each visible column. Nothing is cached
 * between paints, so a resized, scrolled or hidden column needs no bookkeeping here.
 */
#include "views/reportlookup/MultiLevelHeader.h"

#include <QEvent>
#include <QPainter>

namespace kwo::reportlookup {

namespace {

const QColor kBackground(0xF5, 0xF6, 0xFA);
const QColor kLine(0xEC, 0xED, 0xF1);  // the house header rule
const QColor kText(0x33, 0x33, 0x33);

// The size test comes first so that levels[level] exists in both columns. Only the text at this
// level is compared; the levels above it may differ.
bool SameAt(const HeaderColumn& a, const HeaderColumn& b, int level) {
    return a.levels.size() == b.levels.size() && a.levels[level] == b.levels[level];
}

class HeaderPainter : public QObject {
  public:
    HeaderPainter(QHeaderView* header, std::function<Qt::Alignment(int)> alignment)
        : QObject(header), header_(header), alignment_(std::move(alignment)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Other events go on to the header, which still handles mouse and resize itself. A paint
        // event ends here, since passing it on would let the stock header draw over the bands.
        if (watched != header_->viewport() || event->type() != QEvent::Paint)
            return false;
        Paint();
        return true;
    }

  private:
    std::vector<HeaderColumn> Columns() const {
        std::vector<HeaderColumn> columns;
        QAbstractItemModel* model = header_->model();
        const int count = model ? model->columnCount() : 0;
        for (int s = 0; s < count; ++s) {
            HeaderColumn c;
            c.levels = model->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString().split('|');
            c.left = header_->sectionViewportPosition(s);
            c.width = header_->sectionSize(s);
            c.visible = !header_->isSectionHidden(s) && c.width > 0;
            columns.push_back(std::move(c));
        }
        return columns;
    }

    void Paint() {
        QPainter p(header_->viewport());
        const QRect all = header_->viewport()->rect();
        p.fillRect(all, kBackground);
        p.setFont(header_->font());
        const std::vector<HeaderColumn> columns = Columns();
        for (int s = 0; s < static_cast<int>(columns.size()); ++s) {
            const HeaderColumn& c = columns[static_cast<size_t>(s)];
            if (!c.visible)
                continue;
            const QRect section(c.left, 0, c.width, all.height());
            const std::vector<HeaderBand> bands = LevelBands(columns, s, all.height());
            for (size_t level = 0; level < bands.size(); ++level) {
                const HeaderBand& b = bands[level];
                const QRect band(b.left, b.top, b.right - b.left, b.bottom - b.top);
                // Every section paints its share of a merged band: together they draw it once.
                p.save();
                p.setClipRect(section);
                p.setPen(kLine);
                // drawRect with a one-pixel pen reaches one pixel beyond the width and height, so
                // the band is shrunk by one to keep its right and bottom lines inside.
                p.drawRect(band.adjusted(0, 0, -1, -1));
                p.setPen(kText);
                const QRect textRect = band.adjusted(4, 0, -4, 0);
                // Elided to the width of the whole band, not of this column, so that every section
                // of a merged band draws the same string and the clipped pieces fit together.
                const QString text = p.fontMetrics().elidedText(b.text, Qt::ElideRight, textRect.width());
                const bool last = level + 1 == bands.size();
                Qt::Alignment h = Qt::AlignHCenter;
                if (last && alignment_)
                    h = alignment_(s) & Qt::AlignHorizontal_Mask;
                p.drawText(textRect, static_cast<int>(h | Qt::AlignVCenter | Qt::TextSingleLine), text);
                p.restore();
            }
        }
    }

    QHeaderView* header_;
    std::function<Qt::Alignment(int)> alignment_;
};

}  // namespace

std::vector<HeaderBand> LevelBands(const std::vector<HeaderColumn>& columns, int index, int height) {
    std::vector<HeaderBand> bands;
    if (index < 0 || index >= static_cast<int>(columns.size()))
        return bands;
    const HeaderColumn& c = columns[static_cast<size_t>(index)];
    const int n = static_cast<int>(c.levels.size());
    // The test also keeps a column without levels from dividing by zero.
    const int bandHeight = n < 2 ? height : height / n;
    for (int level = 0; level < n; ++level) {
        HeaderBand b;
        b.text = c.levels[level];
        b.top = level * bandHeight;
        // The last level takes the rounding rest: 50 pixels in 3 levels give 0-16, 16-32 and
        // 32-50.
        b.bottom = n < 2 || level + 1 < n ? b.top + bandHeight : height;
        b.left = c.left;
        b.right = c.left + c.width;
        // Both walks stop at the first column that differs. With "A|x" at 0-50, a hidden "A|y" and
        // "A|z" at 50-110, the top band of the first column runs from 0 to 110.
        for (int k = index - 1; k >= 0 && SameAt(columns[static_cast<size_t>(k)], c, level); --k)
            if (columns[static_cast<size_t>(k)].visible)
                b.left = columns[static_cast<size_t>(k)].left;
        for (int k = index + 1;
             k < static_cast<int>(columns.size()) && SameAt(columns[static_cast<size_t>(k)], c, level); ++k)
            if (columns[static_cast<size_t>(k)].visible)
                b.right = columns[static_cast<size_t>(k)].left + columns[static_cast<size_t>(k)].width;
        bands.push_back(std::move(b));
    }
    return bands;
}

void InstallMultiLevelHeader(QHeaderView* header, std::function<Qt::Alignment(int)> alignment) {
    if (!header)
        return;
    // The painter is a child of the header and is deleted with it. Qt runs the filter installed
    // last first, so it sees the paint event before the header does.
    header->viewport()->installEventFilter(new HeaderPainter(header, std::move(alignment)));
    header->viewport()->update();
}

}  // namespace kwo::reportlookup
