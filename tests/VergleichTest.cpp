#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "AdisBlock.h"
#include "TArbeit.h"
#include "TFileLayer.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Pruefen.h"
#include "Talvo_Vergleich.h"
#include "Talvo_Vergleichen.h"
#include "Talvo_VergleichsBericht.h"
#include "TestFiles.h"
#include "TextRoutines.h"
#include "Werkzeuge.h"

namespace {

// Runs the tool's entry point inside the test process with string streams in place of the standard
// ones. The exit status is taken first, because the streams are filled only once the call has
// returned.
TLauf Vergleiche(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int exit = VergleichenMain(args, out, err, PosixFileLayer());
    return {exit, out.str(), err.str()};
}

// The library's text report of two files, without its first line.
std::string Bericht(const std::string& alt, const std::string& neu,
                    TVergleichsOptionen optionen = {}) {
    TScratch s;
    TVergleich v(s.Write("alt.ads", alt), s.Write("neu.ads", neu), PosixFileLayer(),
                 std::move(optionen));
    v.Vergleiche();
    std::ostringstream out;
    // The fixed labels ALT and NEU stand in the report where a side is named, so the expected
    // texts do not depend on the scratch path.
    SchreibeVergleich(out, v, {TVergleichsFormat::Text, 1000, "ALT", "NEU"});
    const std::string text = out.str();
    // Without any newline find gives npos, and npos + 1 wraps to 0, so the whole text would come
    // back rather than an exception.
    return text.substr(text.find('\n') + 1);
}

// Options with a single key choice, such as "21:800001" for entity 000021. The result of the parse
// is dereferenced unchecked, so the text passed in must be well formed.
TVergleichsOptionen Schluessel(const std::string& wahl) {
    TVergleichsOptionen o;
    o.schluessel.push_back(*LiesSchluesselWahl(wahl));
    return o;
}

// Item and width of each field. The widths add up to 18 characters after the eight of "VN000021",
// so A1, Lotte, 12 is written as "A1    Lotte   12  ".
const TSpalten kTier = {{"800001", 6}, {"800002", 8}, {"800003", 4}};

// ---------------------------------------------------------------- fixtures

struct TFall {
    const char* name;
    std::string alt, neu;
    TVergleichsOptionen optionen;
    std::string bericht;  // the text report after its first line
};

std::vector<TFall> Faelle() {
    std::vector<TFall> f;
    f.push_back(
        {"added, removed and changed by key",
         Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", "7"}, {"A3", "Emma", "1"}}),
         Block("000021", kTier, {{"A1", "Liese", "12"}, {"A3", "Emmi", "1"}, {"A4", "Frida", "3"}}),
         Schluessel("21:800001"),
         "\nEntität 000021: +1 −1 ~1 =1 (Schlüssel 800001)\n"
         "  Zeile 4 → Zeile 3: 800002 'Emma' → 'Emmi'\n"
         "  + Zeile 4: 800001 'A4'\n"
         "  − Zeile 3: 800001 'A2'\n"});
    f.push_back(
        {"a moved row is unchanged, by key and by content",
         Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", "7"}, {"A3", "Emma", "1"}}),
         Block("000021", kTier, {{"A3", "Emma", "1"}, {"A1", "Liese", "12"}, {"A2", "Berta", "7"}}),
         Schluessel("21:800001"), "\nEntität 000021: +0 −0 ~0 =3 (Schlüssel 800001)\n"});
    f.push_back(
        {"by content: what is left pairs up in file order",
         Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", "7"}, {"A3", "Emma", "1"}}),
         Block("000021", kTier,
               {{"A1", "Liese", "12"},
                {"A9", "Neu", "1"},
                {"A2", "Berti", "7"},
                {"A3", "Emma", "1"}}),
         {},
         "\nEntität 000021: +1 −0 ~1 =2 (nach Inhalt)\n"
         "  Zeile 3 → Zeile 3: 800001 'A2' → 'A9'\n"
         "  Zeile 3 → Zeile 3: 800002 'Berta' → 'Neu'\n"
         "  Zeile 3 → Zeile 3: 800003 '7' → '1'\n"
         "  + Zeile 4\n"});
    // 800002 widened from 8 to 10, 800003 lost, 800004 gained: the values
    // still compare by item; a gained field with a value is a change.
    f.push_back({"a changed definition is listed first, the values still compare",
                 Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", "7"}}),
                 Block("000021", {{"800001", 6}, {"800002", 10}, {"800004", 2}},
                       {{"A1", "Liese", ""}, {"A2", "Bertha", "X"}}),
                 Schluessel("21:800001"),
                 "\nEntität 000021: +0 −0 ~2 =0 (Schlüssel 800001)\n"
                 "  Definition: Item 800002 geändert: Länge 8, 0 Nachkommastellen → Länge 10, 0 "
                 "Nachkommastellen\n"
                 "  Definition: Item 800004 neu (Länge 2, 0 Nachkommastellen)\n"
                 "  Definition: Item 800003 entfernt (Länge 4, 0 Nachkommastellen)\n"
                 "  Zeile 2 → Zeile 2: 800003 '12' → ''\n"
                 "  Zeile 3 → Zeile 3: 800002 'Berta' → 'Bertha'\n"
                 "  Zeile 3 → Zeile 3: 800004 '' → 'X'\n"
                 "  Zeile 3 → Zeile 3: 800003 '7' → ''\n"});
    f.push_back({"a key that stands twice is reported, its rows not matched",
                 Block("000021", kTier,
                       {{"A1", "Liese", "12"}, {"A2", "Berta", "7"}, {"A1", "Lotte", "3"}}),
                 Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", "8"}}),
                 Schluessel("21:800001"),
                 "\nEntität 000021: +0 −0 ~1 =0 (Schlüssel 800001)\n"
                 "  Schlüssel doppelt in ALT: 'A1' in Zeilen 2, 4\n"
                 "  Zeile 3 → Zeile 3: 800003 '7' → '8'\n"});
    // With 800001 gone from NEU, no row can be equal by content. Both rows therefore pair up in
    // file order, and each lists the lost value as changed to an empty one.
    f.push_back({"a key the newer definition lacks: by content",
                 Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", "7"}}),
                 Block("000021", {{"800002", 8}, {"800003", 4}}, {{"Liese", "12"}, {"Berta", "8"}}),
                 Schluessel("21:800001"),
                 "\nEntität 000021: +0 −0 ~2 =0 (nach Inhalt)\n"
                 "  Definition: Item 800001 entfernt (Länge 6, 0 Nachkommastellen)\n"
                 "  Zeile 2 → Zeile 2: 800001 'A1' → ''\n"
                 "  Zeile 3 → Zeile 3: 800003 '7' → '8'\n"
                 "  Zeile 3 → Zeile 3: 800001 'A2' → ''\n"});
    f.push_back({"entities only in one file",
                 Block("000021", kTier, {{"A1", "Liese", "12"}}),
                 Block("000021", kTier, {{"A1", "Liese", "12"}}) +
                     Block("000031", kTier, {{"B1", "x", "1"}}),
                 {},
                 "\nEntität 000021: +0 −0 ~0 =1 (nach Inhalt)\n"
                 "\nEntität 000031: +1 −0 ~0 =0, nur in NEU (nach Inhalt)\n"
                 "  + Zeile 5\n"});
    return f;
}

TEST(Vergleich, FixturesAsTheTextReportSaysThem) {
    for (TFall& f : Faelle()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Bericht(f.alt, f.neu, f.optionen), f.bericht);
    }
}

// Prepared, "0487" with two decimals and "00487" with two are both 4,87.
TEST(Vergleich, PreparedValuesCompareAsTheGridShowsThem) {
    const std::string alt = "DH0000210080000106000800009042\r\nVN000021A1    0487\r\nZN\r\n";
    // This definition widens 800009 from 4 to 5 characters and gains 800010 with width 1. The
    // gained field is blank in the row, so it adds no difference of its own and the prepared rows
    // can count as equal.
    const std::string neu =
        "DH000021008000010600080000905200800010010\r\nVN000021A1    00487 \r\nZN\r\n";
    EXPECT_NE(Bericht(alt, neu).find("800009 '0487' → '00487'"), std::string::npos);
    TVergleichsOptionen o;
    o.aufbereitet = true;
    const std::string aufbereitet = Bericht(alt, neu, o);
    // Only a row change is ruled out here. The two definitions still differ, so the report may go
    // on listing that.
    EXPECT_EQ(aufbereitet.find("Zeile 2 →"), std::string::npos) << aufbereitet;
    EXPECT_NE(aufbereitet.find("+0 −0 ~0 =1"), std::string::npos) << aufbereitet;
}

// The dictionary marks 800001 as the key of entity 21: rows match by it
// without --schluessel, and a key the caller names takes its place.
TEST(Vergleich, KeysFromTheDictionary) {
    TScratch s;
    // Of the two rows in the second block, the one with KEY names 800001 and the one with MAN
    // names 800002. The report must show 800001 alone as the key.
    const std::string lexikon = s.Write(
        "lex.ads", Block("190009", {{"190004", 20}, {"190006", 8}, {"190056", 3}},
                         {{"Tier", "800001", "deu"}, {"Name", "800002", "deu"}}) +
                       Block("190004", {{"190020", 3}, {"190003", 8}, {"190019", 3}, {"190006", 8}},
                             {{"KEY", "000021", "1", "800001"}, {"MAN", "000021", "2", "800002"}}));
    TVergleichsOptionen o;
    // Both sides share one dictionary object, so each definition finds the same key.
    o.lexikonAlt = o.lexikonNeu = std::make_shared<const TLexikon>(lexikon, PosixFileLayer());
    const std::string alt = Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", "7"}});
    const std::string neu = Block("000021", kTier, {{"A2", "Berta", "8"}, {"A1", "Liese", "12"}});
    EXPECT_EQ(Bericht(alt, neu, o),
              "\nEntität 000021: +0 −0 ~1 =1 (Schlüssel 800001 aus dem Datenlexikon)\n"
              "  Zeile 3 → Zeile 2: 800003 '7' → '8'\n");
    // By 800003 the keys are 12 and 7 in ALT and 8 and 12 in NEU. Only 12 is on both sides and its
    // rows are equal, so 7 counts as removed and 8 as added.
    o.schluessel.push_back(*LiesSchluesselWahl("21:800003"));
    EXPECT_NE(Bericht(alt, neu, o).find("+1 −1 ~0 =1 (Schlüssel 800003)"), std::string::npos);
}

TEST(Vergleich, KeyChoiceAsWritten) {
    const auto w = LiesSchluesselWahl("000021:800001+800002");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Entitaet, "000021");
    EXPECT_EQ(w->Items, (std::vector<std::string>{"800001", "800002"}));
    // Refused are a missing colon, an empty item list, a missing entity, a plus with nothing after
    // it, and letters in either part.
    for (const char* falsch : {"21", "21:", ":800001", "21:800001+", "x1:800001", "21:8000a1"})
        EXPECT_FALSE(LiesSchluesselWahl(falsch)) << falsch;
}

// A stop before the first packet ends the comparison at once, said so.
TEST(Vergleich, StopsThroughTheWork) {
    TScratch s;
    std::string viele = "DH00002100800001060\r\n";
    // The values run from 100000 to 299999, so each fills the field of width 6 exactly and none
    // stands twice. Every row must then find its own equal.
    for (int i = 0; i < 200000; ++i) viele += "VN000021" + std::to_string(100000 + i) + "\r\n";
    viele += "ZN\r\n";
    const std::string datei = s.Write("a.ads", viele);
    TArbeit arbeit;
    TVergleichsOptionen o;
    // The options hold a plain pointer, so arbeit has to outlive both comparisons that use it.
    o.arbeit = &arbeit;
    {
        TVergleich v(datei, datei, PosixFileLayer(), o);
        const TVergleichsErgebnis& r = v.Vergleiche();
        EXPECT_FALSE(r.Abgebrochen);
        EXPECT_TRUE(r.Gleichwertig());
        EXPECT_EQ(r.Gleich(), 200000U);
        // A comparison that runs to its end must leave the progress at its total, with no work
        // left uncounted.
        EXPECT_EQ(arbeit.Stand().fertig, arbeit.Stand().gesamt);
    }
    // The stop is set before the second comparison is even built, on the same object the first one
    // finished with. It must still be seen when Vergleiche starts.
    arbeit.Stoppe();
    TVergleich v(datei, datei, PosixFileLayer(), o);
    EXPECT_TRUE(v.Vergleiche().Abgebrochen);
}

// Deliveries of many packets, read in step and out of it: by content, the
// k-th row of some values in ALT meets the k-th row of those values in NEU,
// what is left pairs up in file order; by key, a key on both sides is one row
// (changed or not), one that stands twice is left out. Checked against that
// rule written plainly, over rows that repeat, move far, come and go.
TEST(Vergleich, ManyPacketsMatchAsTheRuleSays) {
    // The fixed seed makes the same rows on every run, so a failure can be repeated.
    std::mt19937 zufall(11);
    // The widths hold the longest values made below, such as K29999 with 6 characters and W3999
    // with 5. A value cut off in the file would no longer match the expectation, which is computed
    // from the vectors.
    const TSpalten spalten = {{"800001", 7}, {"800002", 6}};
    std::vector<std::vector<std::string>> alt;
    for (int i = 0; i < 30000; ++i)
        alt.push_back({"K" + std::to_string(i), "W" + std::to_string(zufall() % 4000)});
    alt[500][0] = alt[20000][0];  // a key twice in ALT
    std::vector<std::vector<std::string>> neu;
    for (const auto& z : alt) {
        const unsigned w = zufall() % 100;
        if (w < 2) continue;  // removed
        neu.push_back(z);
        // Changed values begin with X while the generated ones begin with W, so a row picked here
        // always differs from its old state.
        if (w < 4) neu.back()[1] = "X" + std::to_string(zufall() % 900);      // changed
        // The key is built from the current size of neu, which only grows in this loop, so no two
        // added rows share a key.
        if (w == 4) neu.push_back({"N" + std::to_string(neu.size()), "W1"});  // added
    }
    // C++ leaves open which of the two indices is drawn first, but a swap is the same either way
    // round, so the data stays reproducible.
    for (int i = 0; i < 40; ++i) std::swap(neu[zufall() % neu.size()], neu[zufall() % neu.size()]);
    neu[7000][0] = neu[9000][0];  // a key twice in NEU
    TScratch s;
    const std::string pa = s.Write("alt.ads", Block("000021", spalten, alt));
    const std::string pn = s.Write("neu.ads", Block("000021", spalten, neu));
    // (kind, line in ALT, line in NEU) of every row reported, rising.
    using TTripel = std::tuple<int, std::uint64_t, std::uint64_t>;
    // Sorting makes the result independent of the order in which the comparison lists its rows.
    // Equal rows must not appear in Paare, they are only counted in Gleich.
    auto gemeldet = [](const TEntitaetsVergleich& e) {
        std::vector<TTripel> v;
        for (const TZeilenPaar& p : e.Paare)
            v.emplace_back(static_cast<int>(p.Art), p.ZeileAlt, p.ZeileNeu);
        std::sort(v.begin(), v.end());
        return v;
    };
    const int hinzu = static_cast<int>(TZeilenPaar::TArt::Hinzu);
    const int entfernt = static_cast<int>(TZeilenPaar::TArt::Entfernt);
    const int geaendert = static_cast<int>(TZeilenPaar::TArt::Geaendert);
    {
        SCOPED_TRACE("by content");
        std::map<std::vector<std::string>, std::vector<std::uint64_t>> wartet;  // ALT's lines
        for (std::size_t i = 0; i < alt.size(); ++i) wartet[alt[i]].push_back(i + 2);
        // How many ALT rows of each value NEU has already used up; it serves as the index of the
        // next one waiting.
        std::map<std::vector<std::string>, std::size_t> genommen;
        std::vector<std::uint64_t> restNeu, restAlt;
        std::uint64_t gleich = 0;
        for (std::size_t i = 0; i < neu.size(); ++i) {
            // The reference starts at 0 for values seen for the first time. The lookup in wartet
            // uses find instead, so values that only NEU has leave no empty entries there.
            std::size_t& k = genommen[neu[i]];
            const auto it = wartet.find(neu[i]);
            if (it != wartet.end() && k < it->second.size()) {
                ++k;
                ++gleich;
            } else {
                restNeu.push_back(i + 2);
            }
        }
        // Whatever NEU did not use up is left over. With three equal rows in ALT and two in NEU,
        // genommen is 2 and only the third line goes to restAlt; values NEU lacks count from 0, so
        // all their lines go.
        for (const auto& [werte, zeilen] : wartet)
            for (std::size_t k = genommen[werte]; k < zeilen.size(); ++k)
                restAlt.push_back(zeilen[k]);
        // The map is walked in the order of the values, not of the lines. Pairing leftovers in
        // file order needs them sorted first; restNeu already rises because it was filled row by
        // row.
        std::sort(restAlt.begin(), restAlt.end());
        std::vector<TTripel> erwartet;
        for (std::size_t i = 0; i < std::max(restAlt.size(), restNeu.size()); ++i) {
            if (i < restAlt.size() && i < restNeu.size())
                erwartet.emplace_back(geaendert, restAlt[i], restNeu[i]);
            else if (i < restAlt.size())
                erwartet.emplace_back(entfernt, restAlt[i], 0);
            else
                erwartet.emplace_back(hinzu, 0, restNeu[i]);
        }
        std::sort(erwartet.begin(), erwartet.end());
        TVergleich v(pa, pn, PosixFileLayer());
        const TEntitaetsVergleich& e = v.Vergleiche().Entitaeten.at(0);
        EXPECT_EQ(e.Gleich, gleich);
        EXPECT_EQ(gemeldet(e), erwartet);
    }
    {
        SCOPED_TRACE("by key");
        // Row indices by key. Unlike in the content check, a key with more than one index drops
        // out of the matching altogether.
        std::map<std::string, std::vector<std::size_t>> inAlt, inNeu;
        for (std::size_t i = 0; i < alt.size(); ++i) inAlt[alt[i][0]].push_back(i);
        for (std::size_t i = 0; i < neu.size(); ++i) inNeu[neu[i][0]].push_back(i);
        std::vector<TTripel> erwartet;
        std::uint64_t gleich = 0;
        std::vector<std::vector<std::uint64_t>> doppelt;
        for (const auto& [k, a] : inAlt) {
            const auto it = inNeu.find(k);
            const std::size_t n = it == inNeu.end() ? 0 : it->second.size();
            // A repeat on either side takes the key out on both, but only a side that repeats it
            // gives a list of lines. A key twice in ALT and once in NEU yields one list, and the
            // NEU row appears nowhere.
            if (a.size() > 1 || n > 1) {
                const std::vector<std::size_t>* seiten[] = {
                    &a, it == inNeu.end() ? nullptr : &it->second};
                for (const std::vector<std::size_t>* zeilen : seiten) {
                    if (!zeilen || zeilen->size() < 2) continue;
                    doppelt.emplace_back();
                    for (const std::size_t i : *zeilen) doppelt.back().push_back(i + 2);
                }
            } else if (n == 0) {
                erwartet.emplace_back(entfernt, a[0] + 2, 0);
            } else if (alt[a[0]] == neu[it->second[0]]) {
                ++gleich;
            } else {
                erwartet.emplace_back(geaendert, a[0] + 2, it->second[0] + 2);
            }
        }
        // Keys that ALT also has were settled in the loop above; counting them here again would
        // report them twice. A repeated key that only NEU has is listed as a duplicate, not as
        // added rows.
        for (const auto& [k, n] : inNeu) {
            if (inAlt.count(k)) continue;
            if (n.size() > 1) {
                doppelt.emplace_back();
                for (const std::size_t i : n) doppelt.back().push_back(i + 2);
            } else {
                erwartet.emplace_back(hinzu, 0, n[0] + 2);
            }
        }
        std::sort(erwartet.begin(), erwartet.end());
        // The order in which duplicates are reported is no part of the rule, so the expected and
        // the found lists are both sorted before they are compared.
        std::sort(doppelt.begin(), doppelt.end());
        TVergleich v(pa, pn, PosixFileLayer(), Schluessel("21:800001"));
        const TEntitaetsVergleich& e = v.Vergleiche().Entitaeten.at(0);
        EXPECT_EQ(e.Gleich, gleich);
        EXPECT_EQ(gemeldet(e), erwartet);
        std::vector<std::vector<std::uint64_t>> gefunden;
        for (const TDoppelterSchluessel& d : e.Doppelt) gefunden.push_back(d.Zeilen);
        std::sort(gefunden.begin(), gefunden.end());
        EXPECT_EQ(gefunden, doppelt);
    }
}

// ---------------------------------------------------------------- property

// A file's rows per entity, each as its non-empty values by item, trimmed.
using TZeile = std::map<std::string, std::string>;
using TBestand = std::map<std::string, std::vector<TZeile>>;

// One value line taken apart: status is its second character, N or D in a change delivery, and
// entitaet the six characters after it.
struct TAdisZeile {
    char status;
    std::string entitaet;
    TZeile werte;
};

// Reads value lines by the definition before them; definition lines give the fields.
std::vector<TAdisZeile> LiesZeilen(const std::string& text) {
    std::vector<TAdisZeile> zeilen;
    std::vector<TAnzeigeObj> felder;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t ende = text.find("\r\n", pos);
        const std::string z = text.substr(pos, ende - pos);
        // A last line without a line end is still read: ende is then npos, substr takes the rest,
        // and pos jumps to the end to finish the loop.
        pos = ende == std::string::npos ? text.size() : ende + 2;
        // The status is read from the second character, so anything shorter is skipped. Lines
        // starting with neither D nor V, such as ZN and EN, fall through both branches below.
        if (z.size() < 2) continue;
        if (z[0] == 'D') {
            // Each definition replaces the fields of the one before; otherwise the next block
            // would be cut at the positions of the previous entity.
            felder.clear();
            TDefinitionsGruppen g(z);
            TAnzeigeObj f;
            while (g.Naechste(f)) felder.push_back(f);
        } else if (z[0] == 'V') {
            TAdisZeile a{z[1], z.substr(2, 6), {}};
            for (const TAnzeigeObj& f : felder) {
                const std::string_view w = TrimText(CopyText(z, f.Position, f.Laenge));
                // Blank values are left out, so an empty field equals one the definition lacks.
                // Together with the trimming this lets rows written under a narrower and a wider
                // definition compare equal.
                if (!w.empty()) a.werte[std::string(FeldKennung(f))] = std::string(w);
            }
            zeilen.push_back(std::move(a));
        }
    }
    return zeilen;
}

// Groups the rows by entity, in file order, and drops the status. That suits a full delivery; a
// change delivery needs the status and goes through WendeAn.
TBestand Bestand(const std::string& text) {
    TBestand b;
    for (TAdisZeile& z : LiesZeilen(text)) b[z.entitaet].push_back(std::move(z.werte));
    return b;
}

// Applies a change delivery as an importer would: its header replaces the
// old one; "D" deletes the row with that key (or, by content, those values),
// "N" replaces the row with its key or is added.
TBestand WendeAn(TBestand bestand, const std::string& aenderung, const std::string& schluessel) {
    bestand.erase("990001");
    for (const TAdisZeile& z : LiesZeilen(aenderung)) {
        std::vector<TZeile>& zeilen = bestand[z.entitaet];
        // Header rows are added as they are, before any matching. The old header was erased above,
        // so the one in the delivery is all that remains.
        if (z.entitaet == "990001") {
            zeilen.push_back(z.werte);
            continue;
        }
        // By key, a row without a value for the key matches nothing. By content, the whole set of
        // non-empty values has to be the same.
        auto gleich = [&](const TZeile& r) {
            if (schluessel.empty()) return r == z.werte;
            const auto a = r.find(schluessel), b = z.werte.find(schluessel);
            return a != r.end() && b != z.werte.end() && a->second == b->second;
        };
        // Only the first match is taken, so with two equal rows one D line deletes one of them and
        // leaves the other.
        const auto it = std::find_if(zeilen.begin(), zeilen.end(), gleich);
        if (z.status == 'D') {
            // A row that can't be found fails the test without stopping it, so the erase needs its
            // own guard against the end iterator.
            EXPECT_NE(it, zeilen.end()) << "nothing to delete";
            // By key an N line overwrites the row it finds. By content it is always appended, so a
            // changed row must come as a D with the old values and an N with the new ones.
            if (it != zeilen.end()) zeilen.erase(it);
        } else if (it != zeilen.end() && !schluessel.empty()) {
            *it = z.werte;
        } else {
            zeilen.push_back(z.werte);
        }
    }
    // Replaced rows keep their old place and added ones go to the end, so the order need not be
    // that of NEU. The caller sorts its expected rows in the same way.
    for (auto& [e, zeilen] : bestand) std::sort(zeilen.begin(), zeilen.end());
    return bestand;
}

// Two deliveries as a herd book writes them, the newer one with some rows
// changed, removed, added and moved; Windows-1252 values, padded.
// breiter: the newer definition widens two fields.
std::pair<std::string, std::string> Paar(std::mt19937& zufall, bool mitLeeren, bool breiter) {
    // Every value fits the narrow definition too: keys have 6 characters, names at most 5, and X49
    // just fills the width of 3. Nothing gets cut, so ALT and NEU differ only where rows were
    // altered.
    const TSpalten spalten = {{"800001", 8}, {"800002", 10}, {"800003", 3}, {"800004", 6}};
    const TSpalten neueSpalten =
        breiter ? TSpalten{{"800001", 8}, {"800002", 12}, {"800003", 5}, {"800004", 6}} : spalten;
    // Single Windows-1252 bytes. A hex escape swallows any hex digits after it, so a new name with
    // a letter from a to f behind such a byte needs its literal split.
    const char* namen[] = {"Liese", "Berta", "K\xfche", "M\xe4rz", "Emma", "", "Gr\xf6\xdf"};
    // The draws inside the braces run from left to right, as the language demands for such a list.
    // Without mitLeeren the extra draw for a blank is skipped, so the two modes use up the
    // generator differently.
    auto zeile = [&](int nr) {
        return std::vector<std::string>{
            "DE" + std::to_string(nr), namen[zufall() % 7],
            mitLeeren && zufall() % 3 == 0 ? "" : std::to_string(zufall() % 100),
            std::to_string(zufall() % 999999)};
    };
    std::vector<std::vector<std::string>> alt;
    const int n = 20 + static_cast<int>(zufall() % 40);
    for (int i = 0; i < n; ++i) alt.push_back(zeile(1000 + i));
    std::vector<std::vector<std::string>> neu;
    // Added rows are numbered from 5000, well clear of the at most 59 old ones from 1000 on, so no
    // key is given twice.
    int naechste = 5000;
    for (const auto& z : alt) {
        const unsigned w = zufall() % 10;
        if (w == 0) continue;  // removed
        neu.push_back(z);
        // The index runs from 1 to 3 and never hits the key in field 0. A changed row can
        // therefore still be found by key.
        if (w == 1) neu.back()[1 + zufall() % 3] = "X" + std::to_string(zufall() % 50);
        if (w == 2) neu.push_back(zeile(naechste++));  // added
    }
    // A few moved.
    for (int i = 0; i < 3 && neu.size() > 2; ++i)
        std::swap(neu[zufall() % neu.size()], neu[zufall() % neu.size()]);
    // This entity is the same in both files, so applying the delivery has to leave it as it was.
    const std::vector<std::vector<std::string>> andere = {{"DE1", "x", "1", "2"}};
    // The newer file's header names another date of delivery.
    auto kopf = [](const char* datum) {
        return Block("990001", {{"900009", 10}, {"900010", 8}}, {{"V1", datum}});
    };
    return {kopf("20261101") + Block("000021", spalten, alt) + Block("000031", spalten, andere) +
                "EN\r\n",
            kopf("20261201") + Block("000021", neueSpalten, neu) +
                Block("000031", spalten, andere) + "EN\r\n"};
}

// Over generated pairs, by key and by content, half of them with a wider
// definition in the newer file: the change delivery is clean
// for the check, and applied to the older file gives the newer one's rows.
TEST(Vergleich, ChangeDeliveryAppliedToOldGivesNew) {
    std::mt19937 zufall(7);
    for (int runde = 0; runde < 24; ++runde) {
        // Even rounds go by key, odd ones by content, and the wider definition comes in rounds 2
        // and 3 of every four. Each of the four combinations is thus met six times in 24 rounds.
        const bool nachSchluessel = runde % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(runde));
        auto [alt, neu] = Paar(zufall, !nachSchluessel, runde % 4 >= 2);
        TScratch s;
        const std::string pa = s.Write("alt.ads", alt), pn = s.Write("neu.ads", neu);
        const std::string aenderung = s.Write("d.ads", "");
        std::vector<std::string> args = {"--format", "adis", "-o", aenderung, pa, pn};
        if (nachSchluessel) args.insert(args.begin(), {"--schluessel", "21:800001"});
        const TLauf lauf = Vergleiche(args);
        // The two headers carry different dates, so the texts differ in every round and the status
        // to expect is 3.
        EXPECT_EQ(lauf.exit, alt == neu ? 0 : 3) << lauf.err;
        const std::string text = Inhalt(aenderung);
        TBestand erwartet = Bestand(neu);
        // WendeAn returns its rows sorted, so the expected ones are sorted too; the test is about
        // which rows exist, not where they stand.
        for (auto& [e, zeilen] : erwartet) std::sort(zeilen.begin(), zeilen.end());
        EXPECT_EQ(WendeAn(Bestand(alt), text, nachSchluessel ? "800001" : ""), erwartet) << text;
        const TLauf pruefung = Pruefe({"--streng", aenderung});
        EXPECT_EQ(pruefung.exit, 0) << pruefung.out << text;
    }
}

// ---------------------------------------------------------------- the tool

TEST(Vergleich, ExitStatusAndFormats) {
    TScratch s;
    const std::string a = s.Write("a.ads", Block("000021", kTier, {{"A1", "Liese", "12"}}));
    const std::string b = s.Write("b.ads", Block("000021", kTier, {{"A1", "Lotte", "12"}}));
    // The blank third value of A2 is on purpose: the JSON for the added row and the CSV for the
    // removed one must leave out a field without a value.
    const std::string c =
        s.Write("c.ads", Block("000021", kTier, {{"A1", "Liese", "12"}, {"A2", "Berta", ""}}));
    const std::string fehlt = s.Path() + "/fehlt.ads";
    struct TAufruf {
        std::vector<std::string> args;
        int exit;
        const char* out;  // a piece of standard output
        const char* err;  // a piece of standard error
    };
    // The statuses are 0 for equal files, 3 for differences, 1 for a file that can't be read and 2
    // for a wrong call. Writing the output over one of the compared files counts as a wrong call.
    const std::vector<TAufruf> aufrufe = {
        {{a, a}, 0, "+0 −0 ~0 =1 (gleich)", ""},
        {{a, b}, 3, "Zeile 2 → Zeile 2: 800002 'Liese' → 'Lotte'", ""},
        {{"--format", "json", a, b},
         3,
         "\"felder\":[{\"item\":\"800002\",\"alt\":\"Liese\",\"neu\":\"Lotte\"}]",
         ""},
        {{"--format", "csv", a, b}, 3, "000021;geaendert;2;2;800002;Liese;Lotte\r\n", ""},
        {{"--format", "adis", a, b}, 3, "VN000021A1    Lotte   12  \r\nZN\r\nEN\r\n", ""},
        {{"--format", "json", a, c},
         3,
         "{\"art\":\"hinzu\",\"zeile_alt\":null,\"zeile_neu\":3,\"felder\":[{\"item\":\"800001\","
         "\"alt\":null,\"neu\":\"A2\"},{\"item\":\"800002\",\"alt\":null,\"neu\":\"Berta\"}]}",
         ""},
        {{"--format", "csv", c, a}, 3, "000021;entfernt;3;;800002;Berta;\r\n", ""},
        {{"--max", "0", a, b}, 3, "0 von 1 Änderungen aufgeführt (--max)", ""},
        {{a, fehlt}, 1, "", "fehlt.ads"},
        {{"--lexikon", fehlt, a, b}, 1, "", "fehlt.ads"},
        {{a}, 2, "", "zwei Dateien angeben"},
        {{"-", "-"}, 2, "", "nur einmal"},
        {{"--format", "xml", a, b}, 2, "", "--format braucht"},
        {{"--schluessel", "21", a, b}, 2, "", "--schluessel braucht"},
        {{"--gibtsnicht", a, b}, 2, "", "unbekannte Option --gibtsnicht"},
        {{"-o", a, a, b}, 2, "", "verglichene Datei"},
    };
    for (const TAufruf& t : aufrufe) {
        SCOPED_TRACE(::testing::PrintToString(t.args));
        const TLauf lauf = Vergleiche(t.args);
        EXPECT_EQ(lauf.exit, t.exit) << lauf.err;
        // An empty piece is found in any text, so an entry with "" makes no demand on that stream.
        EXPECT_NE(lauf.out.find(t.out), std::string::npos) << lauf.out;
        EXPECT_NE(lauf.err.find(t.err), std::string::npos) << lauf.err;
    }
    // The JSON is one document of the shape the manual page gives.
    const QJsonObject j = Json(Vergleiche({"--format", "json", a, b}).out).object();
    EXPECT_EQ(j["summe"].toObject()["geaendert"].toInt(), 1);
    const QJsonObject e = j["entitaeten"].toArray()[0].toObject();
    const QJsonObject aenderung = e["aenderungen"].toArray()[0].toObject();
    EXPECT_EQ(aenderung["zeile_alt"].toInt(), 2);
    EXPECT_EQ(aenderung["zeile_neu"].toInt(), 2);
    // No key was named and no dictionary given, so the rows must have been matched by content.
    EXPECT_EQ(e["abgleich"].toString(), "inhalt");
}

// Standard input for one side, through the real program.
TEST(Vergleich, StandardInputForOneSide) {
    TScratch s;
    const std::string alt = Block("000021", kTier, {{"A1", "Liese", "12"}});
    const std::string a = s.Write("a.ads", alt);
    QProcess p;
    // The dash takes the first file's place and its text is fed to the process. Both sides hold
    // the same rows, hence status 0, and the report names standard input where a path would stand.
    const TLauf lauf = Starte(p, TALVO_VERGLEICH, {"-", QString::fromStdString(a)}, alt);
    EXPECT_EQ(lauf.exit, 0) << lauf.err;
    EXPECT_NE(lauf.out.find("Vergleich Standardeingabe → "), std::string::npos) << lauf.out;
}

}  // namespace
