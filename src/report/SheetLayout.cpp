/*
 * Lays a calculation sheet out into pages of placed items without drawing anything: texts are
 * measured in Helvetica widths, broken into lines and stacked down a running y under a title block
 * that every page repeats. layOutSheet walks the sections in order (title, attention box, lines,
 * figures and tables) through a Layout object that fills one page's item list and hands it to take
 * whenever a new page begins and once at the end. When take refuses a page, no further page is
 * handed over. With an empty take the same walk only counts pages; countSheetPages works this way
 * to get the total that a second run prints as "of pages". Both runs must get the same sheet, area
 * and figure heights for that total to match.
 */
#include "report/SheetLayout.h"

#include "dialogs/PdfWriting.h"

#include <algorithm>
#include <cstddef>

namespace kestro {

// Titles are 11 points and the rest 8; only Body is not bold, so titles are bold too.
double sheetFontSize(SheetFont font) { return font == SheetFont::Title ? 11 : 8; }
bool sheetFontBold(SheetFont font) { return font != SheetFont::Body; }
// 8 × 1.17 gives 9.36 points between body lines; lineOf scales this for the title size.
double sheetLineSpacing() { return 8 * 1.17; }

double sheetTextWidth(std::string_view text, SheetFont font)
{
    // The measure from pdf::helveticaWidth is multiplied by the size in points, so the same text
    // in a title is 11/8 as wide as in the body.
    return pdf::helveticaWidth(text, sheetFontBold(font)) * sheetFontSize(font);
}

namespace {

/// The lines of a text set in width: broken at its line ends, then at blanks
/// where a line would be wider; a word wider than the width alone is cut.
void wrapToWidth(std::string_view text, double width, SheetFont font, std::vector<std::string_view>& lines)
{
    lines.clear();
    // Each pass takes one piece between line ends; an empty text, or a text ending in a line end,
    // yields an empty piece that still counts as a line.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view rest = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        // Most texts are a short number in a cell: one line.
        if (sheetTextWidth(rest, font) <= width) {
            lines.push_back(rest);
        } else {
            while (!rest.empty()) {
                // take counts the bytes that fit, and lastBlank the last blank among them; a blank
                // at position 0 is not used as a break.
                std::size_t take = 0, lastBlank = 0;
                double used = 0;
                while (take < rest.size()) {
                    const double w = sheetTextWidth(rest.substr(take, 1), font);
                    // At least one byte is always taken, so a width narrower than one letter still
                    // makes progress, one letter per line.
                    if (used + w > width && take > 0) break;
                    if (rest[take] == ' ') lastBlank = take;
                    used += w;
                    ++take;
                }
                // The line goes back to the last blank only when the piece was cut short; with no
                // blank the word is cut where the width ran out.
                if (take < rest.size() && lastBlank > 0) take = lastBlank;
                // Never inside a character of several bytes.
                while (take > 1 && take < rest.size() && (static_cast<unsigned char>(rest[take]) & 0xC0) == 0x80) --take;
                lines.push_back(rest.substr(0, take));
                rest.remove_prefix(take);
                while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (lines.empty()) lines.push_back({});
}

// Keeps references to the heading, the analysis text and take, so they must outlive it; page_
// holds the current page's items and y_ the place for the next one.
class Layout {
public:
    Layout(SheetArea area, const SheetHeading& heading, const std::string& analysis, int pages,
           const std::function<bool(int, const SheetPage&)>& take)
        : area_(area), heading_(heading), analysis_(analysis), pages_(pages), take_(take)
    {
        line_ = sheetLineSpacing();
        // The title block: four lines of text and a rule.
        top_ = line_ * 5;
        // The first page starts here, so it is numbered 1 before anything is placed.
        startPage();
    }

    bool stopped() const { return stopped_; }
    int finish()
    {
        if (stopped_) return 0;
        // The last page is handed over even when it holds only its title block; the count is
        // returned only if take accepted every page.
        emitPage();
        return stopped_ ? 0 : number_;
    }

    double textHeight(std::string_view text, SheetFont font, double width)
    {
        wrapToWidth(text, width, font, wrapped_);
        // For example, two wrapped title lines take 2 × 9.36 × 11/8 = 25.74 points.
        return static_cast<double>(wrapped_.size()) * lineOf(font);
    }
    void room(double height)
    {
        // An item that does not fit moves to a new page, unless nothing has been placed on this
        // page yet; an item taller than a page is then placed anyway, instead of starting blank
        // pages without end.
        if (y_ + height <= area_.height || y_ == top_) return;
        newPage();
    }
    void paragraph(std::string_view text, SheetFont font = SheetFont::Body)
    {
        const double h = textHeight(text, font, area_.width);
        room(h);
        putLines(text, font, 0, y_, area_.width, false);
        y_ += h + line_ * 0.3;
    }
    void gap(double lines) { y_ += line_ * lines; }

    void attention(const std::vector<std::string>& lines)
    {
        std::string text = "Needs attention";
        for (const auto& l : lines) text += "\n- " + l;
        // The text is set one line narrower and the frame a line higher, leaving half a line of
        // space on each side inside the red frame.
        const double h = textHeight(text, SheetFont::Bold, area_.width - line_) + line_;
        room(h);
        put({SheetItem::AttentionFrame, SheetFont::Body, false, 0, 0, y_, area_.width, h, {}});
        putLines(text, SheetFont::Bold, line_ / 2, y_ + line_ / 2, area_.width - line_, false);
        y_ += h + line_ * 0.5;
    }

    /// A picture as wide as the page and as high as it needs, at most about
    /// half the page, in a frame a line inside it; its caption below.
    void figure(const SheetFigure& f, const SheetFigureHeight& figureHeight,
                const std::function<void(const SheetItem&)>& onFigure)
    {
        // At most 45% of the height below the title block.
        const double most = (area_.height - top_) * 0.45;
        // The picture is asked to fit one line inside its frame on every side; no answer, or one
        // that is not positive (NaN included), leaves the figure out with nothing placed and
        // onFigure not told.
        const auto needed = figureHeight(f.plot, area_.width - 2 * line_, most - 2 * line_);
        if (!needed || !(*needed > 0)) return;
        // For example, a picture 200 high gives a frame of 200 + 2 × 9.36 = 218.72, unless that
        // passes the limit.
        const double pictureHeight = std::min(*needed + 2 * line_, most);
        const std::string caption = "Figure: " + f.caption;
        const double captionHeight = textHeight(caption, SheetFont::Bold, area_.width);
        room(pictureHeight + captionHeight + line_);
        put({SheetItem::FigureFrame, SheetFont::Body, false, 0, 0, y_, area_.width, pictureHeight, {}});
        const SheetItem picture{SheetItem::Figure, SheetFont::Body, false, f.plot, line_, y_ + line_,
                                area_.width - 2 * line_, pictureHeight - 2 * line_, {}};
        // onFigure is told before put and even when take is empty, so a counting run still reports
        // every figure box in the order it is placed.
        if (onFigure) onFigure(picture);
        put(picture);
        y_ += pictureHeight + line_ * 0.3;
        putLines(caption, SheetFont::Bold, 0, y_, area_.width, false);
        y_ += captionHeight + line_ * 0.8;
    }

    void table(const SheetTable& t)
    {
        // Each cell measured once: its width sets its column's and tells whether it wraps.
        const std::size_t columns = t.columns.size();
        // The widths are stored flat, row r and column c at r × columns + c; a row shorter than
        // the header leaves zeros, and cells past the last column are ignored.
        cellWidths_.assign(t.rows.size() * columns, 0);
        std::vector<double> widths(columns, 0);
        for (std::size_t c = 0; c < columns; ++c) widths[c] = sheetTextWidth(t.columns[c].header, SheetFont::Bold);
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            for (std::size_t c = 0; c < columns && c < t.rows[r].size(); ++c) {
                const double w = sheetTextWidth(t.rows[r][c], SheetFont::Body);
                cellWidths_[r * columns + c] = w;
                widths[c] = std::max(widths[c], w);
            }
        // One line of padding per column: cells are set a quarter line in from the column's left
        // edge, in a box half a line narrower than the column.
        for (double& w : widths) w += line_;
        double total = 0;
        for (const double w : widths) total += w;
        // A table wider than the page shares the page out; its longest texts wrap.
        if (total > area_.width)
            for (double& w : widths) w *= area_.width / total;

        const auto rowHeight = [&](const std::vector<std::string>& cells, SheetFont font) {
            double h = line_;
            for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c)
                h = std::max(h, textHeight(cells[c], font, widths[c] - line_ / 2));
            return h;
        };
        // A body row whose cells all fit their columns on one line is a line high.
        const auto bodyRowHeight = [&](std::size_t r) {
            const auto& cells = t.rows[r];
            for (std::size_t c = 0; c < cells.size() && c < columns; ++c)
                if (cellWidths_[r * columns + c] > widths[c] - line_ / 2 || cells[c].find('\n') != std::string::npos)
                    return rowHeight(cells, SheetFont::Body);
            return line_;
        };
        std::vector<std::string> header;
        for (const auto& column : t.columns) header.push_back(column.header);
        const double headerHeight = rowHeight(header, SheetFont::Bold);
        // The caption and its convention stay with the header and the first row.
        room(textHeight(t.caption, SheetFont::Bold, area_.width) +
             (t.convention.empty() ? 0 : textHeight(t.convention, SheetFont::Body, area_.width)) + line_ * 0.6 +
             headerHeight + (t.rows.empty() ? 0 : bodyRowHeight(0)));
        paragraph(t.caption, SheetFont::Bold);
        if (!t.convention.empty()) paragraph(t.convention);
        // The rules end at the table's right edge when the table is narrower than the page.
        const double ruleWidth = std::min(total, area_.width);
        const auto putRow = [&](const std::vector<std::string>& cells, SheetFont font, double h) {
            double x = 0;
            for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
                // Only body cells of number columns are right-aligned; the header is always
                // left-aligned.
                const bool number = t.columns[c].number && font == SheetFont::Body;
                putLines(cells[c], font, x + line_ / 4, y_, widths[c] - line_ / 2, number);
                x += widths[c];
            }
            y_ += h;
            // The rule is placed after y moves down, so it runs along the bottom of the row.
            put({SheetItem::Rule, SheetFont::Body, false, 0, 0, y_, ruleWidth, 0, {}});
        };
        // The header is kept with at least one line below it.
        room(headerHeight + line_);
        putRow(header, SheetFont::Bold, headerHeight);
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            // Once take has refused a page, no more rows are placed.
            if (stopped_) return;
            const auto& row = t.rows[r];
            const double h = bodyRowHeight(r);
            if (y_ + h > area_.height) {
                // A row is never cut: the table goes on on the next page, under its header again.
                newPage();
                putRow(header, SheetFont::Bold, headerHeight);
            }
            putRow(row, SheetFont::Body, h);
        }
        gap(0.8);
    }

private:
    // The line height scales with the font size relative to the 8-point body.
    double lineOf(SheetFont font) const { return line_ * sheetFontSize(font) / 8; }

    void put(SheetItem item)
    {
        // With an empty take (only counting), items are dropped and only the positions advance.
        if (take_) page_.push_back(std::move(item));
    }
    /// The text's lines from (x, y), each in a box as wide as the text may be.
    void putLines(std::string_view text, SheetFont font, double x, double y, double width, bool right)
    {
        if (!take_) return;
        // The common case: one line that fits is placed without wrapping; an empty text places
        // nothing, though its caller has already counted a line for it.
        if (text.find('\n') == std::string_view::npos && sheetTextWidth(text, font) <= width) {
            if (!text.empty()) put({SheetItem::Text, font, right, 0, x, y, width, lineOf(font), std::string(text)});
            return;
        }
        wrapToWidth(text, width, font, wrapped_);
        const double step = lineOf(font);
        for (const std::string_view l : wrapped_) {
            // Empty lines place no item but still move y down.
            if (!l.empty()) put({SheetItem::Text, font, right, 0, x, y, width, step, std::string(l)});
            y += step;
        }
    }

    void titleBlock()
    {
        // An empty field prints as a row of underscores.
        const auto blank = [](const std::string& s) { return s.empty() ? std::string("________________") : s; };
        const double w = area_.width;
        // The program line and the page number share the top line, one at the left and one at the
        // right of the full width.
        put({SheetItem::Text, SheetFont::Bold, false, 0, 0, 0, w, line_, heading_.program + "   Calculation sheet"});
        put({SheetItem::Text, SheetFont::Bold, true, 0, 0, 0, w, line_,
             "Page " + std::to_string(number_) + " of " + std::to_string(pages_)});
        put({SheetItem::Text, SheetFont::Body, false, 0, 0, line_, w, line_,
             "Job " + heading_.jobCode + ": " + heading_.jobName + (analysis_.empty() ? "" : "  (" + analysis_ + ")")});
        put({SheetItem::Text, SheetFont::Body, true, 0, 0, line_, w, line_, "Date " + heading_.date});
        put({SheetItem::Text, SheetFont::Body, false, 0, 0, line_ * 2, w, line_,
             "Project: " + blank(heading_.project) + "    Engineer: " + blank(heading_.engineer) +
                 "    Checker: " + blank(heading_.checker)});
        put({SheetItem::TitleRule, SheetFont::Body, false, 0, 0, line_ * 3.4, w, 0, {}});
    }
    void startPage()
    {
        ++number_;
        page_.clear();
        titleBlock();
        y_ = top_;
    }
    void emitPage()
    {
        // After the first refusal, take is never called again.
        if (take_ && !stopped_ && !take_(number_, page_)) stopped_ = true;
    }
    void newPage()
    {
        emitPage();
        startPage();
    }

    SheetArea area_;
    const SheetHeading& heading_;
    const std::string& analysis_;
    int pages_;
    const std::function<bool(int, const SheetPage&)>& take_;
    SheetPage page_;
    std::vector<std::string_view> wrapped_;
    std::vector<double> cellWidths_;
    double line_ = 0, top_ = 0, y_ = 0;
    int number_ = 0;
    bool stopped_ = false;
};

} // namespace

int layOutSheet(const CalcSheet& sheet, SheetArea area, const SheetFigureHeight& figureHeight, int pages,
                const std::function<bool(int page, const SheetPage& items)>& take,
                const std::function<void(const SheetItem& figure)>& onFigure)
{
    Layout layout(area, sheet.heading, sheet.analysis, pages, take);
    for (const auto& section : sheet.sections) {
        // A refusal stops the walk between sections and the result is 0.
        if (layout.stopped()) return 0;
        // The height of one title line, for a text that cannot wrap, times four: a section title
        // starts only where 4 × 12.87 = 51.48 points remain.
        layout.room(layout.textHeight("X", SheetFont::Title, 1e6) * 4);
        layout.paragraph(section.title, SheetFont::Title);
        if (!section.attention.empty()) layout.attention(section.attention);
        for (const auto& line : section.lines) layout.paragraph(line);
        const auto putFigures = [&] {
            // Without figureHeight no figures are placed, so onFigure is never told of any.
            if (!figureHeight) return;
            for (const auto& figure : section.figures) layout.figure(figure, figureHeight, onFigure);
        };
        // figuresLast puts the figures after the tables instead of before them.
        if (!section.figuresLast) putFigures();
        for (const auto& table : section.tables) layout.table(table);
        if (section.figuresLast) putFigures();
        layout.gap(0.5);
    }
    return layout.finish();
}

int countSheetPages(const CalcSheet& sheet, SheetArea area, const SheetFigureHeight& figureHeight)
{
    // Pages 0 and an empty take: only the positions are worked out, and the title blocks saying
    // "of 0" are never kept.
    return layOutSheet(sheet, area, figureHeight, 0, {});
}

} // namespace kestro
