#pragma once

#include <QLineEdit>
#include <QRect>

namespace panel {

// A visible one-line box of the front panel (light green, as the kit's
// labels are drawn): it shows a value and takes no input.
QLineEdit* makeTextBox(QWidget* window, const QString& name, const QRect& twips, const QString& text);

} // namespace panel
