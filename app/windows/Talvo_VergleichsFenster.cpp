/*
 * Compares an older and a newer file on a worker and shows the outcome as a tree of entities, a
 * grid of rows and a text pane for the current row. Vergleiche() starts a run whose results
 * collect in a shared TPaket; its end handler makes that packet paket_ if the run finished, then
 * Fertig() writes the state line and fills the tree. Selecting a tree item leads through
 * ZeigeEntitaet() to sicht_, the grid and ZeigeSeite(). Comparison and export share one worker, so
 * a new comparison asked for meanwhile stops it and waits in nochmal_. sicht_ reads out of paket_
 * and must be emptied before the packet goes.
 */
#include "Talvo_VergleichsFenster.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <atomic>
#include <exception>
#include <utility>

#include "Cp1252.h"
#include "TApplication.h"
#include "TArbeiter.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_VergleichsGrid.h"
#include "Uebersetzt.h"
#include "Zeichensatz.h"

// What a comparison leaves: made on the worker's thread, read on the window's
// once it ended.
struct TVergleichsFenster::TPaket {
    // Stays null until the work begins; code that goes through paket_ may dereference it, since a
    // packet gets there only after its run finished.
    std::unique_ptr<TVergleich> vergleich;
    // Filled after the comparison, and handed to sicht_ as a plain pointer, so the packet has to
    // outlive what the view shows.
    std::unique_ptr<TNeueDatei> neu;
    // Atomic because the worker sets it while the window's timer reads it; the two pointers above
    // are not read by the window until the run has ended.
    std::atomic<bool> liestNeu = false;  // the comparison is done, the newer file is read
};

namespace {

// Holds an index into Entitaeten of the current result, so it means nothing once another
// comparison has replaced that result.
constexpr int kRolleEntitaet = Qt::UserRole;

// Cuts the path after its last slash and decodes the rest for display: "a/b/neu.ads" gives
// "neu.ads", and a path without a slash is taken whole.
QString Name(const std::string& pfad) {
    const std::size_t slash = pfad.rfind('/');
    return DecodeFileName(slash == std::string::npos ? pfad : pfad.substr(slash + 1));
}

// Three added, one removed and two changed rows read "+3 −1 ~2".
QString Zaehler(std::uint64_t hinzu, std::uint64_t entfernt, std::uint64_t geaendert) {
    return QStringLiteral("+%1 −%2 ~%3").arg(hinzu).arg(entfernt).arg(geaendert);
}

QString FeldForm(const TAnzeigeObj& f) {
    return Tr("TVergleichsFenster", "Länge %1, %2 Nachkommastellen, ab Stelle %3")
        .arg(f.Laenge)
        .arg(f.Nachkomma)
        .arg(f.Position);
}

// Art decides which side is dereferenced: Hinzu needs d.Neu, Entfernt needs d.Alt, and a change
// needs both. A definition change that lacks its side must not get here.
QString DefinitionsText(const TDefinitionsAenderung& d) {
    const QString item = QString::fromStdString(d.Item);
    switch (d.Art) {
        case TDefinitionsAenderung::TArt::Hinzu:
            return Tr("TVergleichsFenster", "Feld %1 hinzugekommen (%2)")
                .arg(item, FeldForm(*d.Neu));
        case TDefinitionsAenderung::TArt::Entfernt:
            return Tr("TVergleichsFenster", "Feld %1 weggefallen (war %2)")
                .arg(item, FeldForm(*d.Alt));
        case TDefinitionsAenderung::TArt::Geaendert:
            // Leaves the switch for the return below it, so the function also returns a text for a
            // value that no case names.
            break;
    }
    return Tr("TVergleichsFenster", "Feld %1 geändert: %2 → %3")
        .arg(item, FeldForm(*d.Alt), FeldForm(*d.Neu));
}

// Says how the rows of the two files were paired. Several key fields are joined by a plus, so A
// and B read "A+B"; for pairing by content the collected fields are not used.
QString AbgleichText(const TEntitaetsVergleich& e) {
    QStringList items;
    for (const std::string& s : e.Schluessel) items << QString::fromStdString(s);
    switch (e.Abgleich) {
        case TAbgleich::Lexikon:
            return Tr("TVergleichsFenster", "Zeilen nach Schlüssel %1 (Datenlexikon)")
                .arg(items.join(QStringLiteral("+")));
        case TAbgleich::Benutzer:
            return Tr("TVergleichsFenster", "Zeilen nach Schlüssel %1 (gewählt)")
                .arg(items.join(QStringLiteral("+")));
        case TAbgleich::Inhalt:
            break;
    }
    return Tr("TVergleichsFenster", "Zeilen nach Inhalt (Schlüssel wählbar)");
}

// The value is still in the bytes of its file, so the caller has to pass the character set of the
// side it came from; the two files may differ in it.
QString Zitat(const std::string& wert, TZeichensatz zeichensatz) {
    return QStringLiteral("„%1“").arg(Dekodiere(wert, zeichensatz));
}

}  // namespace

// Builds the window without starting a comparison; the caller does that with Vergleiche(). The
// boxes get their state from optionen_ before their signals are connected, so setting them up here
// runs no handler.
TVergleichsFenster::TVergleichsFenster(TFileLayer& dateien, std::string alt, std::string neu,
                                       TVergleichsOptionen optionen, QWidget* parent)
    : QMdiSubWindow(parent),
      dateien_(dateien),
      alt_(std::move(alt)),
      neu_(std::move(neu)),
      optionen_(std::move(optionen)),
      arbeiter_(std::make_unique<TArbeiter>()),
      uhr_(new QTimer(this)) {
    // Closing deletes the window, even in the middle of a run; the destructor then ends the work.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr("TVergleichsFenster", "Vergleich: %1 → %2").arg(Name(alt_), Name(neu_)));
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* leiste = new QHBoxLayout;
    nurUnterschiede_ = new QCheckBox(Tr("TVergleichsFenster", "&Nur Unterschiede"), client);
    nurUnterschiede_->setChecked(true);
    aufbereitet_ = new QCheckBox(Tr("TVergleichsFenster", "&Werte aufbereiten"), client);
    aufbereitet_->setChecked(optionen_.aufbereitet);
    // How both files are read, as Datei › Öffnen and the command line's
    // --lf and --zeichensatz choose it.
    lf_ = new QCheckBox(Tr("TVergleichsFenster", "&LF beendet Zeilen"), client);
    lf_->setChecked(optionen_.lfEndetZeile);
    lf_->setToolTip(Tr("TVergleichsFenster",
                       "Auch LF allein beendet eine Zeile, für Dateien mit LF-Zeilenenden"));
    zeichensatz_ = new QComboBox(client);
    zeichensatz_->setToolTip(Tr("TVergleichsFenster", "Der Zeichensatz beider Dateien"));
    zeichensatz_->setAccessibleName(Tr("TVergleichsFenster", "Zeichensatz"));
    zeichensatz_->addItem(Tr("TVergleichsFenster", "Zeichensatz: automatisch"), -1);
    for (const TZeichensatz satz : kZeichensaetze)
        zeichensatz_->addItem(QString::fromLatin1(ZeichensatzName(satz)), static_cast<int>(satz));
    // The entry "automatisch" carries -1, which stands for an unset option; the others carry the
    // value of their TZeichensatz. findData turns either back into the position in the list.
    zeichensatz_->setCurrentIndex(zeichensatz_->findData(
        optionen_.zeichensatz ? static_cast<int>(*optionen_.zeichensatz) : -1));
    schluessel_ = new QPushButton(Tr("TVergleichsFenster", "&Schlüssel…"), client);
    schluessel_->setToolTip(Tr("TVergleichsFenster",
                               "Die Zeilen der gezeigten Entität nach gewählten "
                               "Feldern zuordnen"));
    export_ = new QPushButton(Tr("TVergleichsFenster", "&Exportieren…"), client);
    auto* nochmal = new QPushButton(Tr("TVergleichsFenster", "Neu &vergleichen"), client);
    nochmal->setToolTip(Tr("TVergleichsFenster",
                           "Beide Dateien noch einmal vergleichen, etwa nach Esc "
                           "oder wenn sie sich geändert haben"));
    connect(nochmal, &QPushButton::clicked, this, [this] { RunHandler([this] { Vergleiche(); }); });
    for (QWidget* w : std::initializer_list<QWidget*>{nurUnterschiede_, aufbereitet_, lf_,
                                                      zeichensatz_, schluessel_, export_, nochmal})
        leiste->addWidget(w);
    leiste->addStretch();
    layout->addLayout(leiste);
    zustand_ = new QLabel(client);
    zustand_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(zustand_);

    auto* splitter = new QSplitter(Qt::Horizontal, client);
    baum_ = new QTreeWidget(splitter);
    baum_->setHeaderHidden(true);
    baum_->setAccessibleName(Tr("TVergleichsFenster", "Entitäten"));
    auto* rechts = new QSplitter(Qt::Vertical, splitter);
    grid_ = new TVergleichsGrid(sicht_, rechts);
    grid_->setAccessibleName(Tr("TVergleichsFenster", "Zeilen"));
    seite_ = new QPlainTextEdit(rechts);
    seite_->setReadOnly(true);
    seite_->setAccessibleName(Tr("TVergleichsFenster", "Unterschiede der Zeile"));
    rechts->setStretchFactor(0, 4);
    rechts->setStretchFactor(1, 1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({260, 740});
    layout->addWidget(splitter, 1);
    setWidget(client);

    // Connected after the initial states were set. A click and a call of the matching Set method
    // take the same way, since the setters act through these signals.
    connect(nurUnterschiede_, &QCheckBox::toggled, this,
            [this](bool an) { RunHandler([&] { SetNurUnterschiede(an); }); });
    connect(aufbereitet_, &QCheckBox::toggled, this,
            [this](bool an) { RunHandler([&] { SetAufbereitet(an); }); });
    connect(lf_, &QCheckBox::toggled, this,
            [this](bool an) { RunHandler([&] { SetLfEndetZeile(an); }); });
    connect(zeichensatz_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Negative data is the automatic entry and becomes nullopt; anything else goes back to the
        // TZeichensatz it was made from.
        const int satz = zeichensatz_->itemData(i).toInt();
        RunHandler([&] {
            SetZeichensatz(satz < 0 ? std::nullopt
                                    : std::optional(static_cast<TZeichensatz>(satz)));
        });
    });
    connect(schluessel_, &QPushButton::clicked, this,
            [this] { RunHandler([this] { SchluesselDialog(); }); });
    connect(export_, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Exportieren(); }); });
    connect(baum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The tree reports a null item when it has no current one any more, for example after it
        // was cleared.
        if (!item) return;
        const QVariant e = item->data(0, kRolleEntitaet);
        // The lines below an entity carry its index too, so choosing a detail shows the entity it
        // belongs to.
        if (e.isValid()) RunHandler([&] { ZeigeEntitaet(e.toULongLong()); });
    });
    connect(grid_, &TDrawGrid::AktuelleZelleGeaendert, this, [this] { ZeigeSeite(); });

    // Esc stops the comparison; while none runs, Esc goes where it always went.
    stopp_ = new QAction(Tr("TVergleichsFenster", "Abbrechen"), this);
    stopp_->setShortcut(Qt::Key_Escape);
    stopp_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Disabled while nothing runs, so the shortcut does not swallow Esc. Vergleiche() and
    // StarteExport() enable it, Fertig() and ExportFertig() disable it again.
    stopp_->setEnabled(false);
    addAction(stopp_);
    connect(stopp_, &QAction::triggered, this, &TVergleichsFenster::Stoppe);
    // F3 goes to the next difference and Shift+F3 to the previous one. The actions are in no menu;
    // adding them to the window is what makes their shortcuts work here and in its children.
    for (const bool vorwaerts : {true, false}) {
        auto* a = new QAction(this);
        a->setShortcut(vorwaerts ? QKeySequence(Qt::Key_F3) : QKeySequence(Qt::SHIFT | Qt::Key_F3));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this,
                [this, vorwaerts] { RunHandler([&] { Naechster(vorwaerts); }); });
    }
    // Progress is polled ten times a second from the window's thread, so the worker never touches
    // a widget.
    uhr_->setInterval(100);
    connect(uhr_, &QTimer::timeout, this, &TVergleichsFenster::ZeigeFortschritt);
    // There is nothing to choose keys for or to export yet: ZeigeEntitaet() enables the first
    // button, Fertig() the second after a successful run.
    schluessel_->setEnabled(false);
    export_->setEnabled(false);
}

TVergleichsFenster::~TVergleichsFenster() {
    // The runner stops the work and waits for it before the result goes.
    arbeiter_.reset();
    // The view still refers to the comparison in paket_, so it lets go of it before the members
    // are destroyed.
    sicht_.Leere();
}

// Returns the older and the newer path in this order, or an empty vector as soon as one dialog is
// cancelled. A path given in alt skips the first question; an empty one counts as not given.
std::vector<std::string> TVergleichsFenster::FrageDateien(QWidget* parent,
                                                          const std::optional<std::string>& alt) {
    auto frage = [parent](const QString& titel) -> std::string {
        QFileDialog dialog(parent, titel);
        // The toolkit's own dialog, as for opening files.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({Tr("TVergleichsFenster", "ADIS-Dateien (*.ads *.ADS)"),
                               Tr("TVergleichsFenster", "Alle Dateien (*)")});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        // Paths travel as the bytes the file system uses, not as display text; DecodeFileName
        // makes them readable where they are shown.
        return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    };
    std::string a = alt.value_or(std::string());
    if (a.empty()) a = frage(Tr("TVergleichsFenster", "Vergleichen: die ältere Datei (ALT)"));
    if (a.empty()) return {};
    const std::string n =
        frage(Tr("TVergleichsFenster", "Vergleichen: %1 mit der neueren Datei (NEU)")
                  .arg(DecodeFileName(a)));
    if (n.empty()) return {};
    return {a, n};
}

// Starts the comparison from scratch with the present options and drops the old result. It returns
// at once; the outcome arrives in Fertig().
void TVergleichsFenster::Vergleiche() {
    if (arbeiter_->Laeuft()) {
        // The worker takes one job at a time. The request is remembered, and Fertig() or
        // ExportFertig() calls this method again once the stopped job has ended. Several requests
        // in the meantime come to one new run, with the options as they are then.
        nochmal_ = true;
        arbeiter_->Stoppe();
        return;
    }
    nochmal_ = false;
    gestoppt_ = false;
    // SIZE_MAX means that no entity is shown; SetNurUnterschiede() and SetSchluessel() rely on it
    // to do nothing until a new result is there.
    entitaet_ = SIZE_MAX;
    // Order matters: the view is emptied and the grid redrawn from it before paket_.reset() below,
    // since both may still show rows of the old comparison.
    sicht_.Leere();
    grid_->Zeige();
    baum_->clear();
    seite_->clear();
    paket_.reset();
    schluessel_->setEnabled(false);
    export_->setEnabled(false);
    // Shared by the work, its end handler and laufend_, so it lives as long as one of them needs
    // it. laufend_ serves the progress text; paket_ stays null until the run has finished.
    auto paket = std::make_shared<TPaket>();
    laufend_ = paket;
    // The work gets its own copies of the options and paths, so a box toggled during the run
    // cannot change them under the worker. The file layer is passed by reference and has to
    // outlive the work.
    TVergleichsOptionen optionen = optionen_;
    TFileLayer& dateien = dateien_;
    arbeiter_->Starte(
        Tr("TVergleichsFenster", "Vergleich"),
        [paket, optionen, &dateien, alt = alt_, neu = neu_](TArbeit& arbeit) mutable {
            // Set in the copy of the options: the pointer is good for this run alone and must not
            // end up in optionen_.
            optionen.arbeit = &arbeit;
            paket->vergleich = std::make_unique<TVergleich>(alt, neu, dateien, optionen);
            // After a stop the newer file is not read, as the end handler drops the packet anyway.
            if (paket->vergleich->Vergleiche().Abgebrochen) return;
            // The newer file's rows by their places, as the viewer reads a file.
            paket->liestNeu = true;
            paket->neu = std::make_unique<TNeueDatei>();
            paket->neu->Lies(neu, dateien, optionen.lfEndetZeile, optionen.ohneKopf, &arbeit);
        },
        [this, paket](const TArbeit& arbeit) {
            RunHandler([&] {
                // A run that was stopped or failed leaves paket_ null, which is how Fertig() and
                // the other methods know that there is no result. It has to be set before
                // Fertig(), which reads it.
                if (arbeit.Ende() == TArbeit::TEnde::Fertig) paket_ = paket;
                Fertig(arbeit);
            });
        });
    stopp_->setEnabled(true);
    uhr_->start();
    SetZustand(Tr("TVergleichsFenster", "Vergleich … (Esc bricht ab)"));
    emit Geaendert();
}

// True during an export as well, since both jobs use the same worker.
bool TVergleichsFenster::Laeuft() const { return arbeiter_->Laeuft(); }

// Ends the running comparison or export at the user's wish. Clearing nochmal_ also cancels a new
// comparison that was waiting for this job to end; gestoppt_ makes Fertig() name Esc as the
// reason.
void TVergleichsFenster::Stoppe() {
    if (!arbeiter_->Laeuft()) return;
    gestoppt_ = true;
    nochmal_ = false;
    arbeiter_->Stoppe();
}

// Null before the first result, during a new comparison and after one that was stopped or failed.
// The pointer belongs to the packet, so do not keep it across a call of Vergleiche().
const TVergleichsErgebnis* TVergleichsFenster::Ergebnis() const {
    return paket_ ? &paket_->vergleich->Ergebnis() : nullptr;
}

QString TVergleichsFenster::Zustand() const { return zustand_->text(); }

void TVergleichsFenster::SetZustand(const QString& text) { zustand_->setText(text); }

// Runs on each tick of uhr_ and names the phase. An export is asked about first; in a comparison
// liestNeu tells the second phase from the first. At 42 percent the line reads "Vergleich … 42 %
// (Esc bricht ab)".
void TVergleichsFenster::ZeigeFortschritt() {
    const TArbeit* a = arbeiter_->Arbeit();
    if (!a) return;
    SetZustand(Tr("TVergleichsFenster", "%1 … %2 % (Esc bricht ab)")
                   .arg(exportiert_ ? Tr("TVergleichsFenster", "Exportieren")
                        : laufend_ && laufend_->liestNeu
                            ? Tr("TVergleichsFenster", "Lesen der neuen Datei")
                            : Tr("TVergleichsFenster", "Vergleich"))
                   .arg(a->Prozent()));
}

// Ends a comparison on the window's side, whether it finished, failed or was stopped. Timer and
// Esc are switched off first, so that the early returns below leave neither of them on.
void TVergleichsFenster::Fertig(const TArbeit& arbeit) {
    laufend_.reset();
    uhr_->stop();
    stopp_->setEnabled(false);
    emit Geaendert();
    // Asked before the outcome, because that run used options which are out of date; even a
    // finished result is discarded. The worker must no longer count as running here, or
    // Vergleiche() would merely note the request again.
    if (nochmal_) {
        Vergleiche();
        return;
    }
    if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
        QString grund;
        // The exception was caught on the worker and is thrown again here to get at its text. One
        // that is not a std::exception leaves the reason empty.
        try {
            std::rethrow_exception(arbeit.Fehler());
        } catch (const std::exception& e) {
            grund = QString::fromUtf8(e.what());
        } catch (...) {
        }
        SetZustand(Tr("TVergleichsFenster", "Vergleich nicht möglich: %1").arg(grund));
        return;
    }
    // Neither failed nor finished, so it was stopped; gestoppt_ tells whether that came from
    // Stoppe().
    if (!paket_) {
        SetZustand(gestoppt_ ? Tr("TVergleichsFenster",
                                  "Vergleich abgebrochen (Esc); „Neu vergleichen“ "
                                  "beginnt ihn wieder")
                             : Tr("TVergleichsFenster", "Vergleich abgebrochen"));
        return;
    }
    const TVergleichsErgebnis& e = paket_->vergleich->Ergebnis();
    SetZustand(e.Gleichwertig()
                   ? Tr("TVergleichsFenster", "Gleichwertig: %1 und %2 (%3 Zeilen gleich)")
                         .arg(DecodeFileName(alt_), DecodeFileName(neu_))
                         .arg(e.Gleich())
                   : Tr("TVergleichsFenster",
                        "%1 → %2: %3 hinzugefügt, %4 entfernt, %5 geändert, "
                        "%6 gleich")
                         .arg(DecodeFileName(alt_), DecodeFileName(neu_))
                         .arg(e.Hinzu())
                         .arg(e.Entfernt())
                         .arg(e.Geaendert())
                         .arg(e.Gleich()));
    // What the reading of either file passed over, as a viewer window says it.
    QStringList hinweise;
    // Goes through both readings with the path each belongs to, older file first; one file can
    // give two hints. They are appended to the state line, separated by semicolons.
    for (const auto& [lesen, pfad] :
         {std::pair{&e.LesenAlt, &alt_}, std::pair{&e.LesenNeu, &neu_}}) {
        if (lesen->lfOhneCr)
            hinweise << Tr("TVergleichsFenster",
                           "%1: die Zeilen enden mit LF allein, das keine Zeile "
                           "beendet")
                            .arg(Name(*pfad));
        if (lesen->beginntOhneDh)
            hinweise << QStringLiteral("%1: %2").arg(
                Name(*pfad), QString::fromStdString(OhneKopfText(lesen->zeilenOhneKopf)));
    }
    if (!hinweise.isEmpty())
        SetZustand(Zustand() + QStringLiteral("; ") + hinweise.join(QStringLiteral("; ")));
    export_->setEnabled(true);
    FuelleBaum();
}

// Builds one top item per entity with its counts, and below it how its rows were paired, changed
// field definitions and duplicate keys. Needs paket_ to be set.
void TVergleichsFenster::FuelleBaum() {
    baum_->clear();
    const TVergleichsErgebnis& ergebnis = paket_->vergleich->Ergebnis();
    QTreeWidgetItem* erste = nullptr;
    QTreeWidgetItem* ersteAnders = nullptr;
    for (std::size_t i = 0; i < ergebnis.Entitaeten.size(); ++i) {
        const TEntitaetsVergleich& e = ergebnis.Entitaeten[i];
        QString text = QStringLiteral("%1  %2").arg(QString::fromStdString(e.Nummer),
                                                    Zaehler(e.Hinzu, e.Entfernt, e.Geaendert));
        if (e.Lage == TEntitaetsLage::NurAlt) text += Tr("TVergleichsFenster", "  (nur alt)");
        if (e.Lage == TEntitaetsLage::NurNeu) text += Tr("TVergleichsFenster", "  (nur neu)");
        if (!e.Definition.empty()) text += Tr("TVergleichsFenster", "  Definition geändert");
        if (!e.Doppelt.empty()) text += Tr("TVergleichsFenster", "  Schlüssel doppelt");
        auto* item = new QTreeWidgetItem(baum_, {text});
        // The position in Entitaeten, not the entity's number, because ZeigeEntitaet() takes an
        // index.
        item->setData(0, kRolleEntitaet, QVariant::fromValue<qulonglong>(i));
        item->setToolTip(
            0, Tr("TVergleichsFenster", "%1 hinzugefügt, %2 entfernt, %3 geändert, %4 gleich")
                   .arg(e.Hinzu)
                   .arg(e.Entfernt)
                   .arg(e.Geaendert)
                   .arg(e.Gleich));
        auto kind = [&](const QString& t) {
            auto* k = new QTreeWidgetItem(item, {t});
            k->setData(0, kRolleEntitaet, QVariant::fromValue<qulonglong>(i));
            k->setToolTip(0, t);
        };
        kind(AbgleichText(e));
        for (const TDefinitionsAenderung& d : e.Definition) kind(DefinitionsText(d));
        // A duplicate key belongs to one side, which decides both the character set its value is
        // decoded with and the word for the file. Rows 4 and 9 are listed as "4, 9".
        for (const TDoppelterSchluessel& d : e.Doppelt) {
            QStringList zeilen;
            for (const std::uint64_t z : d.Zeilen) zeilen << QString::number(z);
            kind(Tr("TVergleichsFenster", "Schlüssel %1 doppelt in der %2 Datei: Zeilen %3")
                     .arg(Zitat(d.Schluessel, d.Seite == TSeite::Alt ? ergebnis.ZeichensatzAlt
                                                                     : ergebnis.ZeichensatzNeu),
                          d.Seite == TSeite::Alt ? Tr("TVergleichsFenster", "alten")
                                                 : Tr("TVergleichsFenster", "neuen"),
                          zeilen.join(QStringLiteral(", "))));
        }
        // Entities without a change stay folded, so the changed ones stand out in a long list.
        if (!e.Unveraendert()) item->setExpanded(true);
        if (!erste) erste = item;
        if (!ersteAnders && !e.Unveraendert()) ersteAnders = item;
    }
    // The first entity that changed shows at once.
    if (QTreeWidgetItem* zeigen = ersteAnders ? ersteAnders : erste) baum_->setCurrentItem(zeigen);
}

std::size_t TVergleichsFenster::AktEntitaet() const { return entitaet_; }

// Shows the entity with index e; without a result or with an index past the end it does nothing.
// The view is filled before the grid is told to redraw from it, and the side pane comes last
// because it asks the grid for its row.
void TVergleichsFenster::ZeigeEntitaet(std::size_t e) {
    if (!paket_ || e >= paket_->vergleich->Ergebnis().Entitaeten.size()) return;
    entitaet_ = e;
    sicht_.Zeige(*paket_->vergleich, paket_->neu.get(), e, nurUnterschiede_->isChecked());
    grid_->Zeige();
    schluessel_->setEnabled(true);
    ZeigeSeite();
}

// Switches between all rows and the differing ones without a new comparison. If the box differs
// from value it is set first, and its signal calls this method again with both equal; that second
// call does the work, once.
void TVergleichsFenster::SetNurUnterschiede(bool value) {
    if (nurUnterschiede_->isChecked() != value) {
        nurUnterschiede_->setChecked(value);  // comes back here
        return;
    }
    // The box alone keeps the choice then; ZeigeEntitaet() reads it when an entity is shown.
    if (entitaet_ == SIZE_MAX) return;
    // The current row stays where it is in both.
    const std::size_t r = grid_->AktZeile();
    // A row's index changes with the filter: row 120 of all rows may be row 3 of the differences.
    // So its offset and side are noted before ZeigeEntitaet() rebuilds the view, and are looked
    // for afterwards.
    std::optional<std::uint64_t> offset;
    TSeite seite = TSeite::Neu;
    if (r != SIZE_MAX) {
        const TVergleichsSicht::TZeile z = sicht_.Zeile(r);
        offset = z.Offset;
        seite = z.Seite;
    }
    ZeigeEntitaet(entitaet_);
    if (!offset) return;
    for (std::size_t i = 0; i < sicht_.Zeilen(); ++i) {
        const TVergleichsSicht::TZeile z = sicht_.Zeile(i);
        // The offset alone is not enough, since a row of the other file can have the same one. An
        // unchanged row is not found when it has just been filtered out, and then no jump is made.
        if (z.Offset == *offset && z.Seite == seite) {
            grid_->GeheZu(i);
            break;
        }
    }
}

// As in SetNurUnterschiede(), a differing box is set first and its signal comes back here. Where
// lines end decides which rows exist at all, so both files are compared anew.
void TVergleichsFenster::SetLfEndetZeile(bool value) {
    if (lf_->isChecked() != value) {
        lf_->setChecked(value);
        return;
    }
    optionen_.lfEndetZeile = value;
    Vergleiche();
}

// Works through the combo box as the setters with a check box do: a differing entry is selected,
// and its signal calls again with the same value. nullopt is looked up as -1, the automatic entry.
void TVergleichsFenster::SetZeichensatz(std::optional<TZeichensatz> zeichensatz) {
    const int i = zeichensatz_->findData(zeichensatz ? static_cast<int>(*zeichensatz) : -1);
    if (zeichensatz_->currentIndex() != i) {
        zeichensatz_->setCurrentIndex(i);
        return;
    }
    optionen_.zeichensatz = zeichensatz;
    Vergleiche();
}

// The option goes into the comparison itself and not just into the display, so the result has to
// be made again.
void TVergleichsFenster::SetAufbereitet(bool value) {
    if (aufbereitet_->isChecked() != value) {
        aufbereitet_->setChecked(value);
        return;
    }
    optionen_.aufbereitet = value;
    Vergleiche();
}

// Sets the key fields for the entity on show and compares again. The choice is kept in optionen_
// under the entity's number, because its index may be another one in the next result.
void TVergleichsFenster::SetSchluessel(const std::vector<std::string>& items) {
    if (entitaet_ == SIZE_MAX || !paket_) return;
    const std::string nummer = paket_->vergleich->Ergebnis().Entitaeten[entitaet_].Nummer;
    // Removes the earlier choice first, so an entity has at most one. An empty list adds none and
    // thereby takes the choice back.
    std::erase_if(optionen_.schluessel,
                  [&](const TSchluesselWahl& w) { return w.Entitaet == nummer; });
    if (!items.empty()) optionen_.schluessel.push_back({nummer, items});
    Vergleiche();
}

// Lets the user tick the key fields of the shown entity. e refers into the current result, so it
// is read before the dialog runs and not after it; SetSchluessel() checks again that an entity is
// on show.
void TVergleichsFenster::SchluesselDialog() {
    if (!sicht_.HatEntitaet()) return;
    const TEntitaetsVergleich& e = sicht_.Entitaet();
    QDialog dialog(this);
    dialog.setWindowTitle(
        Tr("TVergleichsFenster", "Schlüssel der Entität %1").arg(QString::fromStdString(e.Nummer)));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text =
        new QLabel(e.Abgleich == TAbgleich::Lexikon
                       ? Tr("TVergleichsFenster",
                            "Das Datenlexikon gibt die Schlüssel dieser Entität vor; gewählte "
                            "Felder gelten nur für Entitäten ohne Schlüssel im Datenlexikon.")
                       : Tr("TVergleichsFenster",
                            "Die Zeilen werden nach den angekreuzten Feldern zugeordnet; "
                            "keines angekreuzt: nach Inhalt."),
                   &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* liste = new QListWidget(&dialog);
    for (const TAnzeigeObj& f : sicht_.Spalten()) {
        const std::string kennung(FeldKennung(f));
        auto* item = new QListWidgetItem(QString::fromStdString(kennung), liste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Starts with the fields the rows were paired by, whether they came from the dictionary or
        // from an earlier choice.
        const bool gewaehlt =
            std::find(e.Schluessel.begin(), e.Schluessel.end(), kennung) != e.Schluessel.end();
        item->setCheckState(gewaehlt ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(liste);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(knoepfe);
    if (dialog.exec() != QDialog::Accepted) return;
    // The items' texts are the field identifiers themselves, so they go back unchanged; they must
    // not be turned into friendlier labels. The key follows the order of the list.
    std::vector<std::string> items;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            items.push_back(liste->item(i)->text().toStdString());
    SetSchluessel(items);
}

// Moves to the next or previous differing row and says whether there was one. At the end it does
// not wrap round: the state line says so and the current row stays.
bool TVergleichsFenster::Naechster(bool vorwaerts) {
    if (!sicht_.HatEntitaet()) return false;
    const std::size_t r = sicht_.NaechsterUnterschied(grid_->AktZeile(), vorwaerts);
    if (r == SIZE_MAX) {
        SetZustand(vorwaerts ? Tr("TVergleichsFenster", "Kein Unterschied mehr nach dieser Zeile")
                             : Tr("TVergleichsFenster", "Kein Unterschied vor dieser Zeile"));
        return false;
    }
    // Lands on the first changed column, so the side pane can mark the field at once.
    grid_->GeheZu(r, static_cast<int>(sicht_.ErsteGeaenderteSpalte(r)));
    return true;
}

// Starts writing the result to pfad and returns whether the work began, not whether it succeeded;
// that comes with the signal Exportiert. Refused without a result or while the worker is busy.
bool TVergleichsFenster::StarteExport(const std::string& pfad, TVergleichsFormat format) {
    if (!paket_ || arbeiter_->Laeuft()) return false;
    TVergleichsAusgabe ausgabe;
    ausgabe.Format = format;
    ausgabe.NameAlt = alt_;
    ausgabe.NameNeu = neu_;
    TFileLayer& dateien = dateien_;
    // The work keeps the comparison it writes, whatever the window does meanwhile.
    const bool gestartet = arbeiter_->Starte(
        Tr("TVergleichsFenster", "Exportieren"),
        [paket = paket_, ausgabe, pfad, &dateien](TArbeit& arbeit) mutable {
            // Put in here because the TArbeit exists only once the work runs; through it the
            // writing can be stopped.
            ausgabe.Arbeit = &arbeit;
            TAusgabeDatei datei(pfad, dateien);
            // Stopped, the new file goes with the object and nothing is put in place.
            if (SchreibeVergleich(datei.Strom(), *paket->vergleich, ausgabe)) datei.Abschliessen();
        },
        [this, pfad](const TArbeit& arbeit) { RunHandler([&] { ExportFertig(arbeit, pfad); }); });
    if (!gestartet) return false;
    // Set after a successful start, so a refusal leaves buttons and state line alone. exportiert_
    // is true while the export runs and makes ZeigeFortschritt() name it.
    exportiert_ = true;
    gestoppt_ = false;
    export_->setEnabled(false);
    stopp_->setEnabled(true);
    uhr_->start();
    SetZustand(Tr("TVergleichsFenster", "Exportieren … (Esc bricht ab)"));
    return true;
}

// Cleans up after an export and reports it both in the state line and by signal. The result stays
// in paket_ whatever the outcome, so the export can be tried again.
void TVergleichsFenster::ExportFertig(const TArbeit& arbeit, const std::string& pfad) {
    exportiert_ = false;
    uhr_->stop();
    stopp_->setEnabled(false);
    export_->setEnabled(paket_ != nullptr);
    QString fehler;
    if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
        try {
            std::rethrow_exception(arbeit.Fehler());
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        } catch (...) {
        }
        SetZustand(Tr("TVergleichsFenster", "Nicht exportiert: %1").arg(fehler));
    } else if (arbeit.Ende() == TArbeit::TEnde::Abgebrochen) {
        fehler = Tr("TVergleichsFenster", "Export abgebrochen (Esc)");
        SetZustand(fehler);
    } else {
        SetZustand(Tr("TVergleichsFenster", "Exportiert: %1").arg(DecodeFileName(pfad)));
    }
    // An empty text means success. It is sent before a waiting comparison starts, so listeners
    // hear of this export first.
    emit Exportiert(fehler);
    if (nochmal_) Vergleiche();
}

// Asks for a file and a format, then hands over to StarteExport().
void TVergleichsFenster::Exportieren() {
    if (!paket_ || arbeiter_->Laeuft()) return;
    QFileDialog dialog(this, Tr("TVergleichsFenster", "Vergleich exportieren"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Filters, suffixes and formats are three lists in the same order and must change together:
    // CSV has index 2 in each, which gives the suffix "csv" and TVergleichsFormat::Csv.
    const QStringList filter = {Tr("TVergleichsFenster", "Text (*.txt)"),
                                Tr("TVergleichsFenster", "JSON (*.json)"),
                                Tr("TVergleichsFenster", "CSV (*.csv)"),
                                Tr("TVergleichsFenster", "ADIS-Änderungsdatei (*.ads)")};
    dialog.setNameFilters(filter);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Choosing another filter changes the suffix that is added to a name typed without one.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filter](const QString& f) {
        static const char* const endungen[] = {"txt", "json", "csv", "ads"};
        dialog.setDefaultSuffix(QString::fromLatin1(endungen[filter.indexOf(f)]));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // A filter that is not in the list gives -1, which is raised to 0 and so means text.
    const int wahl = std::max<qsizetype>(0, filter.indexOf(dialog.selectedNameFilter()));
    const TVergleichsFormat format =
        std::array{TVergleichsFormat::Text, TVergleichsFormat::Json, TVergleichsFormat::Csv,
                   TVergleichsFormat::Adis}[static_cast<std::size_t>(wahl)];
    (void)StarteExport(QFile::encodeName(dialog.selectedFiles().first()).toStdString(), format);
}

// Fills the pane below the grid for its current row. It runs when the current cell changes and at
// the end of ZeigeEntitaet().
void TVergleichsFenster::ZeigeSeite() {
    const std::size_t r = grid_->AktZeile();
    if (!sicht_.HatEntitaet() || r == SIZE_MAX) {
        // An entity with no rows in the view gets a sentence, so the empty grid is not taken for a
        // failure; in the other cases without a current row the pane is blank.
        seite_->setPlainText(sicht_.HatEntitaet() && sicht_.Zeilen() == 0
                                 ? Tr("TVergleichsFenster", "Keine Zeile unterscheidet sich.")
                                 : QString());
        return;
    }
    const TVergleichsSicht::TZeile z = sicht_.Zeile(r);
    // paket_ needs no check here: the view has an entity only between ZeigeEntitaet(), which
    // requires the packet, and Leere(), which comes before the packet is dropped.
    const TVergleichsErgebnis& e = paket_->vergleich->Ergebnis();
    // AktZeile() counts rows from 0, while Hinweis() is asked one higher: row 0 is passed as 1.
    QString text = grid_->Hinweis(0, static_cast<int>(r) + 1);
    if (z.Paar && z.Paar->Art == TZeilenPaar::TArt::Geaendert) {
        // May be negative when the cell belongs to no field; hence the test before the cast to an
        // unsigned index.
        const int feld = grid_->AktFeld();
        for (const TFeldUnterschied& f : z.Paar->Felder) {
            // The grid knows a column and the difference knows an identifier, so the column is
            // translated with FeldKennung. The changed field under the cursor gets the arrow, the
            // others a space.
            const bool hier =
                feld >= 0 && static_cast<std::size_t>(feld) < sicht_.Spalten().size() &&
                FeldKennung(sicht_.Spalten()[static_cast<std::size_t>(feld)]) == f.Item;
            text += Tr("TVergleichsFenster", "\n%1 %2: %3 → %4")
                        .arg(hier ? QStringLiteral("▶") : QStringLiteral(" "),
                             QString::fromStdString(f.Item), Zitat(f.Alt, e.ZeichensatzAlt),
                             Zitat(f.Neu, e.ZeichensatzNeu));
        }
    }
    seite_->setPlainText(text);
}
