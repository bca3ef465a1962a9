#include "outside/portal/ReportPainter.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>

#include "framework/core/WholeFile.h"
#include "framework/records/ServiceTexts.h"

namespace kwo::report {

namespace {

constexpr int kTallest = 1 << 20;

QPageSize::PageSizeId PageId(const std::string& name) {
    if (name == "A3")
        return QPageSize::A3;
    if (name == "A5")
        return QPageSize::A5;
    if (name == "B5")
        return QPageSize::B5;
    if (name == "Letter")
        return QPageSize::Letter;
    return QPageSize::A4;
}

int Flags(Align align) {
    const int horizontal = align == Align::Center  ? Qt::AlignHCenter
                           : align == Align::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | Qt::TextWordWrap;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The running page: where the next block starts, and a new page when one does not fit.
class TPage {
  public:
    TPage(QPrinter& printer, QPainter& painter)
        : printer_(printer),
          painter_(painter),
          width_(printer.width()),
          height_(printer.height()),
          mm_(printer.resolution() / 25.4) {}

    int Width() const { return width_; }
    int Mm(double mm) const { return static_cast<int>(mm * mm_ + 0.5); }
    int Y() const { return y_; }
    // Makes room for `height` (a new page when the rest of this one is too short and it is not empty).
    bool Reserve(int height) {
        if (y_ > 0 && y_ + height > height_) {
            if (!printer_.newPage())
                return false;
            y_ = 0;
        }
        return true;
    }
    void Advance(int height) { y_ += height; }
    void SetFont(double size, bool bold) {
        QFont font = painter_.font();
        font.setPointSizeF(size > 0 ? size : 10);
        font.setBold(bold);
        painter_.setFont(font);
    }
    int TextHeight(const QString& text, int width, int flags) {
        if (text.isEmpty())
            return painter_.fontMetrics().height();
        return painter_.boundingRect(QRect(0, 0, width, kTallest), flags, text).height();
    }

  private:
    QPrinter& printer_;
    QPainter& painter_;
    int width_, height_;
    double mm_;
    int y_ = 0;
};

bool PaintText(const TBlock& block, const FieldValues& values, TPage& page, QPainter& painter) {
    page.SetFont(block.size, block.bold);
    const QString text = Q(FillFields(block.text, values));
    const int flags = Flags(block.align);
    const int height = page.TextHeight(text, page.Width(), flags);
    if (!page.Reserve(height))
        return false;
    painter.drawText(QRect(0, page.Y(), page.Width(), height), flags, text);
    page.Advance(height + page.Mm(1));
    return true;
}

bool PaintTable(const TBlock& block, const FieldValues& values, TPage& page, QPainter& painter) {
    page.SetFont(block.size, block.bold);
    const double total = std::accumulate(block.widths.begin(), block.widths.end(), 0.0);
    std::vector<int> lefts{0};
    for (double w : block.widths)
        lefts.push_back(lefts.back() + static_cast<int>(page.Width() * w / total));
    lefts.back() = page.Width() - 1;  // the right border inside the page
    const int pad = page.Mm(1);
    for (const std::vector<TCell>& row : block.rows) {
        std::vector<QString> texts;
        int height = page.TextHeight(QString(), 1, 0);
        for (size_t i = 0; i < row.size(); ++i) {
            texts.push_back(Q(FillFields(row[i].text, values)));
            const int inner = lefts[i + 1] - lefts[i] - 2 * pad;
            height = std::max(height, page.TextHeight(texts.back(), std::max(inner, 1), Flags(row[i].align)));
        }
        height += 2 * pad;
        if (!page.Reserve(height))
            return false;
        for (size_t i = 0; i + 1 < lefts.size(); ++i) {
            const QRect cell(lefts[i], page.Y(), lefts[i + 1] - lefts[i], height);
            painter.drawRect(cell);
            if (i < texts.size())
                painter.drawText(cell.adjusted(pad, pad, -pad, -pad), Flags(row[i].align), texts[i]);
        }
        page.Advance(height);
    }
    page.Advance(page.Mm(1));
    return true;
}

// An image field without a readable image file prints nothing (a voucher without its QR code).
bool PaintImage(const TBlock& block, const FieldValues& values, TPage& page, QPainter& painter) {
    auto it = values.find(block.field);
    QImage image;
    if (it == values.end() || it->second.empty() || !image.load(Q(it->second)))
        return true;
    int w = page.Mm(block.width), h = page.Mm(block.height);
    if (w <= 0 && h <= 0) {
        w = page.Mm(30);
        h = w * image.height() / std::max(image.width(), 1);
    } else if (w <= 0) {
        w = h * image.width() / std::max(image.height(), 1);
    } else if (h <= 0) {
        h = w * image.height() / std::max(image.width(), 1);
    }
    w = std::min(w, page.Width());
    if (!page.Reserve(h))
        return false;
    const int x = block.align == Align::Center  ? (page.Width() - w) / 2
                  : block.align == Align::Right ? page.Width() - w
                                                : 0;
    painter.drawImage(QRect(x, page.Y(), w, h), image);
    page.Advance(h + page.Mm(1));
    return true;
}

// True when the file ends with the PDF end-of-file marker (trailing line breaks aside).
bool EndsAsPdf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size < 8)
        return false;
    const std::streamoff tail = std::min<std::streamoff>(size, 32);
    std::string end(static_cast<size_t>(tail), '\0');
    in.seekg(size - tail);
    in.read(end.data(), tail);
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' '))
        end.pop_back();
    return in && end.ends_with("%%EOF");
}

}  // namespace

bool PaintReport(const TReportLayout& layout, const TPageSetup& setup, const FieldValues& values,
                 const std::string& pdfFile, std::string& error) {
    std::optional<TWholeFile> file;
    try {
        file.emplace(pdfFile);
    } catch (const FileWriteError& e) {
        error = e.what();
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(file->Temporary().string()));
    printer.setDocName(Q(FillFields(layout.title, values)));
    printer.setCreator(QString::fromUtf8(kClientTitle));
    const QPageLayout page(
        QPageSize(PageId(setup.pageSize)), setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(setup.margin, setup.margin, setup.margin, setup.margin), QPageLayout::Millimeter);
    if (!printer.setPageLayout(page)) {
        error = "打印机不接受所设置的纸张和页边距。";
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "无法创建打印文件[" + pdfFile + "]。";
        return false;
    }
    TPage cursor(printer, painter);
    bool ok = true;
    for (const TBlock& block : layout.blocks) {
        switch (block.kind) {
            case TBlock::Kind::Text:
                ok = PaintText(block, values, cursor, painter);
                break;
            case TBlock::Kind::Table:
                ok = PaintTable(block, values, cursor, painter);
                break;
            case TBlock::Kind::Image:
                ok = PaintImage(block, values, cursor, painter);
                break;
            case TBlock::Kind::Space:
                ok = cursor.Reserve(0);
                cursor.Advance(cursor.Mm(block.height));
                break;
        }
        if (!ok)
            break;
    }
    if (!painter.end() || !ok) {
        error = "写入打印文件[" + pdfFile + "]失败。";
        return false;
    }
    // The printer reports no failed write: a file cut short by a full disk lacks the PDF's last line.
    if (!EndsAsPdf(file->Temporary())) {
        error = "写入打印文件[" + pdfFile + "]失败：文件不完整，可能是磁盘空间不足，文件未保存。";
        return false;
    }
    try {
        file->Commit();
    } catch (const FileWriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace kwo::report
