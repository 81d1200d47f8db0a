#pragma once
// The help program's window: contents, a search over the pages, and the page
// viewer with back and forward.
#include <QMainWindow>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace kestro {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    /// The pages in folder, index.html first.
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }
    QListWidget* contents() const { return contents_; }
    QLineEdit* search() const { return search_; }
    /// Lists the pages that hold every word of the text; all pages when empty.
    void find(const QString& text);

private:
    struct Page {
        QString file;
        QString title;
        QString text; ///< plain text, for the search
    };
    QList<Page> pages_;
    QTextBrowser* browser_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
};

} // namespace kestro
