#pragma once
// A push button whose caption wraps onto two lines, for the command buttons
// of the main window and the drawing window: its size hint is the caption
// broken at the space that makes it narrowest, so a row of them takes little
// width and every caption is still shown whole.
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace kestro {

class WrappingButton : public QPushButton {
public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent)
    {
        // A button of one line stands as tall as the two-line ones beside it.
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        const QString caption = text();
        QSize lines = metrics.size(Qt::TextShowMnemonic, caption);
        for (qsizetype at = caption.indexOf(' '); at >= 0; at = caption.indexOf(' ', at + 1)) {
            const QSize first = metrics.size(Qt::TextShowMnemonic, caption.left(at));
            const QSize second = metrics.size(Qt::TextShowMnemonic, caption.mid(at + 1));
            const int width = std::max(first.width(), second.width());
            if (width < lines.width()) lines = QSize(width, first.height() + second.height());
        }
        // The caption is painted a pixel in from each side of the contents.
        lines += QSize(2 + 2, 0);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect.setSize(lines);
        return style()->sizeFromContents(QStyle::CT_PushButton, &option, lines, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton button;
        initStyleOption(&button);
        button.text.clear();
        painter.drawControl(QStyle::CE_PushButton, button);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &button, this).adjusted(1, 0, -1, 0);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
    }
};

} // namespace kestro
