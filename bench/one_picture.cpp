// The floor for the panel's start-up as the user sees it: a window of the
// panel's size that shows one finished picture of the panel, read from a PNG
// file before the window is shown, and paints nothing else. A panel that
// draws its first frame as soon as this window does has nothing left to gain.
//
//   tavlo-one-picture PICTURE.png [--text-box]
//
// --text-box also puts one editable text box on it, so that it pays for the
// toolkit's font set-up as the panel's text boxes make the panel do.
#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace {

class OnePicture : public QWidget {
public:
    explicit OnePicture(const QPixmap& picture) : picture_(picture)
    {
        // The picture covers every pixel: no background to fill first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawPixmap(event->rect(), picture_, event->rect());
    }

private:
    QPixmap picture_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    const bool textBox = arguments.contains(QStringLiteral("--text-box"));
    if (arguments.size() != (textBox ? 2 : 1) || arguments.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: tavlo-one-picture PICTURE.png [--text-box]\n");
        return 2;
    }
    const QPixmap picture(arguments.first());
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.first()));
        return 1;
    }
    OnePicture window(picture);
    window.setWindowTitle(QStringLiteral("one picture"));
    window.setFixedSize(1039, 813);
    if (textBox) {
        // Where the panel shows the command/status register, 21 x 19 pixels.
        auto* box = new QLineEdit(QStringLiteral("00"), &window);
        box->setGeometry(630, 526, 21, 19);
    }
    window.show();
    return QApplication::exec();
}
