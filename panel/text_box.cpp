/*
 * Creates a plain-text label placed by twips on the window, left-aligned and vertically centred,
 * drawn light green with a dark one-pixel border.
 */
#include "panel/text_box.h"

#include "panel/picture.h"

namespace panel {

QLabel* makeTextBox(QWidget* window, const QString& name, const QRect& twips, const QString& text, int fontPixels)
{
    auto* box = new QLabel(text, window);
    box->setObjectName(name);
    box->setGeometry(twipsToPixels(twips));
    box->setTextFormat(Qt::PlainText);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #404040; padding-left: 1px;"
                                      " background: rgb(205, 222, 209); color: black; }"));
    QFont font = box->font();
    font.setPixelSize(fontPixels);
    // Fonts under 11 pixels, e.g. 10, are also condensed.
    if (fontPixels < 11)
        font.setStretch(QFont::Condensed);
    box->setFont(font);
    return box;
}

} // namespace panel
