/*
 * Turns an entity's value lines into the rows of a table and delivers their cells, titles, widths
 * and messages. A filter and a sort order are two lists of value line numbers, from which
 * Zusammenstellen derives the list of rows shown; where there is neither, row and value line are
 * the same number. Reading a cell goes from the row through Wertzeile to the value line, then
 * through the model and the reader to ZellText. Zeige has to come before cells are read, as it
 * sets the entity and its fields and refills the dictionary tables that run parallel to them.
 * Counting file lines and reading comments use a second reader, made at the first need.
 */
#include "Talvo_Sicht.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "TArbeit.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_Modell.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

// KopierText reports its progress once in this many rows, beginning with row 0, so a stop takes
// effect after at most 4096 further rows.
constexpr std::size_t kFortschrittAlle = 4096;

QString Tausender(std::uint64_t n) { return QString::fromStdString(TausenderText(n)); }

// The dictionary's own character set.
TZeichensatz LexikonZeichensatz(const TLexikon* lexikon) {
    // Without a dictionary the set returned has no effect: Item then gives nullptr, and names and
    // meanings are measured only where there is an item.
    return lexikon ? lexikon->Zeichensatz() : TZeichensatz::Cp1252;
}

// Characters, not bytes, in the set given.
std::size_t Zeichen(std::string_view bytes, TZeichensatz zeichensatz) {
    if (EinByte(zeichensatz)) return bytes.size();
    return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
        // Skips the continuation bytes of UTF-8 (10xxxxxx) and so counts the first byte of each
        // character: "ä" is C3 A4, of which only C3 counts.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// One cell of tab-separated text; quoted where a tab, quote or line break
// would otherwise move the columns of a paste into a spreadsheet.
void TsvZelle(QString& out, const QString& zelle) {
    if (!zelle.contains(u'\t') && !zelle.contains(u'"') && !zelle.contains(u'\r') &&
        !zelle.contains(u'\n')) {
        out += zelle;
        return;
    }
    QString q = zelle;
    // Quotes inside the value are doubled before the outer ones are added: 5" Rohr becomes "5""
    // Rohr".
    q.replace(u'"', QStringLiteral("\"\""));
    out += u'"';
    out += q;
    out += u'"';
}

}  // namespace

// Both are kept as plain pointers and not owned, so the model and this reader must outlive the
// view and its copies.
TEntitaetsSicht::TEntitaetsSicht(const TAdisModell& modell, TZeilenLeser* leser)
    : modell_(&modell), leser_(leser) {}

// Delegates to the copy constructor first, so the lists of lines and the dictionary are shared
// with the other view, not duplicated; only the readers are replaced afterwards.
TEntitaetsSicht::TEntitaetsSicht(const TEntitaetsSicht& andere, std::shared_ptr<TZeilenLeser> leser)
    : TEntitaetsSicht(andere) {
    eigenerLeser_ = std::move(leser);
    leser_ = eigenerLeser_.get();
    // The copy has just taken over the other view's counting reader. Dropping it here keeps two
    // threads from moving the same one; Kommentar, DateiZeile or GeheZu makes a new one when
    // needed.
    zaehler_.reset();
}

void TEntitaetsSicht::Zeige(std::size_t e) {
    index_ = e;
    ent_ = &modell_->Entitaet(e);
    felder_ = modell_->Felder(*ent_);
    // Filter and order hold line numbers of the entity shown before and mean nothing for the new
    // one. The display rule and the dictionary stay.
    filter_.reset();
    ordnung_.reset();
    zeilen_.reset();
    sortierung_ = {};
    // Sets the same dictionary again to refill items_ and schluessel_ for the new fields, so ent_
    // and felder_ must already be set.
    SetLexikon(lexikon_);
}

// index_ keeps its old value, which does no harm because AlleZeilen looks at ent_ first.
void TEntitaetsSicht::Leere() {
    ent_ = nullptr;
    felder_ = {};
    filter_.reset();
    ordnung_.reset();
    zeilen_.reset();
    sortierung_ = {};
    items_.clear();
    schluessel_.clear();
}

void TEntitaetsSicht::SetLexikon(std::shared_ptr<const TLexikon> lexikon) {
    lexikon_ = std::move(lexikon);
    // Both tables get one entry per field, also without a dictionary, and are filled with "no
    // item" and "no key" first. The items are plain pointers from the dictionary, so they are
    // renewed whenever it changes.
    items_.assign(felder_.size(), nullptr);
    schluessel_.assign(felder_.size(), 0);
    if (!lexikon_) return;
    for (std::size_t f = 0; f < felder_.size(); ++f) {
        items_[f] = lexikon_->Item(felder_[f].Nummer);
        const TLexZuordnung* z =
            ent_ ? lexikon_->Zuordnung(ent_->Nummer, felder_[f].Nummer) : nullptr;
        schluessel_[f] = z && z->Art == TMitgliedschaft::Schluessel;
    }
}

const TLexItem* TEntitaetsSicht::Item(std::size_t f) const {
    return f < items_.size() ? items_[f] : nullptr;
}

std::size_t TEntitaetsSicht::AlleZeilen() const { return ent_ ? modell_->Zeilen(index_) : 0; }

// Only without filter and sort does the count follow the model while it still grows; a list of
// rows keeps its length until the next SetFilter or SetOrdnung.
std::size_t TEntitaetsSicht::Zeilen() const { return zeilen_ ? zeilen_->size() : AlleZeilen(); }

bool TEntitaetsSicht::ZeileVon(std::size_t w, std::size_t& zeile) const {
    if (!zeilen_) {
        // Written even when the line does not exist, so callers may use zeile only after a true
        // result.
        zeile = w;
        return w < AlleZeilen();
    }
    if (!ordnung_) {
        const auto it = std::lower_bound(zeilen_->begin(), zeilen_->end(), w);
        if (it == zeilen_->end() || *it != w) return false;
        zeile = static_cast<std::size_t>(it - zeilen_->begin());
        return true;
    }
    // Sorted rows have no order to halve: one look through 4 bytes a row.
    const auto it = std::find(zeilen_->begin(), zeilen_->end(), static_cast<std::uint32_t>(w));
    if (it == zeilen_->end()) return false;
    zeile = static_cast<std::size_t>(it - zeilen_->begin());
    return true;
}

void TEntitaetsSicht::SetFilter(TFilter zeilen) {
    filter_ = std::move(zeilen);
    Zusammenstellen();
}

void TEntitaetsSicht::SetOrdnung(TFilter ordnung, const TSortierung& wie) {
    ordnung_ = std::move(ordnung);
    sortierung_ = wie;
    // Follows from the order itself and not from what the caller set in wie, so both cannot
    // disagree.
    sortierung_.aktiv = ordnung_ != nullptr;
    Zusammenstellen();
}

QString TEntitaetsSicht::SortierText() const {
    if (!ordnung_ || sortierung_.feld >= felder_.size()) return {};
    return Tr("TEntitaetsSicht", "Sortiert nach %1 %2%3")
        .arg(Text(felder_[sortierung_.feld].Nummer),
             sortierung_.absteigend ? Tr("TEntitaetsSicht", "absteigend")
                                    : Tr("TEntitaetsSicht", "aufsteigend"),
             sortierung_.nachBedeutung ? Tr("TEntitaetsSicht", " (Codes nach Bedeutung)")
                                       : QString());
}

void TEntitaetsSicht::Zusammenstellen() {
    if (!filter_) {
        // Shares the order's list; without an order this is nullptr, which means all lines in file
        // order.
        zeilen_ = ordnung_;
        return;
    }
    if (!ordnung_) {
        if (std::is_sorted(filter_->begin(), filter_->end())) {
            zeilen_ = filter_;
            return;
        }
        // The filter's list is const and also handed out by Filter(), so a copy is sorted.
        // ZeileVon relies on the ascending result.
        auto zeilen = std::make_shared<std::vector<std::uint32_t>>(*filter_);
        std::sort(zeilen->begin(), zeilen->end());
        zeilen_ = std::move(zeilen);
        return;
    }
    // The sort's order, of the lines the filter kept: one bit a line.
    std::vector<bool> drin(ordnung_->size());
    for (const std::uint32_t w : *filter_)
        if (w < drin.size()) drin[w] = true;
    auto zeilen = std::make_shared<std::vector<std::uint32_t>>();
    zeilen->reserve(filter_->size());
    for (const std::uint32_t w : *ordnung_)
        if (drin[w]) zeilen->push_back(w);
    zeilen_ = std::move(zeilen);
}

TWertzeile TEntitaetsSicht::Zeile(std::size_t zeile) const {
    // Only the entity and the reader are checked here, not the row: callers keep zeile below
    // Zeilen(), since Wertzeile indexes the list directly.
    if (!ent_ || !leser_) return {};
    return {modell_->Zeile(*leser_, *ent_, Wertzeile(zeile)), ent_->Next, regel_.zeichensatz};
}

std::string_view TEntitaetsSicht::Roh(std::size_t zeile, std::size_t feld) const {
    return FeldBytes(Zeile(zeile), felder_[feld]);
}

TAufbereitet TEntitaetsSicht::Zelle(std::size_t zeile, std::size_t feld, std::string& text) const {
    return Zelle(zeile, feld, regel_, text);
}

TAufbereitet TEntitaetsSicht::Zelle(std::size_t zeile, std::size_t feld, const TZellRegel& regel,
                                    std::string& text) const {
    return ZellText(Zeile(zeile), felder_[feld], Item(feld), regel, text, Schluessel(feld));
}

namespace {
std::atomic<bool> kopieOhneLeer{false};
}  // namespace

void TEntitaetsSicht::SetKopieOhneLeerAmEnde(bool value) { kopieOhneLeer = value; }
bool TEntitaetsSicht::KopieOhneLeerAmEnde() { return kopieOhneLeer; }

TZellRegel TEntitaetsSicht::KopierRegel() const {
    TZellRegel regel = regel_;
    regel.unterstrich = false;
    regel.ohneLeerAmEnde = kopieOhneLeer;
    return regel;
}

QString TEntitaetsSicht::Hinweis(std::size_t zeile, std::size_t feld) const {
    if (!ent_ || !regel_.aufbereitet || zeile >= Zeilen() || feld >= felder_.size()) return {};
    std::string text;
    // The text is not used, only the findings about the value. The copy rule keeps underscores for
    // blanks out of them.
    const TAufbereitet a = Zelle(zeile, feld, KopierRegel(), text);
    return WertHinweis(a, Roh(zeile, feld), regel_.zeichensatz);
}

QString TEntitaetsSicht::Kommentar(std::size_t zeile) const {
    if (!ent_ || zeile >= Zeilen()) return {};
    if (!zaehler_) zaehler_ = modell_->NeuerLeser();
    if (!zaehler_) return {};
    QString text;
    for (const std::string& k : modell_->Kommentare(*zaehler_, *ent_, Wertzeile(zeile))) {
        std::string_view t = k;
        // For a line of blanks and carets only, the search gives npos; limited to the length, this
        // removes the whole line and it is skipped. "   ^ Wert fehlt" leaves "Wert fehlt".
        const std::size_t anfang = t.find_first_not_of(" ^");
        t.remove_prefix(std::min(anfang, t.size()));
        if (t.empty()) continue;
        if (!text.isEmpty()) text += u'\n';
        text += Text(t);
    }
    return text;
}

int TEntitaetsSicht::TitelZeilen() const { return lexikon_ ? 2 : 1; }

std::string TEntitaetsSicht::Titel(std::size_t feld) const {
    if (!lexikon_) return felder_[feld].Nummer;
    return SpaltenTitelText(felder_[feld], lexikon_.get(), regel_.zeichensatz);
}

std::size_t TEntitaetsSicht::Spaltenbreite(std::size_t feld) const {
    const TAnzeigeObj& f = felder_[feld];
    // The length is signed; the maximum is taken before the cast, so a negative one becomes 6 and
    // not a huge width.
    std::size_t breite = static_cast<std::size_t>(std::max(f.Laenge, 6));
    const TLexItem* item = Item(feld);
    if (regel_.aufbereitet) {
        // A sign and a decimal comma may come in; dates and times gain their
        // separators.
        breite = std::max(breite, static_cast<std::size_t>(std::max(f.Laenge, 0)) + 2);
        // A date or time gains its separators ("31.01.2024 13:45", "07 Uhr").
        if (item && !item->Zeitformat.Leer())
            breite = std::max(breite, static_cast<std::size_t>(item->Zeitformat.Laenge) +
                                          item->Zeitformat.Anzahl + 3);
        if (item && item->Codes) {
            // The longest "code, three characters, meaning" counts: code "1" with "männlich" needs
            // 1 + 3 + 8 = 12. Code and meaning are measured in different sets, the file's and the
            // dictionary's.
            for (const auto& [code, bedeutung] : *item->Codes)
                breite = std::max(
                    breite, Zeichen(code, regel_.zeichensatz) + 3 +
                                Zeichen(bedeutung.Bedeutung, LexikonZeichensatz(lexikon_.get())));
        }
    }
    if (item) breite = std::max(breite, Zeichen(item->Name, LexikonZeichensatz(lexikon_.get())));
    return std::min(breite, kMaxBreite);
}

QString TEntitaetsSicht::Text(std::string_view bytes) const {
    return Dekodiere(bytes, regel_.zeichensatz);
}

QString TEntitaetsSicht::EntitaetsName() const {
    return ent_ ? EntitaetsKnotenText(ent_->Nummer, lexikon_.get()) : QString();
}

QString TEntitaetsSicht::SpaltenName(std::size_t feld) const {
    if (feld >= felder_.size()) return {};
    QString name = Text(felder_[feld].Nummer);
    const TLexItem* item = Item(feld);
    if (item && !item->Name.empty())
        name += QStringLiteral("  ") + Dekodiere(item->Name, LexikonZeichensatz(lexikon_.get()));
    return name;
}

std::uint64_t TEntitaetsSicht::DateiZeile(std::size_t zeile) const {
    if (!ent_ || !leser_ || !leser_->Lesbar() || zeile >= Zeilen()) return 0;
    if (!zaehler_) zaehler_ = modell_->NeuerLeser();
    return zaehler_ ? modell_->DateiZeile(*zaehler_, *ent_, Wertzeile(zeile)) : 0;
}

QStringList TEntitaetsSicht::Ort(std::size_t zeile, int feld) const {
    QStringList teile;
    if (!ent_) return teile;
    const std::size_t alle = AlleZeilen();
    teile << Tr("TEntitaetsSicht", "Entität ") + EntitaetsName();
    if (zeile < Zeilen()) {
        teile << Tr("TEntitaetsSicht", "Zeile %1 von %2")
                     .arg(Tausender(Wertzeile(zeile) + 1), Tausender(alle));
        if (feld >= 0)
            teile << Tr("TEntitaetsSicht", "Feld ") + SpaltenName(static_cast<std::size_t>(feld));
        if (const std::uint64_t nr = DateiZeile(zeile); nr > 0)
            teile << Tr("TEntitaetsSicht", "Dateizeile ") + Tausender(nr);
        // What a reply of the check says of the row, its first comment.
        if (const QString kommentar = Kommentar(zeile); !kommentar.isEmpty()) {
            // Kommentar puts one line break between two comments, so the breaks count those after
            // the first.
            const qsizetype weitere = kommentar.count(u'\n');
            QString erste = kommentar.section(u'\n', 0, 0);
            // 99 characters and the ellipsis make 100 again.
            if (erste.size() > 100) erste = erste.left(99) + QChar(0x2026);
            teile << (weitere ? Tr("TEntitaetsSicht", "%1 (und %2 weitere)").arg(erste).arg(weitere)
                              : erste);
        }
    } else {
        teile << Tr("TEntitaetsSicht", "%1 Zeilen").arg(Tausender(alle));
    }
    if (filter_)
        teile << Tr("TEntitaetsSicht", "Filter: %1 von %2 Zeilen")
                     .arg(Tausender(Zeilen()), Tausender(alle));
    if (ordnung_) teile << SortierText();
    teile << QString::fromLatin1(ZeichensatzName(regel_.zeichensatz));
    return teile;
}

TEntitaetsSicht::TGeheZu TEntitaetsSicht::GeheZu(std::uint64_t nr, bool dateiZeile) const {
    TGeheZu geheZu;
    if (!ent_) {
        geheZu.fehler = Tr("TEntitaetsSicht", "Es wird keine Entität angezeigt.");
        return geheZu;
    }
    const QString name = EntitaetsName();
    const std::size_t alle = AlleZeilen();
    std::size_t wertzeile = 0;
    if (!dateiZeile) {
        // Catches 0 before nr - 1 could wrap around, and any number where the entity has no lines.
        if (nr < 1 || nr > alle) {
            geheZu.fehler =
                alle == 0 ? Tr("TEntitaetsSicht", "Die Entität %1 hat keine Wertzeilen.").arg(name)
                          : Tr("TEntitaetsSicht",
                               "Zeile %1 gibt es nicht: die Entität %2 hat die "
                               "Zeilen 1 bis %3.")
                                .arg(Tausender(nr), name, Tausender(alle));
            return geheZu;
        }
        wertzeile = static_cast<std::size_t>(nr - 1);
    } else {
        if (!zaehler_) zaehler_ = modell_->NeuerLeser();
        if (!zaehler_ || !leser_ || !leser_->Lesbar()) {
            geheZu.fehler = Tr("TEntitaetsSicht", "Die Datei kann nicht mehr gelesen werden.");
            return geheZu;
        }
        const TDateiZeilenOrt ort = FindeDateiZeile(*modell_, *zaehler_, *ent_, alle, nr);
        if (ort.art == TDateiZeilenOrt::Art::Lesefehler) {
            geheZu.fehler = Tr("TEntitaetsSicht", "Die Datei kann nicht mehr gelesen werden.");
            return geheZu;
        }
        if (ort.art != TDateiZeilenOrt::Art::Wertzeile) {
            geheZu.fehler =
                Tr("TEntitaetsSicht", "Zeile %1 der Datei ist keine Wertzeile der Entität %2.")
                    .arg(Tausender(nr), name);
            // Without value lines there is no range to name, and alle - 1 would wrap around.
            if (alle > 0)
                geheZu.fehler +=
                    Tr("TEntitaetsSicht",
                       " Ihre Wertzeilen stehen in den Zeilen %1 bis %2 der Datei.")
                        .arg(Tausender(modell_->DateiZeile(*zaehler_, *ent_, 0)),
                             Tausender(modell_->DateiZeile(*zaehler_, *ent_, alle - 1)));
            return geheZu;
        }
        wertzeile = ort.zeile;
    }
    // Both ways of counting have led to a value line from 0 by now; a filter may still hide it,
    // and then gefunden stays false.
    if (!ZeileVon(wertzeile, geheZu.zeile)) {
        geheZu.fehler =
            Tr("TEntitaetsSicht", "Zeile %1 ist ausgefiltert.").arg(Tausender(wertzeile + 1));
        return geheZu;
    }
    geheZu.gefunden = true;
    return geheZu;
}

bool TEntitaetsSicht::KopierText(const TSichtBereich& bereich, bool mitTiteln, bool mitNummern,
                                 TArbeit* arbeit, QString& text) const {
    text.clear();
    // Nothing to copy is not a stop, so the result is true with an empty text.
    if (!ent_) return true;
    const std::size_t n = Zeilen(), f = felder_.size();
    // The start is limited first, so n - z0 cannot fall below 0 and the default SIZE_MAX means "to
    // the end": 10 rows from row 7 give 3.
    const std::size_t z0 = std::min(bereich.ersteZeile, n);
    const std::size_t zn = std::min(bereich.zeilen, n - z0);
    const std::size_t f0 = std::min(bereich.erstesFeld, f);
    const std::size_t fn = std::min(bereich.felder, f - f0);
    std::string bytes;
    QString zelle;
    auto ende = [&text] { text += u'\n'; };
    if (mitTiteln) {
        // An empty title stands above the column of numbers, so that the titles stay over their
        // fields.
        if (mitNummern) text += fn ? QStringLiteral("\t") : QString();
        for (std::size_t k = 0; k < fn; ++k) {
            if (k) text += u'\t';
            // The title's lines in one.
            std::string titel = Titel(f0 + k);
            // Number and name are separated by ";" in the title and would otherwise stay joined by
            // it in the copied cell.
            std::replace(titel.begin(), titel.end(), ';', ' ');
            TsvZelle(text, Text(TrimText(titel)));
        }
        ende();
    }
    // Fetched once before the loop, so switching the blanks option during a long copy does not
    // change the rule halfway.
    const TZellRegel regel = KopierRegel();
    for (std::size_t i = 0; i < zn; ++i) {
        // Without a work object the copy cannot be stopped. After a stop, text still holds the
        // rows copied so far, so callers must heed the result.
        if (arbeit && i % kFortschrittAlle == 0 && !arbeit->Weiter(i, zn)) return false;
        if (mitNummern) {
            text += QString::number(Wertzeile(z0 + i) + 1);
            if (fn) text += u'\t';
        }
        for (std::size_t k = 0; k < fn; ++k) {
            if (k) text += u'\t';
            Zelle(z0 + i, f0 + k, regel, bytes);
            DekodiereIn(zelle, bytes, regel_.zeichensatz);
            TsvZelle(text, zelle);
        }
        ende();
    }
    return true;
}
