// Reads back a PDF page the way a person checking a print would: its words with their boxes
// (pdftotext -bbox) and its pixels (pdftoppm, no anti-aliasing), both from poppler-utils.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

namespace sheettest {

struct PdfWord
{
    QString text;
    double xMin, yMin, xMax, yMax; // points from the page's top left
};

struct PdfPage
{
    double width = 0, height = 0; // points
    QList<PdfWord> words;
    QString error; // why the page could not be read
};

inline QString unescapeHtml(QString text)
{
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    return text.replace("&amp;", "&");
}

inline PdfPage readPdfWords(const QString& pdf)
{
    PdfPage page;
    QProcess tool;
    tool.start("pdftotext", {"-bbox", pdf, "-"});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        page.error = "pdftotext failed: " + tool.errorString() + " " +
                     QString::fromUtf8(tool.readAllStandardError());
        return page;
    }
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression pageTag(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const auto pageMatch = pageTag.match(html);
    if (!pageMatch.hasMatch()) {
        page.error = "no page in pdftotext's output";
        return page;
    }
    if (html.count("<page ") != 1)
        page.error = QString("%1 pages instead of one").arg(html.count("<page "));
    page.width = pageMatch.captured(1).toDouble();
    page.height = pageMatch.captured(2).toDouble();
    static const QRegularExpression wordTag(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (auto it = wordTag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        page.words.append({unescapeHtml(m.captured(5)), m.captured(1).toDouble(),
                           m.captured(2).toDouble(), m.captured(3).toDouble(),
                           m.captured(4).toDouble()});
    }
    return page;
}

// A part of the page rasterised at `dpi` in grey without anti-aliasing; pixel rectangle.
inline QImage rasterise(const QString& pdf, int dpi, int x, int y, int width, int height)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath("part");
    QProcess tool;
    tool.start("pdftoppm",
               {"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector", "no", "-x",
                QString::number(x), "-y", QString::number(y), "-W", QString::number(width), "-H",
                QString::number(height), "-singlefile", pdf, prefix});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QImage(prefix + ".pgm");
}

inline bool isDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace sheettest
