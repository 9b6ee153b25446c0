#include "Talvo_Handbuch.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "TApplication.h"
#include "Talvo_Sprache.h"
#include "Uebersetzt.h"

namespace {

// A program that hangs is not waited for longer.
constexpr int kWarten = 15000;

QString Formatiere(const QString& man, const QStringList& argumente) {
    QProcess prozess;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Plain UTF-8 text of a width that reads well, no pager.
    umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    umgebung.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    umgebung.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    umgebung.insert(QStringLiteral("PAGER"), QStringLiteral("cat"));
    umgebung.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
    prozess.setProcessEnvironment(umgebung);
    prozess.setStandardInputFile(QProcess::nullDevice());
    prozess.start(man, argumente);
    if (!prozess.waitForFinished(kWarten)) {
        prozess.kill();
        prozess.waitForFinished();
        return {};
    }
    if (prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0) return {};
    QString text = QString::fromUtf8(prozess.readAllStandardOutput());
    // Bold and underline as a terminal's overstrikes, where man left them.
    static const QRegularExpression kUeberschlag(QStringLiteral(".\b"));
    text.remove(kUeberschlag);
    return text.trimmed().isEmpty() ? QString() : text;
}

}  // namespace

QString HandbuchText(const QString& man) {
    // The page in the language of the interface: German is the page itself,
    // every other language its own translation where there is one, else the
    // English one.
    const QString sprache = AktiveSprache();
    // A build keeps its pages in dist/ beside the folder of its programs,
    // the translations in a folder for each language.
    const QString dist = QCoreApplication::applicationDirPath() + QStringLiteral("/../dist/");
    QString gebaut = dist + QStringLiteral("talvo.1");
    if (sprache != QStringLiteral("de")) {
        gebaut = dist + sprache + QStringLiteral("/talvo.1");
        if (!QFileInfo(gebaut).isFile()) gebaut = dist + QStringLiteral("en/talvo.1");
    }
    if (QFileInfo(gebaut).isFile()) {
        // man takes a name with a slash for a file of its own.
        if (QString text = Formatiere(man, {gebaut}); !text.isEmpty()) return text;
    }
    // Installed, man looks in the language's folder and falls back to the
    // English pages.
    return Formatiere(
        man, {QStringLiteral("-L"), sprache, QStringLiteral("1"), QStringLiteral("talvo")});
}

void ZeigeHandbuch(QWidget* eltern, const QString& man) {
    const QString text = HandbuchText(man);
    if (text.isEmpty()) {
        QMessageBox::information(
            eltern, Tr("THandbuch", "Handbuch"),
            Tr("THandbuch",
               "Das Handbuch ließ sich nicht zeigen: „man“ oder die Seite talvo(1) "
               "fehlt. In einem Terminal zeigt es „man talvo“."));
        return;
    }
    THandbuchDialog dialog(text, eltern);
    dialog.exec();
}

QAction* HandbuchAktion(QMenu& menu, QWidget* eltern) {
    QAction* a = menu.addAction(Tr("THandbuch", "&Handbuch"));
    a->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(a, &QAction::triggered, eltern,
                     [eltern] { RunHandler([&] { ZeigeHandbuch(eltern); }); });
    return a;
}

THandbuchDialog::THandbuchDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Tr("THandbuch", "Handbuch: talvo(1)"));
    auto* layout = new QVBoxLayout(this);
    auto* seite = new QPlainTextEdit(this);
    seite->setReadOnly(true);
    seite->setLineWrapMode(QPlainTextEdit::NoWrap);
    seite->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    seite->setPlainText(text);
    seite->setAccessibleName(Tr("THandbuch", "Handbuch"));
    layout->addWidget(seite);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
    // 80 columns of the page and a scroll bar.
    const QFontMetrics m(seite->font());
    resize(m.horizontalAdvance(QLatin1Char('m')) * 86 + 40, 640);
}
