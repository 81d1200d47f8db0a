#pragma once
// What a test reads back from a PDF the program wrote: its pages, their
// sizes, and its text where poppler's pdftotext is installed.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kestro::test {

inline QByteArray pdfBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline long pagesOf(const std::string& path)
{
    const QByteArray pdf = pdfBytes(path);
    if (pdf.isEmpty()) return -1;
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ");
}

/// Each page's size in points, from its media box.
inline std::vector<QSizeF> pageSizes(const std::string& path)
{
    std::vector<QSizeF> sizes;
    static const QRegularExpression box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    const QString text = QString::fromLatin1(pdfBytes(path));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                           m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return sizes;
}

/// The PDF's text, or none where pdftotext is not installed.
inline std::optional<QString> pdfText(const std::string& path)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return std::nullopt;
    QProcess run;
    run.start(tool, {QString::fromStdString(path), "-"});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(run.readAllStandardOutput());
}

/// A4 and A3 in points, portrait.
inline const QSizeF A4Points(595.28, 841.89);
inline const QSizeF A3Points(841.89, 1190.55);

inline bool nearSize(const QSizeF& a, const QSizeF& b) { return std::abs(a.width() - b.width()) < 1.5 && std::abs(a.height() - b.height()) < 1.5; }

} // namespace kestro::test
