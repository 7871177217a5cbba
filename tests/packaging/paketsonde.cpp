// Loaded with LD_PRELOAD into the installed, stripped program by packaging/check_package.sh. It
// acts as a user through Qt's public interface only (object names, actions, dialogs): answers the
// start-up boxes, saves the settings and a tool table, and writes what it saw to the file named
// by PAKETSONDE_ERGEBNIS. PAKETSONDE_NUR_ANSEHEN=1 only records title and status, then ends.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int taktMs = 50;
constexpr int ruheTakte = 30;         // after the cycle runs, time for its first questions
constexpr int hoechstensTakte = 1200; // one minute
constexpr int symbolseite = 32;

class Sonde : public QObject {
public:
    explicit Sonde(QObject* eltern) : QObject(eltern) {
        auto* takt = new QTimer(this);
        connect(takt, &QTimer::timeout, this, [this] { schritt(); });
        takt->start(taktMs);
    }

private:
    enum class Phase { Start, Ruhe, Speichern, Werkzeuge, Dialog, Warten };

    static QWidget* fenster(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name)) {
                return w;
            }
        }
        return nullptr;
    }

    void notieren(const QString& zeile) {
        QFile f(qEnvironmentVariable("PAKETSONDE_ERGEBNIS"));
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            f.write(zeile.toUtf8() + '\n');
        }
    }

    void ende(const QString& letzte) {
        notieren(letzte);
        QCoreApplication::exit(0);
    }

    // Every box is written down; the serial question is declined, everything else accepted.
    bool boxBeantworten() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return false;
        }
        notieren(QStringLiteral("meldung: ") + box->text().replace(u'\r', u' '));
        const bool nein = box->text().contains(QStringLiteral("Selvane"));
        QAbstractButton* knopf = box->button(nein ? QMessageBox::No : QMessageBox::Yes);
        if (knopf == nullptr) {
            knopf = box->button(QMessageBox::Ok);
        }
        if (knopf == nullptr && !box->buttons().isEmpty()) {
            knopf = box->buttons().first();
        }
        if (knopf != nullptr) {
            QTimer::singleShot(0, knopf, &QAbstractButton::click);
        }
        return true;
    }

    void zustandNotieren(QWidget* haupt) {
        notieren(QStringLiteral("titel: ") + haupt->windowTitle());
        if (auto* status = haupt->findChild<QLabel*>(QStringLiteral("StatusPanel0"))) {
            notieren(QStringLiteral("status: ") + status->text());
        }
        symboleNotieren(haupt);
    }

    // The icon the window system gets: its theme name when it came from the icon theme. Every
    // window of the program (their class names start with T) must have one to draw.
    void symboleNotieren(const QWidget* haupt) {
        const QIcon symbol = haupt->windowIcon();
        notieren(QStringLiteral("symbol: ") +
                 (symbol.pixmap(symbolseite).isNull() ? QStringLiteral("keins")
                  : symbol.name().isEmpty()           ? QStringLiteral("mitgeliefert")
                                                      : symbol.name()));
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName().startsWith(u'T') && w->windowIcon().pixmap(symbolseite).isNull()) {
                notieren(QStringLiteral("ohne symbol: ") + w->objectName());
            }
        }
    }

    void schritt() {
        if (++takte_ > hoechstensTakte) {
            ende(QStringLiteral("FEHLER: Zeit abgelaufen in Phase ") +
                 QString::number(static_cast<int>(phase_)));
            return;
        }
        if (boxBeantworten()) {
            ruhe_ = 0;
            return;
        }
        QWidget* haupt = fenster("TAnzeige_1");
        switch (phase_) {
        case Phase::Start: {
            const auto* schleife =
                haupt ? haupt->findChild<QTimer*>(QStringLiteral("Schleife")) : nullptr;
            if (schleife != nullptr && schleife->isActive()) {
                phase_ = Phase::Ruhe;
            }
            break;
        }
        case Phase::Ruhe:
            if (++ruhe_ < ruheTakte) {
                break;
            }
            zustandNotieren(haupt);
            if (qEnvironmentVariableIntValue("PAKETSONDE_NUR_ANSEHEN") == 1) {
                ende(QStringLiteral("fertig"));
                return;
            }
            phase_ = Phase::Speichern;
            break;
        case Phase::Speichern:
            if (auto* a = haupt->findChild<QAction*>(QStringLiteral("Speichern1"))) {
                a->trigger();
                notieren(QStringLiteral("gespeichert: Einstellungen"));
            }
            phase_ = Phase::Werkzeuge;
            break;
        case Phase::Werkzeuge: {
            if (auto* a = haupt->findChild<QAction*>(QStringLiteral("Tooldaten1"))) {
                a->trigger();
            }
            QWidget* editor = fenster("TTooldaten");
            auto* knopf =
                editor ? editor->findChild<QPushButton*>(QStringLiteral("Speichern_Tooldaten"))
                       : nullptr;
            if (knopf == nullptr) {
                ende(QStringLiteral("FEHLER: kein Knopf Speichern_Tooldaten"));
                return;
            }
            // The dialog runs its own loop; this timer goes on inside it.
            QTimer::singleShot(0, knopf, &QAbstractButton::click);
            phase_ = Phase::Dialog;
            break;
        }
        case Phase::Dialog: {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                break;
            }
            const QString ordner = dialog->directory().absolutePath();
            notieren(QStringLiteral("dateidialog: ") + ordner);
            tabelle_ = ordner + QStringLiteral("/Probe.tol");
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                ende(QStringLiteral("FEHLER: Dateidialog ohne Namensfeld"));
                return;
            }
            name->setText(QStringLiteral("Probe.tol"));
            phase_ = Phase::Warten;
            break;
        }
        case Phase::Warten:
            // Return as a user presses it; a second one closes a completion list first.
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(name, &druck);
                }
                break;
            }
            if (QFile::exists(tabelle_) && QApplication::activeModalWidget() == nullptr) {
                notieren(QStringLiteral("tabelle: ") + tabelle_);
                ende(QStringLiteral("fertig"));
                return;
            }
            break;
        }
    }

    Phase phase_ = Phase::Start;
    int takte_ = 0;
    int ruhe_ = 0;
    QString tabelle_;
};

void sondeStarten() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { new Sonde(QCoreApplication::instance()); },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(sondeStarten)
