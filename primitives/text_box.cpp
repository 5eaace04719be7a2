#include "primitives/text_box.h"

#include "primitives/twips.h"

namespace primitives {

QLabel* makeTextBox(QWidget* window, const QString& name, const QRect& twips, const QString& text, int fontPixels)
{
    auto* box = new QLabel(text, window);
    box->setObjectName(name);
    box->setGeometry(twipsToPixels(twips));
    box->setTextFormat(Qt::PlainText);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setMargin(0);
    box->setIndent(1);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor(205, 222, 209));
    palette.setColor(QPalette::WindowText, QColor(64, 64, 64));   // the frame
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    QFont font = box->font();
    font.setPixelSize(fontPixels);
    if (fontPixels < 11)
        font.setStretch(QFont::Condensed);
    box->setFont(font);
    return box;
}

} // namespace primitives
