#include "primitives/text_box.h"

#include "primitives/twips.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace primitives {

namespace {

const QColor kBoxColour(205, 222, 209);
const QColor kFrameColour(64, 64, 64);

// The look of the boxes: their colour with a thin dark frame, painted as the
// box's background, so that a box draws itself with one painter.
class BoxStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelLineEdit) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->fillRect(option->rect, option->palette.base());
        painter->setPen(kFrameColour);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
};

QStyle* boxStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new BoxStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

TextBox::TextBox(QWidget* window, const QString& name, const QRect& twips, const QString& text, int fontPixels)
    : QLineEdit(text, window)
{
    setObjectName(name);
    setGeometry(twipsToPixels(twips));
    // The thin frame leaves the narrow boxes room for their text; the
    // toolkit's own frame would take two pixels a side.
    setFrame(false);
    setStyle(boxStyle());
    // The box paints all of itself, so what lies under it is not repainted
    // each time its text changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Reached by clicking into it; no box takes the focus when the window opens.
    setFocusPolicy(Qt::ClickFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, kBoxColour);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    QFont font = this->font();
    font.setPixelSize(fontPixels);
    if (fontPixels < 11)
        font.setStretch(QFont::Condensed);
    setFont(font);
}

void TextBox::write(const QString& value)
{
    if (text() != value)
        setText(value);
}

} // namespace primitives
