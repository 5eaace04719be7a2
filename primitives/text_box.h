#pragma once

#include <QLabel>
#include <QRect>

namespace primitives {

// A visible one-line box of the front panel, light green on the board: it
// shows a value and takes no input.
QLabel* makeTextBox(QWidget* window, const QString& name, const QRect& twips, const QString& text,
                    int fontPixels = 11);

} // namespace primitives
