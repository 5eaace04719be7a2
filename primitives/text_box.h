#pragma once

#include <QLineEdit>
#include <QRect>

namespace primitives {

// A visible one-line box of the front panel, light green on the board, that
// shows a value the program writes. The user can click into it and type;
// that changes nothing else, and the program's next write replaces it.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(QWidget* window, const QString& name, const QRect& twips, const QString& text, int fontPixels = 11);

    // Shows text. A box that already shows exactly that is left alone, so a
    // timer writing the same value again costs next to nothing.
    void write(const QString& text);
};

} // namespace primitives
