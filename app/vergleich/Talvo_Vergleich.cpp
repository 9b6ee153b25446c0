/*
 * Compares two files entity by entity and reports rows added, removed, changed and equal, and keys
 * that stand twice. Lauf draws packets of hashed rows from both sides; Gleichschritt pairs rows
 * while the sides run in step, Aufnehmen lets the others wait for a partner, and Ende settles what
 * is left. Where a key stands twice, Vergleiche reads both files a second time and keeps those
 * rows apart. Changed rows are then read back by offset to find the fields that differ. The state
 * lives in TDaten, and Zeile and Werte need the definitions and character sets that Vergleiche
 * leaves there.
 */
#include "Talvo_Vergleich.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "TArbeit.h"
#include "TFileSource.h"
#include "Talvo_Lexikon.h"
#include "Talvo_VergleichsSeite.h"
#include "Talvo_WarteTabelle.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"

namespace {

// Indexes into the pairs of arrays below. They have to stay 0 and 1, because the other side is
// computed as 1 - s.
constexpr int kAlt = 0, kNeu = 1;

TSeite SeiteVon(int s) { return s == kAlt ? TSeite::Alt : TSeite::Neu; }

// Rows that wait for their partner, by the hash they are matched by.
using TWartend = TWarteTabelle;

// A key that stands twice, as the second reading gathers its rows.
struct TDoppelRows {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> zeilen;  // line, offset
};

// One entity while both files are read.
struct TEntZustand {
    // Empty until the entity's first definition arrives; Lauf takes that as the sign of a fresh
    // entry.
    std::string kennung;
    // The start value means that the entity has not appeared on that side. As the largest number
    // it also sorts such entities last.
    std::uint64_t rang[2] = {~0ULL, ~0ULL};  // its order of appearance in each file
    std::shared_ptr<const TVergleichsDefinition> def[2];
    // nachSchluessel chooses the hash that rows are matched by. entschieden is set when the second
    // side's first definition arrives; after that, later definitions leave the choice alone.
    bool nachSchluessel = false, entschieden = false;
    TWartend wartend[2];
    // Points into the map that Vergleiche holds during the second reading; null in the first
    // reading and for entities without doubled keys.
    const std::unordered_set<std::uint64_t>* doppelt = nullptr;  // the second reading's
    // Rows set aside because of a doubled key, per side and by key hash. They take no part in the
    // matching.
    std::map<std::uint64_t, TDoppelRows> doppelZeilen[2];
    std::uint64_t gleich = 0;
    std::vector<TZeilenPaar> paare;

    // Waiting rows are stored under this hash, so a change of nachSchluessel means storing them
    // anew, as Definition does.
    [[nodiscard]] std::uint64_t Hash(const TVergleichsZeile& z) const {
        return nachSchluessel ? z.Schluessel : z.Werte;
    }
};

// Sorts rows by their line.
std::vector<TVergleichsZeile> NachZeile(const TWartend& w) {
    std::vector<TVergleichsZeile> v;
    v.reserve(w.Anzahl());
    // The table is visited in its own order, hence the sort below. The rows are copied and the
    // table keeps them; callers empty or replace it.
    w.JedeZeile([&](std::uint64_t, const TVergleichsZeile& z) { v.push_back(z); });
    std::sort(v.begin(), v.end(), [](const TVergleichsZeile& a, const TVergleichsZeile& b) {
        return a.Zeile < b.Zeile;
    });
    return v;
}

}  // namespace

// Reads an entity number, a colon and item numbers joined by plus signs. "12:3+45" gives the
// entity "12" and the items "3" and "45". Each number needs one to eight digits, so "12:", "12:3+"
// and "12:3++4" give nullopt.
std::optional<TSchluesselWahl> LiesSchluesselWahl(std::string_view text) {
    const std::size_t doppelpunkt = text.find(':');
    if (doppelpunkt == std::string_view::npos) return std::nullopt;
    auto nurZiffern = [](std::string_view s) {
        return !s.empty() && s.size() <= 8 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    TSchluesselWahl w;
    w.Entitaet.assign(text.substr(0, doppelpunkt));
    if (!nurZiffern(w.Entitaet)) return std::nullopt;
    std::string_view rest = text.substr(doppelpunkt + 1);
    while (true) {
        const std::size_t plus = rest.find('+');
        // Without another plus sign the position is npos, and substr then takes the whole rest as
        // the last item.
        const std::string_view item = rest.substr(0, plus);
        if (!nurZiffern(item)) return std::nullopt;
        w.Items.emplace_back(item);
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
    }
    return w;
}

std::uint64_t TVergleichsErgebnis::Hinzu() const {
    std::uint64_t n = 0;
    for (const TEntitaetsVergleich& e : Entitaeten) n += e.Hinzu;
    return n;
}
std::uint64_t TVergleichsErgebnis::Entfernt() const {
    std::uint64_t n = 0;
    for (const TEntitaetsVergleich& e : Entitaeten) n += e.Entfernt;
    return n;
}
std::uint64_t TVergleichsErgebnis::Geaendert() const {
    std::uint64_t n = 0;
    for (const TEntitaetsVergleich& e : Entitaeten) n += e.Geaendert;
    return n;
}
std::uint64_t TVergleichsErgebnis::Gleich() const {
    std::uint64_t n = 0;
    for (const TEntitaetsVergleich& e : Entitaeten) n += e.Gleich;
    return n;
}
// True also for an empty list of entities, as a stopped run leaves it; Abgebrochen tells the two
// cases apart.
bool TVergleichsErgebnis::Gleichwertig() const {
    return std::all_of(Entitaeten.begin(), Entitaeten.end(),
                       [](const TEntitaetsVergleich& e) { return e.Unveraendert(); });
}

struct TVergleich::TDaten {
    explicit TDaten(TFileLayer& d) : dateien(d) {}
    // Held by reference and used again whenever the files are reopened, so it has to outlive the
    // comparison.
    TFileLayer& dateien;
    std::string pfad[2];
    std::shared_ptr<TFileSource> datei[2];
    TVergleichsOptionen optionen;
    // The user's keys as numbers. Both sides get a pointer to this list in Lauf, so it must not
    // change while they read.
    std::vector<TSchluesselNummern> schluessel;
    TVergleichsErgebnis ergebnis;
    // Each side's last definition per entity, to read its rows back.
    std::map<std::string, std::shared_ptr<const TVergleichsDefinition>> defs[2];
    // The largest Next seen on each side. Zeile reads with it, because an offset alone does not
    // tell which entity the row belongs to.
    std::int64_t maxNext[2] = {9, 9};
    // Set once the reading is done, since the character set may come from its result; reading rows
    // back depends on it.
    TWertSicht sicht[2];
    std::unique_ptr<TZeilenLeser> leser[2];
    // One line buffer per side, so that Unterschiede can work on a row of each side at once. The
    // next Lies on the same side overwrites it.
    std::string text[2];
    std::mutex zurueck;  // reading back, for one thread at a time
    bool gelesen = false;
    // Per entity, the keys that stand twice on each side, as the first reading found them.
    std::map<std::string, std::vector<std::uint64_t>> doppelteSchluessel[2];

    // A file is read once from its start: another reading opens it anew.
    void OeffneNeu() {
        // The reader for single rows was built on the old source, so it goes too; Leser makes a
        // new one when it is next needed.
        for (int s : {kAlt, kNeu}) {
            datei[s] = std::make_shared<TFileSource>(pfad[s], dateien);
            leser[s].reset();
        }
    }

    // One reading of both files; doppelt: per entity the keys that stand
    // twice, found by the reading before. False where it was stopped.
    bool Lauf(std::map<std::string, TEntZustand>& ents,
              const std::map<std::string, std::unordered_set<std::uint64_t>>* doppelt);
    void Aufnehmen(TEntZustand& e, int s, const TVergleichsZeile& z);
    void Gleichschritt(TEntZustand& e, const std::vector<TVergleichsZeile>& alt, std::size_t& ia,
                       const std::vector<TVergleichsZeile>& neu, std::size_t& in);
    static void Definition(TEntZustand& e, int s, std::shared_ptr<const TVergleichsDefinition> d);
    void Ende(TEntZustand& e);
    TZeilenLeser& Leser(int s);
    TWertzeile Lies(int s, std::uint64_t offset, const TVergleichsDefinition& d);
    void Unterschiede(const TEntitaetsVergleich& ev, TZeilenPaar& p);
    std::string SchluesselText(int s, const TVergleichsDefinition& d, std::uint64_t offset);
};

// Takes over a definition and settles how the entity's rows are matched. The first definition from
// either side proposes it: by key if it has one. The other side's first definition confirms that,
// or drops the key if its own is different or missing. No pairs exist at that moment, because the
// other side has had no rows of this entity yet, so only the waiting rows need a new hash.
void TVergleich::TDaten::Definition(TEntZustand& e, int s,
                                    std::shared_ptr<const TVergleichsDefinition> d) {
    const int o = 1 - s;
    if (!e.def[s] && !e.def[o]) e.nachSchluessel = !d->Schluessel.empty();
    if (!e.entschieden && e.def[o] && !e.def[s]) {
        // Both sides must agree on the key, else the rows are matched by content.
        e.entschieden = true;
        if (e.nachSchluessel && d->Schluessel != e.def[o]->Schluessel) {
            e.nachSchluessel = false;
            for (TWartend& w : e.wartend) {
                TWartend neu;
                // Laid down in line order, so that rows with the same content still meet their
                // partners in the order of the file.
                for (const TVergleichsZeile& z : NachZeile(w)) neu.Lege(z.Werte, z);
                w = std::move(neu);
            }
        }
    }
    e.def[s] = std::move(d);
}

// Takes one row of side s: it is set aside, paired with a waiting row of the other side, or left
// waiting on its own side.
void TVergleich::TDaten::Aufnehmen(TEntZustand& e, int s, const TVergleichsZeile& z) {
    const std::uint64_t h = e.Hash(z);
    if (e.nachSchluessel) {
        // Applies to both sides, even where the key stands just once on this one, because it is
        // open which of the doubled rows would be its partner.
        if (e.doppelt && e.doppelt->count(h)) {
            e.doppelZeilen[s][h].zeilen.emplace_back(z.Zeile, z.Offset);
            return;
        }
    }
    TVergleichsZeile partner;
    // Nimm hands over the partner and removes it from the table, so a waiting row is paired once.
    if (!e.wartend[1 - s].Nimm(h, partner)) {
        e.wartend[s].Lege(h, z);
        return;
    }
    // When matching by content the hash is Werte itself, so partners are equal here. A changed
    // pair can come from this place only when matching by key.
    if (partner.Werte == z.Werte) {
        ++e.gleich;
        return;
    }
    // z belongs to side s and the partner to the other one; the pair needs them as old and new,
    // whichever came first.
    const TVergleichsZeile& alt = s == kAlt ? z : partner;
    const TVergleichsZeile& neu = s == kAlt ? partner : z;
    TZeilenPaar p;
    p.Art = TZeilenPaar::TArt::Geaendert;
    p.ZeileAlt = alt.Zeile;
    p.OffsetAlt = alt.Offset;
    p.ZeileNeu = neu.Zeile;
    p.OffsetNeu = neu.Offset;
    e.paare.push_back(std::move(p));
}

// Settles the rows that found no partner; it may run only when both files are read to the end.
// With three rows left in Alt and two in Neu, matching by content gives two changed pairs and one
// removed row; matching by key gives three removed and two added.
void TVergleich::TDaten::Ende(TEntZustand& e) {
    const std::vector<TVergleichsZeile> alt = NachZeile(e.wartend[kAlt]);
    const std::vector<TVergleichsZeile> neu = NachZeile(e.wartend[kNeu]);
    // The sorted copies are enough from here on, so the tables give up their memory before the
    // pairs are built.
    e.wartend[kAlt] = {};
    e.wartend[kNeu] = {};
    // By content, what is left pairs up in file order, as a line diff pairs
    // the lines of a changed stretch; by key, it has no partner.
    const std::size_t paare = e.nachSchluessel ? 0 : std::min(alt.size(), neu.size());
    for (std::size_t i = 0; i < paare; ++i) {
        TZeilenPaar p;
        p.Art = TZeilenPaar::TArt::Geaendert;
        p.ZeileAlt = alt[i].Zeile;
        p.OffsetAlt = alt[i].Offset;
        p.ZeileNeu = neu[i].Zeile;
        p.OffsetNeu = neu[i].Offset;
        e.paare.push_back(p);
    }
    for (std::size_t i = paare; i < alt.size(); ++i) {
        TZeilenPaar p;
        p.Art = TZeilenPaar::TArt::Entfernt;
        p.ZeileAlt = alt[i].Zeile;
        p.OffsetAlt = alt[i].Offset;
        e.paare.push_back(p);
    }
    for (std::size_t i = paare; i < neu.size(); ++i) {
        TZeilenPaar p;
        p.Art = TZeilenPaar::TArt::Hinzu;
        p.ZeileNeu = neu[i].Zeile;
        p.OffsetNeu = neu[i].Offset;
        e.paare.push_back(p);
    }
}

// Reads both files side by side and spreads their rows over the entities. Each round makes sure
// that both sides have a row at hand or are at their end, then either walks the two packets in
// step or takes one row from the side behind. Counts and pairs go into ents, which has to be empty
// at the start.
bool TVergleich::TDaten::Lauf(
    std::map<std::string, TEntZustand>& ents,
    const std::map<std::string, std::unordered_set<std::uint64_t>>* doppelt) {
    std::unique_ptr<TVergleichsSeite> seiten[2];
    for (int s : {kAlt, kNeu}) {
        TSeitenOptionen o;
        o.sicht.aufbereitet = optionen.aufbereitet;
        o.lexikon = s == kAlt ? optionen.lexikonAlt : optionen.lexikonNeu;
        o.schluessel = &schluessel;
        o.zeichensatz = optionen.zeichensatz;
        o.lesen.lfEndetZeile = optionen.lfEndetZeile;
        o.lesen.ohneKopf = optionen.ohneKopf;
        o.lesen.stoppBeiLfOhneCr = optionen.stoppBeiLfOhneCr;
        // The keys are gathered in the first reading only; the second one already gets the doubled
        // ones.
        o.schluesselSammeln = !doppelt;
        seiten[s] = std::make_unique<TVergleichsSeite>(datei[s], std::move(o));
    }
    for (auto& seite : seiten) seite->Starte();
    const std::uint64_t gesamt = datei[kAlt]->Identity().size + datei[kNeu]->Identity().size;
    // Pointers into ents, which stay valid because a std::map does not move its entries when
    // others are added.
    TEntZustand* aktuell[2] = {nullptr, nullptr};
    // Each side's packet at hand and the first of its rows not yet taken.
    TVergleichsPaket paket[2];
    std::size_t naechste[2] = {0, 0};
    bool ende[2] = {false, false};
    std::uint64_t rang[2] = {0, 0};
    // Counted afresh, since a second reading would otherwise add to the first one's numbers.
    ergebnis.ZeilenAlt = ergebnis.ZeilenNeu = 0;
    // The side's next packet where its rows are all taken; false where stopped.
    auto hole = [&](int s) {
        // A packet may bring a definition and no rows, so this goes on until a row is at hand or
        // the side ends.
        while (!ende[s] && naechste[s] == paket[s].Zeilen.size()) {
            seiten[s]->Zurueck(std::move(paket[s].Zeilen));
            TVergleichsPaket p = seiten[s]->Naechstes();
            naechste[s] = 0;
            if (p.Ende) {
                ende[s] = true;
                // Leaves no rows and index 0, so the ended side has nothing open.
                paket[s] = {};
                break;
            }
            if (p.Definition) {
                const std::string& k = p.Definition->Kennung;
                TEntZustand& e = ents[k];
                if (e.kennung.empty()) {
                    e.kennung = k;
                    if (doppelt) {
                        const auto it = doppelt->find(k);
                        if (it != doppelt->end()) e.doppelt = &it->second;
                    }
                }
                // An entity may be defined again later in the file; its place stays that of the
                // first appearance.
                if (e.rang[s] == ~0ULL) e.rang[s] = rang[s]++;
                // The map shares the definition, so this and maxNext have to come before it is
                // moved into the entity.
                defs[s][k] = p.Definition;
                maxNext[s] = std::max(maxNext[s], p.Definition->Next);
                Definition(e, s, std::move(p.Definition));
                aktuell[s] = &e;
            }
            // Rows ahead of the first definition belong to no entity; they are dropped and not
            // counted.
            if (!aktuell[s]) p.Zeilen.clear();
            (s == kAlt ? ergebnis.ZeilenAlt : ergebnis.ZeilenNeu) += p.Zeilen.size();
            paket[s] = std::move(p);
            // Progress is the bytes done on both sides against the sum of both file sizes; a
            // refusal ends the whole reading.
            if (optionen.arbeit &&
                !optionen.arbeit->Weiter(
                    seiten[kAlt]->Stand().fertig + seiten[kNeu]->Stand().fertig, gesamt))
                return false;
        }
        return true;
    };
    while (true) {
        if (!hole(kAlt) || !hole(kNeu)) {
            for (auto& seite : seiten) seite->Stoppe();
            seiten[kAlt].reset();
            seiten[kNeu].reset();
            return false;
        }
        if (ende[kAlt] && ende[kNeu]) break;
        // The two pointers are the same when both sides stand in the same entry of ents, that is
        // in the same entity.
        if (!ende[kAlt] && !ende[kNeu] && aktuell[kAlt] == aktuell[kNeu]) {
            // Both sides in the same entity: row by row, as the two run in step.
            Gleichschritt(*aktuell[kAlt], paket[kAlt].Zeilen, naechste[kAlt], paket[kNeu].Zeilen,
                          naechste[kNeu]);
            continue;
        }
        // Another entity on each side, or one side at its end: the side
        // behind takes a row, so that what waits stays what one is ahead.
        const int s =
            ende[kAlt]   ? kNeu
            : ende[kNeu] ? kAlt
            : paket[kAlt].Zeilen[naechste[kAlt]].Zeile <= paket[kNeu].Zeilen[naechste[kNeu]].Zeile
                ? kAlt
                : kNeu;
        Aufnehmen(*aktuell[s], s, paket[s].Zeilen[naechste[s]++]);
    }
    // Reports the full amount; the answer no longer matters, as everything is read.
    if (optionen.arbeit) (void)optionen.arbeit->Weiter(gesamt, gesamt);
    ergebnis.LesenAlt = seiten[kAlt]->Ergebnis();
    ergebnis.LesenNeu = seiten[kNeu]->Ergebnis();
    if (!doppelt)
        for (int s : {kAlt, kNeu}) doppelteSchluessel[s] = seiten[s]->Doppelte();
    // Done for all entities at the very end, because an entity may turn up again later in a file
    // and still bring partners.
    for (auto& [k, e] : ents) Ende(e);
    return true;
}

// Walks two packets of the same entity until one is used up. ia and in are the caller's own
// positions, so Lauf goes on exactly where this stops and fetches the next packet for the empty
// side.
void TVergleich::TDaten::Gleichschritt(TEntZustand& e, const std::vector<TVergleichsZeile>& alt,
                                       std::size_t& ia, const std::vector<TVergleichsZeile>& neu,
                                       std::size_t& in) {
    TWartend& wa = e.wartend[kAlt];
    TWartend& wn = e.wartend[kNeu];
    while (ia < alt.size() && in < neu.size()) {
        const TVergleichsZeile& a = alt[ia];
        const TVergleichsZeile& n = neu[in];
        const std::uint64_t ha = e.Hash(a), hn = e.Hash(n);
        // Rows of one hash meet in their order on each side: these two meet
        // where no row of their hash waits on either side.
        if (ha == hn && !wa.Vielleicht(ha) && !wn.Vielleicht(ha) &&
            !(e.nachSchluessel && e.doppelt && e.doppelt->count(ha))) {
            // Both rows are settled without touching a table, the quick way for files that are
            // mostly alike. A yes from Vielleicht merely sends rows through Aufnehmen, where Nimm
            // decides.
            if (a.Werte == n.Werte) {
                ++e.gleich;
            } else {
                TZeilenPaar p;
                p.Art = TZeilenPaar::TArt::Geaendert;
                p.ZeileAlt = a.Zeile;
                p.OffsetAlt = a.Offset;
                p.ZeileNeu = n.Zeile;
                p.OffsetNeu = n.Offset;
                e.paare.push_back(std::move(p));
            }
            ++ia;
            ++in;
            continue;
        }
        // Out of step: first the row whose partner may wait, so that the
        // two sides come into step again after a row added or removed.
        if (wa.Vielleicht(hn)) {
            // Example: Alt has A B C and Neu has X A B C. First A and X both go to wait. Then B
            // stands against A; A waits in Alt, so only Neu moves on and A is paired. Now B meets
            // B and the sides are in step again.
            Aufnehmen(e, kNeu, n);
            ++in;
        } else if (wn.Vielleicht(ha)) {
            Aufnehmen(e, kAlt, a);
            ++ia;
        } else {
            // Neither row seems to have a partner waiting, so both are taken. Two rows with the
            // same doubled key also come here, and Aufnehmen sets both aside.
            Aufnehmen(e, kAlt, a);
            Aufnehmen(e, kNeu, n);
            ++ia;
            ++in;
        }
    }
}

// Made at the first row that is read back. It needs the same rule for line ends as the reading in
// Lauf, or a row fetched by its offset would end elsewhere. The calls from Zeile and Werte hold
// zurueck.
TZeilenLeser& TVergleich::TDaten::Leser(int s) {
    if (!leser[s]) {
        leser[s] = std::make_unique<TZeilenLeser>(datei[s]);
        leser[s]->SetLfEndetZeile(optionen.lfEndetZeile);
    }
    return *leser[s];
}

// Reads the line at the offset, as long as the definition's Next requires, and copies it into the
// side's buffer before the row is built on it.
TWertzeile TVergleich::TDaten::Lies(int s, std::uint64_t offset, const TVergleichsDefinition& d) {
    const std::string_view z = Leser(s).Zeile(offset, ZeilenBedarf(d.Next));
    text[s].assign(z);
    return TWertzeile(text[s], d.Next, sicht[s].zeichensatz);
}

// Fills p.Felder with the fields whose values differ between the two rows. Fields are matched by
// item number and not by position, so a field that merely moved is no difference. The fields of
// the new definition come first, then those that only the old one has.
void TVergleich::TDaten::Unterschiede(const TEntitaetsVergleich& ev, TZeilenPaar& p) {
    p.Felder.clear();
    const std::string k(TrimText(ev.Nummer));
    const auto ia = defs[kAlt].find(k);
    const auto in = defs[kNeu].find(k);
    if (ia == defs[kAlt].end() || in == defs[kNeu].end()) return;
    const TVergleichsDefinition* da = ia->second.get();
    const TVergleichsDefinition* dn = in->second.get();
    const TWertzeile alt = Lies(kAlt, p.OffsetAlt, *da);
    const TWertzeile neu = Lies(kNeu, p.OffsetNeu, *dn);
    // One buffer for each side, as the two values are views that have to hold until they are
    // compared and copied.
    std::string ta, tn;
    for (const TVergleichsFeld& f : dn->Felder) {
        const TVergleichsFeld* fa = da->Feld(f.Item);
        const std::string_view vn = VergleichsWert(neu, f, sicht[kNeu], tn);
        // A field that Alt does not have counts as empty there, so a new field shows up only in
        // rows where it has a value.
        const std::string_view va =
            fa ? VergleichsWert(alt, *fa, sicht[kAlt], ta) : std::string_view();
        if (va != vn)
            p.Felder.push_back(
                {std::string(FeldKennung(f.Feld)), std::string(va), std::string(vn)});
    }
    for (const TVergleichsFeld& f : da->Felder) {
        // Fields on both sides were compared above; what remains here is reported only if the old
        // row had a value in it.
        if (dn->Feld(f.Item)) continue;
        const std::string_view va = VergleichsWert(alt, f, sicht[kAlt], ta);
        if (!va.empty())
            p.Felder.push_back({std::string(FeldKennung(f.Feld)), std::string(va), {}});
    }
}

// Joins the values of the key's fields with plus signs. A negative index stands for a key item
// without a field and leaves its part empty: the values "47" and "03" around such an item give
// "47++03", so the number of parts stays the same.
std::string TVergleich::TDaten::SchluesselText(int s, const TVergleichsDefinition& d,
                                               std::uint64_t offset) {
    const TWertzeile w = Lies(s, offset, d);
    std::string aus, t;
    for (std::size_t i = 0; i < d.SchluesselFeld.size(); ++i) {
        if (i) aus += '+';
        const int f = d.SchluesselFeld[i];
        if (f >= 0) aus += VergleichsWert(w, d.Felder[f], sicht[s], t);
    }
    return aus;
}

TVergleich::TVergleich(const std::string& alt, const std::string& neu, TFileLayer& dateien,
                       TVergleichsOptionen optionen)
    : d_(std::make_unique<TDaten>(dateien)) {
    d_->pfad[kAlt] = alt;
    d_->pfad[kNeu] = neu;
    d_->datei[kAlt] = std::make_shared<TFileSource>(alt, dateien);
    d_->datei[kNeu] = std::make_shared<TFileSource>(neu, dateien);
    d_->optionen = std::move(optionen);
    // Goes through the stored options, because the parameter has been moved from. A number that
    // LexNummer cannot read becomes a substitute value instead of an error, so the list keeps its
    // length.
    for (const TSchluesselWahl& w : d_->optionen.schluessel) {
        TSchluesselNummern n;
        n.Entitaet = LexNummer(w.Entitaet).value_or(~0ULL);
        for (const std::string& item : w.Items) n.Items.push_back(LexNummer(item).value_or(0));
        d_->schluessel.push_back(std::move(n));
    }
}

// Defined here because unique_ptr needs the complete TDaten to delete it.
TVergleich::~TVergleich() = default;

// Runs the whole comparison: a first reading, a second one if keys stand twice, then the result
// per entity with changed rows read back. It rebuilds the state that Zeile, Werte and Ergebnis
// look at, so it has to be finished before they are used. The reference returned is to the stored
// result, which the next call overwrites.
const TVergleichsErgebnis& TVergleich::Vergleiche() {
    TDaten& d = *d_;
    // The constructor has opened the files for the first call; each later one needs them opened
    // anew.
    if (d.gelesen) d.OeffneNeu();
    d.gelesen = true;
    d.ergebnis = {};
    std::map<std::string, TEntZustand> ents;
    if (!d.Lauf(ents, nullptr)) {
        d.ergebnis.Abgebrochen = true;
        return d.ergebnis;
    }
    // Keys that stand twice: a second reading leaves their rows unmatched.
    std::map<std::string, std::unordered_set<std::uint64_t>> doppelt;
    for (auto& [k, e] : ents) {
        // Without a key, rows of the same content pair up in their order, so doubled hashes do not
        // matter there.
        if (!e.nachSchluessel) continue;
        for (auto& seite : d.doppelteSchluessel) {
            const auto it = seite.find(k);
            if (it != seite.end() && !it->second.empty())
                doppelt[k].insert(it->second.begin(), it->second.end());
        }
    }
    for (auto& seite : d.doppelteSchluessel) seite.clear();
    if (!doppelt.empty()) {
        // The first reading's counts and pairs are thrown away, since the second one builds them
        // again from the start.
        ents.clear();
        d.OeffneNeu();
        if (!d.Lauf(ents, &doppelt)) {
            d.ergebnis.Abgebrochen = true;
            return d.ergebnis;
        }
    }
    for (int s : {kAlt, kNeu}) {
        const TLeseErgebnis& l = s == kAlt ? d.ergebnis.LesenAlt : d.ergebnis.LesenNeu;
        d.sicht[s].aufbereitet = d.optionen.aufbereitet;
        // A character set given in the options wins over the one found while reading. It has to
        // stand before the first row is read back below.
        d.sicht[s].zeichensatz = d.optionen.zeichensatz.value_or(l.zeichensatz);
    }
    d.ergebnis.ZeichensatzAlt = d.sicht[kAlt].zeichensatz;
    d.ergebnis.ZeichensatzNeu = d.sicht[kNeu].zeichensatz;

    // Entities in Alt's order, then those only Neu has.
    std::vector<TEntZustand*> folge;
    for (auto& [k, e] : ents) folge.push_back(&e);
    std::sort(folge.begin(), folge.end(), [](const TEntZustand* a, const TEntZustand* b) {
        // If Alt has A, B and Neu has C, A, the order is A, B, C: C has no rank in Alt and
        // therefore the largest value.
        if (a->rang[kAlt] != b->rang[kAlt]) return a->rang[kAlt] < b->rang[kAlt];
        return a->rang[kNeu] < b->rang[kNeu];
    });
    for (TEntZustand* e : folge) {
        TEntitaetsVergleich ev;
        const TVergleichsDefinition* da = e->def[kAlt].get();
        const TVergleichsDefinition* dn = e->def[kNeu].get();
        // One of the two definitions exists, because an entry in ents is made only when a
        // definition arrives.
        ev.Nummer = (da ? da : dn)->Nummer;
        ev.Lage = da && dn ? TEntitaetsLage::Beide
                  : da     ? TEntitaetsLage::NurAlt
                           : TEntitaetsLage::NurNeu;
        const TVergleichsDefinition& erste = da ? *da : *dn;
        if (e->nachSchluessel) {
            ev.Abgleich = erste.SchluesselAusLexikon ? TAbgleich::Lexikon : TAbgleich::Benutzer;
            for (const std::uint64_t item : erste.Schluessel) {
                const TVergleichsFeld* f = erste.Feld(item);
                // A key item without a field in the definition is shown by its number.
                ev.Schluessel.emplace_back(f ? std::string(FeldKennung(f->Feld))
                                             : std::to_string(item));
            }
        }
        if (da)
            for (const TVergleichsFeld& f : da->Felder) ev.FelderAlt.push_back(f.Feld);
        if (dn)
            for (const TVergleichsFeld& f : dn->Felder) ev.FelderNeu.push_back(f.Feld);
        if (da && dn) {
            // Compares the definitions by item: unknown to Alt is added, another length or number
            // of decimals is changed, unknown to Neu is removed. A different position alone is not
            // reported.
            for (const TVergleichsFeld& f : dn->Felder) {
                const TVergleichsFeld* fa = da->Feld(f.Item);
                if (!fa) {
                    ev.Definition.push_back({TDefinitionsAenderung::TArt::Hinzu,
                                             std::string(FeldKennung(f.Feld)), std::nullopt,
                                             f.Feld});
                } else if (fa->Feld.Laenge != f.Feld.Laenge ||
                           fa->Feld.Nachkomma != f.Feld.Nachkomma) {
                    ev.Definition.push_back({TDefinitionsAenderung::TArt::Geaendert,
                                             std::string(FeldKennung(f.Feld)), fa->Feld, f.Feld});
                }
            }
            for (const TVergleichsFeld& f : da->Felder)
                if (!dn->Feld(f.Item))
                    ev.Definition.push_back({TDefinitionsAenderung::TArt::Entfernt,
                                             std::string(FeldKennung(f.Feld)), f.Feld,
                                             std::nullopt});
        }
        ev.Gleich = e->gleich;
        // Changed rows read back; a row whose hash differed only through
        // a line cut otherwise while its character set was undecided is equal.
        std::sort(e->paare.begin(), e->paare.end(), [](const TZeilenPaar& a, const TZeilenPaar& b) {
            // By offset in Neu, so that reading back goes forward through that file instead of
            // jumping about.
            return a.OffsetNeu < b.OffsetNeu;
        });
        for (TZeilenPaar& p : e->paare) {
            switch (p.Art) {
                case TZeilenPaar::TArt::Geaendert:
                    d.Unterschiede(ev, p);
                    if (p.Felder.empty()) {
                        ++ev.Gleich;
                        // Goes on with the next pair, so this one does not reach the list; the
                        // other cases leave the switch and are added below it.
                        continue;
                    }
                    ++ev.Geaendert;
                    break;
                case TZeilenPaar::TArt::Hinzu:
                    ++ev.Hinzu;
                    break;
                case TZeilenPaar::TArt::Entfernt:
                    ++ev.Entfernt;
                    break;
            }
            ev.Paare.push_back(std::move(p));
        }
        // Frees the entity's pairs now, before the next entity fills its own list.
        e->paare = {};
        std::stable_sort(ev.Paare.begin(), ev.Paare.end(),
                         [](const TZeilenPaar& a, const TZeilenPaar& b) {
                             const bool ea = a.Art == TZeilenPaar::TArt::Entfernt;
                             const bool eb = b.Art == TZeilenPaar::TArt::Entfernt;
                             // Added and changed rows come first, by their line in Neu; removed
                             // rows have no line there and follow, by their line in Alt.
                             if (ea != eb) return eb;
                             return ea ? a.ZeileAlt < b.ZeileAlt : a.ZeileNeu < b.ZeileNeu;
                         });
        for (int s : {kAlt, kNeu}) {
            const TVergleichsDefinition* def = e->def[s].get();
            for (const auto& [h, rows] : e->doppelZeilen[s]) {
                // A key twice on the other side leaves this side's one row unmatched, not twice.
                if (rows.zeilen.size() < 2) continue;
                TDoppelterSchluessel dk;
                dk.Seite = SeiteVon(s);
                for (const auto& [zeile, offset] : rows.zeilen) dk.Zeilen.push_back(zeile);
                // The rows of a group share the key's hash, so the first one is read back to give
                // the key's text.
                if (def) dk.Schluessel = d.SchluesselText(s, *def, rows.zeilen.front().second);
                ev.Doppelt.push_back(std::move(dk));
            }
        }
        std::stable_sort(ev.Doppelt.begin(), ev.Doppelt.end(),
                         [](const TDoppelterSchluessel& a, const TDoppelterSchluessel& b) {
                             // The groups come out of the map in hash order. Here those of Alt go
                             // first, each side by the line where the key first stands; groups
                             // hold at least two rows, so front is there.
                             if (a.Seite != b.Seite) return a.Seite == TSeite::Alt;
                             return a.Zeilen.front() < b.Zeilen.front();
                         });
        d.ergebnis.Entitaeten.push_back(std::move(ev));
    }
    return d.ergebnis;
}

const TVergleichsErgebnis& TVergleich::Ergebnis() const { return d_->ergebnis; }
const TVergleichsOptionen& TVergleich::Optionen() const { return d_->optionen; }
// The source is replaced when the files are reopened, so the reference should not be kept across
// another Vergleiche.
const TFileSource& TVergleich::Datei(TSeite seite) const {
    return *d_->datei[seite == TSeite::Alt ? kAlt : kNeu];
}

// Reads with the largest length seen on the side, as the entity is not known here. The text is
// copied while the lock is held, because the reader serves other calls too.
std::string TVergleich::Zeile(TSeite seite, std::uint64_t offset) {
    const int s = seite == TSeite::Alt ? kAlt : kNeu;
    const std::lock_guard<std::mutex> lock(d_->zurueck);
    return std::string(d_->Leser(s).Zeile(offset, ZeilenBedarf(d_->maxNext[s])));
}

// Lists all fields of one row in the order of the definition, with the value in Alt or Neu
// according to the side; the other one stays empty. An entity that the side does not have gives an
// empty list.
std::vector<TFeldUnterschied> TVergleich::Werte(TSeite seite, const TEntitaetsVergleich& e,
                                                std::uint64_t offset) {
    const int s = seite == TSeite::Alt ? kAlt : kNeu;
    std::vector<TFeldUnterschied> werte;
    const auto it = d_->defs[s].find(std::string(TrimText(e.Nummer)));
    if (it == d_->defs[s].end()) return werte;
    const TVergleichsDefinition& def = *it->second;
    // Held until the last value is copied and not just for the read, as the row's line lies in the
    // buffer that all calls for this side share.
    const std::lock_guard<std::mutex> lock(d_->zurueck);
    const TWertzeile w = d_->Lies(s, offset, def);
    std::string t;
    for (const TVergleichsFeld& f : def.Felder) {
        TFeldUnterschied u;
        u.Item.assign(FeldKennung(f.Feld));
        (s == kAlt ? u.Alt : u.Neu).assign(VergleichsWert(w, f, d_->sicht[s], t));
        werte.push_back(std::move(u));
    }
    return werte;
}
