#include "panel/text_box.h"

#include "panel/picture.h"

namespace panel {

QLineEdit* makeTextBox(QWidget* window, const QString& name, const QRect& twips, const QString& text)
{
    auto* box = new QLineEdit(text, window);
    box->setObjectName(name);
    box->setGeometry(twipsToPixels(twips));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setFrame(false);
    box->setTextMargins(1, 0, 0, 0);
    QFont font = box->font();
    font.setPixelSize(11);
    box->setFont(font);
    box->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #404040; padding: 0px;"
                                       " background: rgb(205, 222, 209); color: black; }"));
    return box;
}

} // namespace panel
