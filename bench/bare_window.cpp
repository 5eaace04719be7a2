// The toolkit's floor for the panel's start-up and memory figures: a bare Qt
// window of the panel's size, started the same way, with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(1039, 813);
    window.show();
    return QApplication::exec();
}
