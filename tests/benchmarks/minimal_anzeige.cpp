// The yardstick for the readout at rest: a minimal Qt program that shows three fixed numbers in
// large red digits and wakes every 10 ms, as the measurement cycle does, with nothing to do.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    for (const char* zahl : {"12,345", "-678,900", "0,000"}) {
        auto* label = new QLabel(QString::fromLatin1(zahl), &fenster);
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPixelSize(150);
        label->setFont(schrift);
        label->setStyleSheet(QStringLiteral("color: red"));
        label->setAlignment(Qt::AlignRight);
        spalte->addWidget(label);
    }
    fenster.showMaximized();
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    takt.setInterval(10);
    int laeufe = 0;
    QObject::connect(&takt, &QTimer::timeout, [&] { ++laeufe; });
    takt.start();
    return QApplication::exec();
}
