/*
 * Ties one open file to its window: the loader holds the model, sicht_ is the view of one entity
 * in it, and grid, tree and line view show it. Many calls are passed straight to a helper for the
 * topic (commands, check, search, filter, reading), while switching the entity and the display
 * settings is done here. Choosing a tree node leads through ZeigeEntitaet to ZeigeSpalten and
 * ZeigeZeilen, which refresh the grid and emit OrtGeaendert. Work runs through arbeit_, which has
 * to end before the model and the views go.
 */
#include "Talvo_Fenster.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>

#include "Cp1252.h"
#include "TAnimate.h"
#include "TArbeiter.h"
#include "TMdiArea.h"
#include "TMeldeLeiste.h"
#include "TTreeView.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Baum.h"
#include "Talvo_BefundModell.h"
#include "Talvo_Dialoge.h"
#include "Talvo_FensterAufbau.h"
#include "Talvo_FensterBefehle.h"
#include "Talvo_FensterFilter.h"
#include "Talvo_FensterFlaeche.h"
#include "Talvo_FensterLesen.h"
#include "Talvo_FensterSuche.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_PruefSteuerung.h"
#include "Talvo_Schreiber.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_StatistikSteuerung.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

// lader_ has to be declared before sicht_ and arbeit_, whose initialisers already use it: members
// are initialised in the order of declaration, not of this list. The helpers get a window still
// without its content; Baue fills it in the body, and only then does the loader get leiste_ and is
// lesen_ made.
TTalvoBetrachter::TTalvoBetrachter(TFileLayer& dateien, QWidget* parent)
    : QMdiSubWindow(parent),
      dateien_(dateien),
      lader_(new TDateiLader(dateien, this)),
      sicht_(*lader_->Modell(), nullptr),
      arbeit_(std::make_unique<TFensterArbeit>(*lader_, this)),
      befehle_(std::make_unique<TFensterBefehle>(*this)),
      pruefung_(std::make_unique<TPruefSteuerung>(*this)),
      statistik_(new TStatistikSteuerung(*this)),
      suche_(std::make_unique<TFensterSuche>(*this)),
      filter_(std::make_unique<TFensterFilter>(*this)),
      flaeche_(std::make_unique<TFensterFlaeche>(*this)),
      aufbau_(std::make_unique<TFensterAufbau>(*this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* client = new QWidget(this);
    aufbau_->Baue(client);
    lader_->SetLeiste(leiste_);
    lesen_ = std::make_unique<TFensterLesen>(*this);

    connect(arbeit_.get(), &TFensterArbeit::Meldung, this, &TTalvoBetrachter::Meldung);
    // A search that ends while the file still loads must not stop the animation, so the loader is
    // asked first.
    connect(arbeit_.get(), &TFensterArbeit::Geaendert, this, [this] {
        if (!lader_->Laedt()) anLesen->Stop();
        emit ArbeitGeaendert();
    });

    setWidget(client);
    tvFelder->setFocus();
    connect(this, &QMdiSubWindow::aboutToActivate, this, &TTalvoBetrachter::Pruefe);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) Pruefe();
    });
}

TTalvoBetrachter::~TTalvoBetrachter() {
    // Work goes first: it reads the model; then the views, before the model
    // and the marks.
    arbeit_.reset();
    // Hidden while the view lives: hiding moves the focus, and the grid then
    // reads its current cell for a screen reader.
    hide();
    // The widgets are children, deleted by the base class destructor after the members are gone.
    // They must let go of the marks and the model here, or they could be left with pointers to
    // destroyed objects.
    baum_->SetMarken(nullptr);
    Anzeige->SetMarken(nullptr);
    zeilen_->SetMarken(nullptr);
    baum_->SetModell(nullptr);
}

bool TTalvoBetrachter::Feldstatistik(int feld) { return statistik_->Zeige(feld); }

// The path stays in the file system's bytes for titel_ and the loader; only the caption gets the
// decoded form, which need not convert back to the same bytes.
void TTalvoBetrachter::SetTitel(const std::string& pfad) {
    titel_ = pfad;
    lader_->SetPfad(pfad);
    setWindowTitle(DecodeFileName(pfad));
}

void TTalvoBetrachter::SetLadePlaetze(std::shared_ptr<TLadePlaetze> plaetze) {
    lader_->SetLadePlaetze(std::move(plaetze));
}

const TAdisModell* TTalvoBetrachter::Modell() const { return lader_->Modell().get(); }

bool TTalvoBetrachter::Laedt() const { return lader_->Laedt(); }

bool TTalvoBetrachter::Arbeitet() const { return arbeit_->Laeuft(); }

int TTalvoBetrachter::AktEntitaet() const {
    return sicht_.HatEntitaet() ? static_cast<int>(sicht_.EntitaetsIndex()) : -1;
}

void TTalvoBetrachter::Stoppe() { arbeit_->Stoppe(); }

bool TTalvoBetrachter::Starte(TFensterArbeit::TArt art, const QString& was,
                              TFensterArbeit::TWerk werk, TFensterArbeit::TFertig fertig) {
    return arbeit_->Starte(art, was, std::move(werk), std::move(fertig));
}

bool TTalvoBetrachter::WarteAufLaden(TFensterArbeit::TArt art, const QString& was,
                                     std::function<void()> befehl) {
    return arbeit_->Warte(art, was, std::move(befehl));
}

TEntitaetsSicht TTalvoBetrachter::SichtFuerArbeit() const {
    return TEntitaetsSicht(sicht_, lader_->Modell()->NeuerLeser());
}

// Grid row 0 and column 0 are headings, so positions shift down by one and the counts leave the
// headings out. Rows 3 to 5 give ersteZeile 2 and zeilen 3; rows 0 to 5 give 0 and 5; a selection
// of the heading alone, with Bottom 0, gives no lines.
TSichtBereich TTalvoBetrachter::Auswahl() const {
    const TGridRect sel = Anzeige->Selection();
    TSichtBereich b;
    b.ersteZeile = static_cast<std::size_t>(std::max(sel.Top - 1, 0));
    b.zeilen =
        sel.Bottom >= 1 ? static_cast<std::size_t>(sel.Bottom - std::max(sel.Top, 1) + 1) : 0;
    b.erstesFeld = static_cast<std::size_t>(std::max(sel.Left - 1, 0));
    b.felder = sel.Right >= 1 ? static_cast<std::size_t>(sel.Right - std::max(sel.Left, 1) + 1) : 0;
    return b;
}

void TTalvoBetrachter::LadeDatei() { lesen_->LadeDatei(); }

void TTalvoBetrachter::NeuLaden() { lesen_->NeuLaden(); }

// A node without an entity gives a negative number. Choosing the entity already shown changes
// nothing, so its filter and position survive.
void TTalvoBetrachter::tvFelderChange(const QModelIndex& node) {
    const int entitaet = TBaumModell::EntitaetVon(node);
    if (entitaet < 0 || entitaet == AktEntitaet()) return;
    ZeigeEntitaet(entitaet);
}

// Expects an index of 0 or more, as the cast would turn -1 into a huge number. Work on the old
// entity is stopped before sicht_ moves on, and columns and rows come last since they show what
// sicht_ then holds.
void TTalvoBetrachter::ZeigeEntitaet(int entitaet) {
    // A search or filter of the entity shown before stops and says so; the
    // file's work goes on.
    arbeit_->Abloesen(TFensterArbeit::TArt::Entitaet);
    sicht_.Zeige(static_cast<std::size_t>(entitaet));
    pruefung_->Marken().Zeige(entitaet);
    filter_->FilterVergessen();
    ZeigeSpalten();
    ZeigeZeilen(1);
}

// Also the last step of the settings that can change captions or values: dictionary, character set
// and prepared values. Without an entity, or in the line view, the find bar gets no columns.
void TTalvoBetrachter::ZeigeSpalten() {
    Anzeige->ZeigeSpalten();
    // The find bar and the status bar name the columns as the grid does.
    QStringList spalten;
    for (std::size_t i = 0; sicht_.HatEntitaet() && i < sicht_.Felder().size(); ++i)
        spalten << sicht_.SpaltenName(i);
    suchLeiste_->SetSpalten(zeilenModus_ ? QStringList() : spalten);
    zeilen_->SetZeichensatz(Zeichensatz());
    suchLeiste_->SetAufbereitet(Aufbereitet());
    emit OrtGeaendert();
}

void TTalvoBetrachter::ZeigeZeilen(int row) {
    Anzeige->ZeigeZeilen(row);
    emit OrtGeaendert();
}

// An equal value returns early. Only the drawing changes, so a repaint will do and the columns are
// not built anew.
void TTalvoBetrachter::SetUnterstrich(bool value) {
    if (value == Unterstrich()) return;
    sicht_.SetUnterstrich(value);
    Anzeige->Invalidate();
    zeilen_->SetUnterstrich(value);
}

// View, tree and findings share the one dictionary, which may be null. ZeigeSpalten comes last,
// when sicht_ can already give the new names.
void TTalvoBetrachter::SetLexikon(std::shared_ptr<const TLexikon> lexikon,
                                  TBerichtLexikon herkunft) {
    lexikon_ = std::move(lexikon);
    lexikonHerkunft_ = std::move(herkunft);
    sicht_.SetLexikon(lexikon_);
    baum_->SetLexikon(lexikon_);
    pruefAnsicht_->SetLexikon(lexikon_);
    ZeigeSpalten();
}

void TTalvoBetrachter::SetAufbereitet(bool value) {
    if (value == Aufbereitet()) return;
    sicht_.SetAufbereitet(value);
    ZeigeSpalten();
}

// No choice means the set in the model's state. The choice is stored as given, so none stays
// distinct from picking that same set by hand.
void TTalvoBetrachter::SetZeichensatzWahl(std::optional<TZeichensatz> wahl) {
    zeichensatzWahl_ = wahl;
    sicht_.SetZeichensatz(wahl.value_or(lader_->Modell()->Stand().zeichensatz));
    pruefAnsicht_->SetZeichensatz(Zeichensatz());
    ZeigeSpalten();
}

void TTalvoBetrachter::Pruefe() { lader_->Pruefe(); }

void TTalvoBetrachter::closeEvent(QCloseEvent* event) {
    // Closing stops what runs; the window waits for it as it goes.
    Stoppe();
    // Closing releases the window instead of minimizing it.
    TMdiArea::SetClosing(this, true);
    // The event may come back refused; the closing mark is then taken off again, as the window
    // stays open.
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) TMdiArea::SetClosing(this, false);
}

// The line view answers for itself, even without an entity; the grid's place needs one, else the
// list is empty.
QStringList TTalvoBetrachter::Ort() const {
    if (zeilenModus_) return flaeche_->ZeilenOrt();
    if (!sicht_.HatEntitaet()) return {};
    QStringList teile = sicht_.Ort(Anzeige->AktZeile(), Anzeige->AktFeld());
    // Where a folder chooses by the file's header, the dictionary that serves
    // is named, also the loaded one where the folder has none for the file.
    if (lexikon_ && (lexikonHerkunft_.Gewaehlt || !lexikonHerkunft_.Ordner.empty()))
        teile << Tr("TTalvoBetrachter", "Datenlexikon ") +
                     QFileInfo(DecodeFileName(lexikonHerkunft_.Pfad)).fileName();
    return teile;
}

const TPruefMarken& TTalvoBetrachter::Marken() const { return pruefung_->Marken(); }

bool TTalvoBetrachter::Pruefen() { return pruefung_->Pruefen(); }

QString TTalvoBetrachter::GeheZuBefund(const TBefund& befund) {
    return pruefung_->GeheZuBefund(befund);
}

void TTalvoBetrachter::BerichtSpeichern() { pruefung_->BerichtSpeichern(); }

QString TTalvoBetrachter::SpeichereBericht(const std::string& pfad, TBerichtFormat format) {
    return pruefung_->SpeichereBericht(pfad, format);
}

void TTalvoBetrachter::ZeigeSuche() { suche_->ZeigeSuche(); }

bool TTalvoBetrachter::SucheWeiter(bool vorwaerts) { return suche_->SucheWeiter(vorwaerts); }

void TTalvoBetrachter::FilterDialog() { filter_->FilterDialog(); }

bool TTalvoBetrachter::FilterHinzu(std::size_t feld, const QString& text, bool gleich,
                                   bool grossKlein, bool roh) {
    return filter_->FilterHinzu(feld, text, gleich, grossKlein, roh);
}

QString TTalvoBetrachter::FilterNach(std::size_t feld, TFilterVergleich art, const QString& text,
                                     const QString& bis, bool grossKlein, bool roh) {
    return filter_->FilterNach(feld, art, text, bis, grossKlein, roh);
}

bool TTalvoBetrachter::FilterBedingung(TFilterBedingung bedingung, const QString& beschreibung) {
    return filter_->FilterBedingung(std::move(bedingung), beschreibung, false);
}

void TTalvoBetrachter::FilterAufheben() { filter_->FilterAufheben(); }

// Refers to a list that filter_ keeps, so copy it first if the old texts are needed after a change
// of the filter.
const QStringList& TTalvoBetrachter::FilterTexte() const { return filter_->FilterTexte(); }

void TTalvoBetrachter::GeheZuDialog() { suche_->GeheZuDialog(); }

QString TTalvoBetrachter::GeheZu(std::uint64_t nr, bool dateiZeile) {
    return suche_->GeheZu(nr, dateiZeile);
}

bool TTalvoBetrachter::Sortiere(std::size_t feld, TSortWahl wahl) {
    return befehle_->Sortieren(feld, wahl);
}

void TTalvoBetrachter::Exportieren() { befehle_->Exportieren(); }

QString TTalvoBetrachter::ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl) {
    return befehle_->ExportiereNach(pfad, json, nurAuswahl);
}

void TTalvoBetrachter::Kopieren(bool mitSpaltentiteln) { befehle_->Kopieren(mitSpaltentiteln); }

void TTalvoBetrachter::SetZeilenAnsicht(bool value) { flaeche_->SetZeilenAnsicht(value); }

QString TTalvoBetrachter::ZeigeDateiZeile(std::uint64_t nr) {
    return flaeche_->ZeigeDateiZeile(nr);
}

// Asks the class, not flaeche_, so the text does not depend on that helper's state.
QString TTalvoBetrachter::OhneEntitaetText() { return TFensterFlaeche::OhneEntitaetText(); }
