#include "help/qt/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QKeySequence>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace kestro {

HelpWindow::HelpWindow(const QString& folder, QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("KESTRO-7QX help");
    resize(900, 650);
    // Without a window manager there is no title bar to close it from.
    auto* closing = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closing, &QShortcut::activated, this, &QWidget::close);

    QDir dir(folder);
    QStringList files = dir.entryList({"*.html"}, QDir::Files, QDir::Name);
    if (files.removeAll("index.html") > 0) files.prepend("index.html");
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString html = QString::fromUtf8(file.readAll());
        QTextDocument document;
        document.setHtml(html);
        QString title = document.metaInformation(QTextDocument::DocumentTitle);
        if (title.isEmpty()) title = name;
        pages_.push_back({name, title, document.toPlainText()});
    }

    browser_ = new QTextBrowser;
    browser_->setSearchPaths({folder});
    browser_->setOpenExternalLinks(true);
    contents_ = new QListWidget;
    search_ = new QLineEdit;
    search_->setPlaceholderText("Search the help");
    search_->setClearButtonEnabled(true);

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(search_);
    sideLayout->addWidget(contents_);
    auto* splitter = new QSplitter;
    splitter->addWidget(side);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 3);
    setCentralWidget(splitter);

    auto* tools = addToolBar("Navigation");
    tools->setObjectName("navigation");
    auto* back = tools->addAction("Back", browser_, &QTextBrowser::backward);
    auto* forward = tools->addAction("Forward", browser_, &QTextBrowser::forward);
    tools->addAction("Contents", this, [this] {
        search_->clear();
        browser_->setSource(QUrl("index.html"));
    });
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::find);
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { browser_->setSource(QUrl(item->data(Qt::UserRole).toString())); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { browser_->setSource(QUrl(item->data(Qt::UserRole).toString())); });

    find({});
    if (pages_.isEmpty()) browser_->setHtml("<h1>KESTRO-7QX help</h1><p>The help pages were not found in " +
                                            folder.toHtmlEscaped() + ".</p>");
    else browser_->setSource(QUrl(pages_.front().file));
}

void HelpWindow::find(const QString& text)
{
    contents_->clear();
    const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const Page& page : pages_) {
        bool all = true;
        for (const QString& word : words) all = all && page.text.contains(word, Qt::CaseInsensitive);
        if (!all) continue;
        auto* item = new QListWidgetItem(page.title, contents_);
        item->setData(Qt::UserRole, page.file);
    }
}

} // namespace kestro
