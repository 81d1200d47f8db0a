/*
 * Writes a calculation sheet as a PDF 1.4 file in the built-in Helvetica and Helvetica-Bold fonts.
 * writeSheetPdf lays the sheet out twice: the first pass counts the pages and starts each figure's
 * drawing on an async task as its box is placed. The second pass turns each page's items into a
 * content stream through PageContent, taking the figure drawings in the same order, and hands each
 * stream to PageWriter, which deflates and writes it on its own thread. Object numbers are fixed
 * (five objects first, then a page object and its content stream for each page), so the page tree
 * is written before any page is made. The cross-reference is written only when the second pass
 * completes every page.
 */
#include "report/SheetPdf.h"

#include "dialogs/PdfWriting.h"
#include "dialogs/TextPagesPdf.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace kestro {
namespace {

// Margins of 20 mm on the left and 15 mm elsewhere, points.
constexpr double MarginLeft = 56.693, MarginOther = 42.520;

bool asciiOnly(std::string_view text)
{
    // Texts of bytes below 0x80 are written as they are, without conversion.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// One page's content stream, in points from the text area's top left.
class PageContent {
public:
    // The stream is appended to the caller's string, which must outlive this object.
    PageContent(std::string& out, double pageHeight) : out_(out), pageHeight_(pageHeight) {}

    void text(const SheetItem& item)
    {
        // A text block is opened only when needed, and the font is forgotten so that the first
        // text in each block sets it.
        if (!inText_) {
            out_ += "BT\n";
            inText_ = true;
            font_ = -1;
        }
        const int font = static_cast<int>(item.font);
        // The font is set again only when it changes within the block.
        if (font != font_) {
            out_ += sheetFontBold(item.font) ? "/F2 " : "/F1 ";
            pdf::appendNumber(out_, sheetFontSize(item.font));
            out_ += " Tf\n";
            font_ = font;
        }
        double x = item.x;
        // A right-aligned text ends at the box's right edge: its x is moved by the box width less
        // the text's width.
        if (item.right) x += item.w - sheetTextWidth(item.text, item.font);
        // An identity text matrix puts each line at an absolute place, independent of the line
        // before.
        out_ += "1 0 0 1 ";
        pdf::appendNumber(out_, MarginLeft + x);
        out_ += ' ';
        pdf::appendNumber(out_, baseline(item));
        out_ += " Tm ";
        if (asciiOnly(item.text)) pdf::appendString(out_, item.text);
        else pdf::appendString(out_, pdf::toStandardFont(item.text));
        out_ += " Tj\n";
    }
    /// A line along the box's top, or the box's frame, in a grey, black or red.
    void stroke(const SheetItem& item, const char* colour, double width, bool frame)
    {
        // Lines are drawn outside the text block, so any open block is closed first.
        endText();
        out_ += colour;
        out_ += ' ';
        pdf::appendNumber(out_, width);
        out_ += " w ";
        pdf::appendNumber(out_, MarginLeft + item.x);
        out_ += ' ';
        if (frame) {
            // A PDF rectangle starts at its lower left corner, and y grows upwards, so the box's
            // bottom edge (y + h) is flipped.
            pdf::appendNumber(out_, yOf(item.y + item.h));
            out_ += ' ';
            pdf::appendNumber(out_, item.w);
            out_ += ' ';
            pdf::appendNumber(out_, item.h);
            out_ += " re S\n";
        } else {
            pdf::appendNumber(out_, yOf(item.y));
            out_ += " m ";
            pdf::appendNumber(out_, MarginLeft + item.x + item.w);
            out_ += ' ';
            pdf::appendNumber(out_, yOf(item.y));
            out_ += " l S\n";
        }
    }
    /// The figure's drawing (its content, its scale), made beforehand.
    void figure(const SheetItem& item, const std::pair<std::string, std::string>* drawn)
    {
        endText();
        // Without a drawing only the open text block is closed, and the frame stays empty.
        if (!drawn) return;
        // Drawn inside its frame only; the drawing sets its own pens and letters.
        out_ += "q ";
        pdf::appendNumber(out_, MarginLeft + item.x - sheetLineSpacing());
        out_ += ' ';
        pdf::appendNumber(out_, yOf(item.y + item.h + sheetLineSpacing()));
        out_ += ' ';
        pdf::appendNumber(out_, item.w + 2 * sheetLineSpacing());
        out_ += ' ';
        pdf::appendNumber(out_, item.h + 2 * sheetLineSpacing());
        out_ += " re W n\n";
        out_ += drawn->first;
        const std::string& scale = drawn->second;
        out_ += "Q\n0 g 0 G\n";
        if (scale.empty()) return;
        // The scale at the frame's top right corner.
        const double line = sheetLineSpacing();
        // A right-aligned box one line above the picture's top (just inside the frame) and a third
        // of a line in from the frame on either side.
        SheetItem words{SheetItem::Text, SheetFont::Body, true, 0, item.x - line + line / 3, item.y - line + line / 6,
                        item.w + 2 * line - 2 * line / 3, line, scale};
        text(words);
        endText();
    }
    void endText()
    {
        if (!inText_) return;
        out_ += "ET\n";
        inText_ = false;
    }

private:
    // Flips y to PDF's upward axis; on a page 842 high, y 0 becomes 842 − 42.52 = 799.48.
    double yOf(double y) const { return pageHeight_ - MarginOther - y; }
    // The baseline is 0.91 of the font size below the box's top: 7.28 points for 8-point text.
    double baseline(const SheetItem& item) const { return yOf(item.y + 0.91 * sheetFontSize(item.font)); }

    std::string& out_;
    double pageHeight_;
    bool inText_ = false;
    int font_ = -1;
};

/// Deflates and writes the pages handed to it on a thread of its own, in the order they come.
class PageWriter {
public:
    using Write = std::function<void(int page, const std::string& stream, bool packed)>;
    PageWriter(const pdf::File& file, Write write) : file_(file), write_(std::move(write))
    {
        // The worker starts in the body, after every member is built, since run uses them.
        worker_ = std::thread([this] { run(); });
    }
    // Destroying the writer still writes every page handed over.
    ~PageWriter() { finish(); }

    void put(int page, std::string content)
    {
        std::unique_lock lock(mutex_);
        // A few pages wait at most: memory stays that of a few pages.
        room_.wait(lock, [&] { return queue_.size() < 32; });
        queue_.push_back({page, std::move(content)});
        // The writer is woken when it has run out of pages, not for every page.
        if (queue_.size() == 1) ready_.notify_one();
    }
    /// Whether writing has failed so far.
    bool failed() const { return failed_.load(); }
    /// Waits until every page handed over is written.
    void finish()
    {
        {
            std::lock_guard lock(mutex_);
            // A second call, such as from the destructor after an explicit finish, does nothing.
            if (done_) return;
            done_ = true;
        }
        ready_.notify_one();
        if (worker_.joinable()) worker_.join();
    }

private:
    void run()
    {
        std::deque<std::pair<int, std::string>> taken;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !queue_.empty() || done_; });
                // The worker returns only once it is done and the queue is empty, so every page
                // handed over is written first.
                if (queue_.empty()) return;
                // Every page waiting, at once.
                taken.swap(queue_);
                // Swapping empties the queue at once, so a caller waiting for room may go on while
                // this batch is deflated.
                room_.notify_one();
            }
            for (auto& [page, content] : taken) {
                const std::string packed = pdf::deflated(content);
                // When deflating gives nothing the raw stream is written, and packed tells write
                // to leave out the filter.
                write_(page, packed.empty() ? content : packed, !packed.empty());
            }
            taken.clear();
            // The file's state is checked after each batch; put's caller sees it through failed().
            if (file_.failed()) failed_ = true;
        }
    }

    const pdf::File& file_;
    Write write_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<std::pair<int, std::string>> queue_;
    bool done_ = false;
    std::atomic<bool> failed_{false};
    std::thread worker_;
};

bool headingFits(const SheetHeading& h, const std::string& analysis)
{
    // The heading's fields are checked with fitsStandardFont alone, without the ASCII shortcut
    // used for the sections.
    for (const std::string* s : {&h.program, &h.jobCode, &h.jobName, &h.project, &h.engineer, &h.checker, &h.date, &analysis})
        if (!fitsStandardFont(*s)) return false;
    return true;
}

} // namespace

SheetArea sheetAreaOf(double paperWidth, double paperHeight)
{
    // For example, A4 at 595 × 842 points gives a text area 495.787 wide and 756.96 high.
    return {paperWidth - MarginLeft - MarginOther, paperHeight - 2 * MarginOther};
}

bool sheetFitsStandardFonts(const CalcSheet& sheet)
{
    const auto fits = [](const std::string& s) { return asciiOnly(s) || fitsStandardFont(s); };
    if (!headingFits(sheet.heading, sheet.analysis)) return false;
    for (const auto& section : sheet.sections) {
        if (!fits(section.title)) return false;
        for (const auto& l : section.lines)
            if (!fits(l)) return false;
        for (const auto& l : section.attention)
            if (!fits(l)) return false;
        for (const auto& f : section.figures)
            if (!fits(f.caption)) return false;
        for (const auto& t : section.tables) {
            if (!fits(t.caption) || !fits(t.convention)) return false;
            for (const auto& c : t.columns)
                if (!fits(c.header)) return false;
            for (const auto& row : t.rows)
                for (const auto& cell : row)
                    if (!fits(cell)) return false;
        }
    }
    return true;
}

std::string writeSheetPdf(std::FILE* file, const CalcSheet& sheet, double paperWidth, double paperHeight,
                          const SheetPdfFigures& figures, const std::function<bool(int page, int pages)>& onPage)
{
    const SheetArea area = sheetAreaOf(paperWidth, paperHeight);
    // The figures are drawn on threads of their own while the tables are written.
    std::vector<std::future<std::pair<std::string, std::string>>> drawings;
    // The first pass places no page but reports each figure box in order; each drawing starts on
    // its own async task, and a future from std::async waits for its task when destroyed, even
    // when the task is never asked for.
    const int pages = layOutSheet(sheet, area, figures.height, 0, {}, [&](const SheetItem& figure) {
        if (!figures.draw) return;
        const SheetBox box{MarginLeft + figure.x, MarginOther + figure.y, figure.w, figure.h};
        drawings.push_back(std::async(std::launch::async, [&figures, plot = figure.plot, box, paperHeight] {
            std::pair<std::string, std::string> drawn;
            drawn.second = figures.draw(drawn.first, plot, box, paperHeight);
            return drawn;
        }));
    });
    // The Figure items of the second pass are matched with the drawings by their order, which both
    // passes share.
    std::size_t nextDrawing = 0;

    // Objects: 1 catalogue, 2 page tree, 3 and 4 the fonts, 5 document
    // information, then each page and its content.
    constexpr int Catalogue = 1, PageTree = 2, Regular = 3, Bold = 4, Information = 5, FirstPage = 6;
    pdf::File out(file);
    out.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    out.beginObject(Catalogue);
    out.write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    out.beginObject(PageTree);
    std::string kids = "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [";
    // Page p (from 0) is object 6 + 2p and its content 7 + 2p; the Kids list breaks its line every
    // 10 references.
    for (int p = 0; p < pages; ++p) kids += (p % 10 == 0 ? "\n" : " ") + std::to_string(FirstPage + 2 * p) + " 0 R";
    out.write(kids + "\n] >>\nendobj\n");
    out.beginObject(Regular);
    out.write("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n");
    out.beginObject(Bold);
    out.write("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\nendobj\n");
    out.beginObject(Information);
    std::string information = "<< /Title ";
    pdf::appendString(information, pdf::toStandardFont("Calculation sheet: " + sheet.heading.jobName));
    information += " /Creator ";
    pdf::appendString(information, pdf::toStandardFont(sheet.heading.program));
    out.write(information + " /Producer (KESTRO-7QX) >>\nendobj\n");

    // The pages are deflated and written on a thread of their own, in turn, while the next are made.
    PageWriter pageWriter(out, [&](int page, const std::string& stream, bool packed) {
        // Page 1 becomes objects 6 and 7.
        const int pageObject = FirstPage + 2 * (page - 1);
        out.beginObject(pageObject);
        out.write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdf::number(paperWidth) + ' ' +
                  pdf::number(paperHeight) + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                  std::to_string(pageObject + 1) + " 0 R >>\nendobj\n");
        out.beginObject(pageObject + 1);
        // The length is the stream's size in bytes as written, deflated or not.
        out.write("<< /Length " + std::to_string(stream.size()) + (packed ? " /Filter /FlateDecode" : "") +
                  " >>\nstream\n");
        out.write(stream);
        out.write("\nendstream\nendobj\n");
    });
    std::string content;
    const int written = layOutSheet(sheet, area, figures.height, pages, [&](int page, const SheetPage& items) {
        // A false from onPage stops the layout, and the result is 0.
        if (onPage && !onPage(page, pages)) return false;
        content.clear();
        PageContent draw(content, paperHeight);
        const double line = sheetLineSpacing();
        for (const SheetItem& item : items) {
            switch (item.kind) {
            case SheetItem::Text: draw.text(item); break;
            case SheetItem::Rule: draw.stroke(item, "0.5 G", 0.25, false); break;
            case SheetItem::TitleRule: draw.stroke(item, "0 G", 0.5, false); break;
            case SheetItem::FigureFrame: draw.stroke(item, "0.5 G", line / 12, true); break;
            case SheetItem::AttentionFrame: draw.stroke(item, "0.627 0 0 RG", line / 8, true); break;
            case SheetItem::Figure: {
                std::optional<std::pair<std::string, std::string>> drawn;
                // The drawing is taken when its page is made; get waits if it is still being
                // drawn.
                if (nextDrawing < drawings.size()) drawn = drawings[nextDrawing++].get();
                draw.figure(item, drawn ? &*drawn : nullptr);
                break;
            }
            }
        }
        draw.endText();
        pageWriter.put(page, std::move(content));
        // The moved-from string is replaced and given 64 KiB in advance for the next page.
        content = std::string();
        content.reserve(1 << 16);
        // A failed write stops the layout at the next page.
        return !pageWriter.failed();
    });
    // Every page must be written before the cross-reference, or before returning.
    pageWriter.finish();
    // A result of 0 comes either from a refused onPage or from a failed write, told apart by the
    // file's state.
    if (written == 0) return out.failed() ? "the file could not be written" : "the writing was given up";
    out.writeCrossReference(Catalogue, Information);
    return out.failed() ? "the file could not be written" : std::string();
}

} // namespace kestro
