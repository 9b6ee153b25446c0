/*
 * Feeds small ADIS files, built in memory, to the checker and compares the findings with expected
 * rule, line and column. Pruefe runs one check and Kurz strips its findings down to what the
 * tables hold; the table tests repeat a row with its bytes cut into small pieces, since the cuts
 * must not change the result. The L rules run against one dictionary shared through LexRegeln, in
 * line and beside the check. Later tests hold the checker against the reader, the viewer's
 * formatting and, for the "|" rule, a plain field by field model. A check takes its bytes through
 * Weiter, then Ende, before its collection is read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "EInOutError.h"
#include "LexikonSchreibweisen.h"
#include "TArbeit.h"
#include "TFileSource.h"
#include "TTextFile.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonPruefung.h"
#include "Talvo_PruefWerte.h"
#include "Talvo_Pruefung.h"
#include "Talvo_PruefungNebenher.h"
#include "TestFiles.h"

namespace {

// A finding as the table writes it: rule, line, column.
struct TErwartet {
    TRegel regel;
    std::uint64_t zeile, spalte;
    friend bool operator==(const TErwartet&, const TErwartet&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TErwartet. A failed comparison then reads "S14@2:16" instead of raw bytes.
void PrintTo(const TErwartet& e, std::ostream* os) {
    *os << RegelInfo(e.regel).Id << '@' << e.zeile << ':' << e.spalte;
}

// Findings and result travel together because Meldung needs both: the text of a finding is made
// with the character set, which is in the result that Ende returns.
struct TLauf {
    std::vector<TBefund> befunde;
    TPruefErgebnis ergebnis;
};

// The check over bytes cut into pieces of the given size (0: all at once),
// with the rules of a dictionary where one is given, on a thread of their own
// with nebenher.
TLauf Pruefe(const std::string& bytes, std::size_t stueck = 0, bool lf = false,
             const TLexikon* lexikon = nullptr, bool nebenher = false,
             std::size_t maxJeRegel = 1000) {
    // The order of these locals matters: they are destroyed from last to first, so the check goes
    // before the thread, the thread before the rules it was given, and the collection last.
    // optionen.erweiterung is a plain pointer into the two optionals, which therefore have to
    // outlive pruefung.
    TBefundSammlung sammlung(maxJeRegel);
    TPruefOptionen optionen;
    optionen.lfEndetZeile = lf;
    // Optionals, so that a run without a dictionary builds neither rules nor thread. emplace
    // returns a reference to the object inside, whose address holds as long as the optional is not
    // filled again.
    std::optional<TLexikonPruefung> regeln;
    std::optional<TPruefungNebenher> faden;
    if (lexikon) optionen.erweiterung = &regeln.emplace(*lexikon);
    if (lexikon && nebenher) optionen.erweiterung = &faden.emplace(*regeln, maxJeRegel);
    TPruefung pruefung(sammlung, optionen);
    // For empty input n becomes 0, which would never advance i, but the loop is not entered then
    // as 0 < 0 is false. Any other input gives n of at least 1; the last piece may be shorter,
    // since substr stops at the end of the bytes.
    const std::size_t n = stueck ? stueck : bytes.size();
    for (std::size_t i = 0; i < bytes.size(); i += n)
        if (!pruefung.Weiter(std::string_view(bytes).substr(i, n))) break;
    TLauf lauf;
    // Has to come before the findings are read: some rules can be judged no earlier than the end.
    // The empty file of the S24 row never calls Weiter at all, so its finding comes from here. It
    // is also called after Weiter has returned false.
    lauf.ergebnis = pruefung.Ende(bytes.size());
    lauf.befunde = sammlung.Befunde();
    return lauf;
}

// Keeps the order of the findings, so a comparison with a table row also checks the order in which
// they are handed over, not just which ones there are.
std::vector<TErwartet> Kurz(const std::vector<TBefund>& befunde) {
    std::vector<TErwartet> kurz;
    for (const TBefund& b : befunde) kurz.push_back({b.Regel, b.Zeile, b.Spalte});
    return kurz;
}

const std::string K = "\r\n";
const std::string kDef = "DH00001100800105052";  // entity 000011, field 800105 of 5, 2 decimals
// The 8 characters of line type, status and entity, then the 5 that kDef asks for: 13 in all. The
// first surplus character is thus at column 14, where the S15 rows expect it.
const std::string kWert = "VN000011ABCDE";
const std::string kSauber = kDef + K + kWert + K + "ZN" + K;

struct TFall {
    const char* name;
    // A hex escape swallows all hex digits that follow it, so rows end the literal after one when
    // a letter from A to F comes next: "\x81" "DE" is three bytes, "\x81DE" would be one escape
    // out of range. A NUL needs a std::string with an explicit length, as in the S22 row.
    std::string bytes;
    // Not looked at where erwartet is empty; the rows without findings carry Hinweis just to fill
    // the place.
    TStufe stufe;  // of the first finding expected
    std::vector<TErwartet> erwartet;
    // Compared with find, so a fragment is enough, and a row that leaves it out accepts any
    // message. The dictionary rows are different: LexikonFall looks for it in the last finding.
    std::string meldung = {};  // part of the first finding's message
    // Goes to lfEndetZeile: with true a bare LF ends a line. With false it stays inside the line,
    // which is what the S21 row relies on.
    bool lf = false;
};

// Prints the name alone; the bytes hold control characters and would make the test list
// unreadable.
void PrintTo(const TFall& f, std::ostream* os) { *os << f.name; }

using R = TRegel;

// One row per rule, each a small file that breaks it (and nothing else, where
// that can be), plus files that break none.
const TFall kFaelle[] = {
    {"clean", kSauber, TStufe::Hinweis, {}},
    {"clean_with_bom_and_blank_line",
     "\xEF\xBB\xBF" + kDef + K + "  \t" + K + kWert + K + "ZN" + K,
     TStufe::Hinweis,
     {}},
    {"utf8_bytes_defined",
     kDef + K +
         "VN000011AB\xC3\x81"
         "E" +
         K + "ZN" + K,
     TStufe::Hinweis,
     {}},
    {"S01_unknown_line_type",
     kDef + K + kWert + K + "XN" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S01, 3, 1}},
     "Die Zeile ist von unbekannter Art und wird nicht gelesen; beim Absender nachfragen, was "
     "sie enthalten soll (Zeilenart 'X' gibt es in ADIS nicht, erwartet D, V, Z, C, E, S, R, F, "
     "I, O oder T)"},
    {"S02_unknown_status",
     kDef + K + "VX000011ABCDE" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S02, 2, 2}},
     "Statuszeichen 'X'"},
    {"S02_missing_status", kDef + K + kWert + K + "Z" + K, TStufe::Fehler, {{R::S02, 3, 2}}},
    {"S03_end_with_status_H",
     kDef + K + kWert + K + "ZH" + K,
     TStufe::Fehler,
     {{R::S03, 3, 2}},
     "Zeile 'Z' mit Status 'H'"},
    {"S04_entity_not_digits",
     "DH00001A00800105052" + K + "VN00001AABCDE" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S04, 1, 3}, {R::S04, 2, 3}},
     "Entitätsnummer '00001A' hat nicht 6 Ziffern"},
    {"S04_control_character_shown_as_its_picture",
     kDef + K + "VN00002\n1ABCD" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S04, 2, 3}, {R::S21, 2, 8}},
     "Entitätsnummer '00002\xE2\x90\x8A' hat nicht 6 Ziffern"},
    {"S05_definition_length",
     kDef + "0080" + K + kWert + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S05, 1, 20}},
     "23 Zeichen"},
    {"S06_group_not_digits",
     "DH00001100800105X52" + K + "VN000011" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S06, 1, 17}}},
    {"S07_length_zero",
     "DH00001100800105000" + K + "VN000011" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S07, 1, 17}},
     "Feld '800105' hat die Länge 0"},
    {"S08_decimals_not_below_length",
     "DH00001100800105055" + K + kWert + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S08, 1, 19}}},
    {"S09_item_twice",
     kDef + "00800105052" + K + "VN000011ABCDEFGHIJ" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S09, 1, 20}},
     "schon als Feld 1"},
    {"S10_value_before_definition",
     kWert + K + kSauber,
     TStufe::Fehler,
     {{R::S10, 1, 0}},
     "der Betrachter zeigt sie nicht"},
    {"S11_value_after_end", kSauber + kWert + K, TStufe::Fehler, {{R::S11, 4, 0}}, "Zeile 3"},
    {"S12_value_in_dn_block_without_dh",
     kSauber + "DN00001100800105052" + K + kWert + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S18, 4, 0}, {R::S12, 5, 0}, {R::S18, 6, 0}},
     "öffnet keinen Block"},
    {"S13_value_of_other_entity",
     kDef + K + "VN000021ABCDE" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S13, 2, 3}},
     "Werte der Entität '000021' stehen unter der Beschreibung einer anderen: der Betrachter "
     "zeigt sie dort, womöglich falsch zugeordnet; beim Absender nachfragen (Wertzeile unter der "
     "Definition von '000011' in Zeile 1)"},
    // Its writer left out the blanks at the end: read as meant, a warning.
    {"S14_value_line_short",
     kDef + "00800106030" + K + "VN000011ABCDEXY" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S14, 2, 16}},
     "Am Zeilenende fehlt ein Zeichen: die Zeile wird gelesen, als stünden dort Leerzeichen; "
     "meist hat der Absender Leerzeichen am Ende weggelassen, nichts zu tun (Wertzeile mit 15 "
     "statt 16 Zeichen)"},
    {"S15_value_line_long",
     kDef + K + "VN000011ABCDEXYZ" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S15, 2, 14}},
     "16 statt 13 Zeichen"},
    // Blanks past the definition are nothing on either kind of line.
    {"S15_trailing_blanks_on_both_kinds_of_line",
     kDef + "    " + K + "VN000011ABCDE      " + K + "VN000011ABCDE \t " + K + "ZN" + K,
     TStufe::Hinweis,
     {}},
    {"S15_more_than_blanks_past_the_definition",
     kDef + K + "VN000011ABCDE   X" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S15, 2, 14}},
     "den Rest ab Zeichen 14 zeigt der Betrachter nicht"},
    {"S16_entity_defined_again",
     kSauber + "DH00001100800106030" + K + "VN000011ABC" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S16, 4, 0}},
     "schon in Zeile 1"},
    // "EN" ends one logical file of several: the next defines its entities anew.
    {"S16_not_across_en",
     kSauber + "EN" + K + "DH00001100800106030" + K + "VN000011ABC" + K + "ZN" + K,
     TStufe::Hinweis,
     {}},
    {"S17_no_end", kDef + K + kWert + K, TStufe::Warnung, {{R::S17, 2, 0}}},
    {"S18_line_after_end", kSauber + "ZN" + K, TStufe::Warnung, {{R::S18, 4, 0}}},
    {"S19_bytes_after_ctrl_z",
     kSauber + "\x1A" + "Rest",
     TStufe::Warnung,
     {{R::S19, 4, 1}},
     "4 Bytes nach Strg-Z"},
    {"S19_ctrl_z_inside_a_line",
     kDef + K + kWert + K + "ZN\x1A" + K,
     TStufe::Warnung,
     {{R::S19, 3, 3}}},
    {"S20_cr_only", kDef + "\r" + kWert + "\rZN\r", TStufe::Warnung, {{R::S20, 1, 0}}, "nur CR"},
    {"S20_lf_only_read_with_lf",
     kDef + "\n" + kWert + "\nZN\n",
     TStufe::Warnung,
     {{R::S20, 1, 0}},
     "nur LF (3 Zeilen)",
     true},
    {"S20_mixed",
     kDef + K + kWert + "\rZN" + K,
     TStufe::Warnung,
     {{R::S20, 2, 0}},
     "diese Zeile endet mit CR, die erste mit CR LF"},
    {"S21_lf_inside_a_line",
     kDef + K + "VN000011AB\nDE" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::S21, 2, 11}}},
    {"S22_nul",
     kDef + K + std::string("VN000011AB\0DE", 13) + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S22, 2, 11}}},
    {"S23_undefined_byte",
     kDef + K +
         "VN000011AB\x81"
         "DE" +
         K + "ZN" + K,
     TStufe::Warnung,
     {{R::S23, 2, 11}},
     "Byte 0x81"},
    {"S23_known_only_at_the_end",
     kDef + K +
         "VN000011\xC3\x81"
         "BCD" +
         K +
         "VN000011\xFC"
         "BCDE" +
         K + "ZN" + K,
     TStufe::Warnung,
     {{R::S23, 2, 10}}},
    {"S24_no_entity", "", TStufe::Warnung, {{R::S24, 0, 0}}},
    {"S25_status_deletion",
     kDef + K + "VD000011ABCDE" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S25, 2, 2}}},
    {"S26_status_faulty",
     kDef + K + "VF000011ABCDE" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S26, 2, 2}}},
    {"S27_comment",
     kDef + K + "CN Kommentar" + K + kWert + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S27, 2, 0}},
     "1 Kommentarzeile (Zeile 2): der Betrachter zeigt sie nicht; nichts zu tun"},
    // A parlour program's notes: one finding for the file, with the count.
    {"S27_comments_once_per_file",
     "CN Melkstand 2x12 Tandem" + K + "CN Export vom 03.05.2021" + K + kDef + K + kWert + K +
         "CN Ende Gruppe 1" + K + kWert + K + "CN" + K + "CN" + K + "CN Ende" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S27, 1, 0}},
     "6 Kommentarzeilen (Zeilen 1, 2, 5, 7, 8 …)"},
    {"S28_line_type_passed_over",
     kSauber + "TN" + K,
     TStufe::Hinweis,
     {{R::S28, 4, 0}},
     "Eine Zeile der Art \"Abschluss\" wird übergangen; nichts zu tun (Zeile 'T' wird nicht "
     "gelesen)"},
    {"S29_definition_with_status_s",
     kDef + K + kWert + K + "DS00002100800105052" + K + "VN000021ABCDE" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S29, 3, 2}, {R::S13, 4, 3}}},
    {"S30_null_value",
     kDef + K + "VN000011|||||" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S30, 2, 9}}},
    {"S31_bar_inside_a_value",
     kDef + K + "VN000011AB|DE" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S31, 2, 9}},
     "'AB|DE'"},
    // Padded by characters (as Python's str.ljust), so its bytes are one too
    // many: no S15, and the "|" of the field without value stays in its field.
    {"S32_padded_by_characters",
     "DH0000110080010505200800106030" + K + "VN000011Ölg  |||" + K + kWert + "123" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S32, 0, 0}, {R::S30, 2, 14}},
     "1 Wertzeile passt nur in Zeichen"},
    // A line is judged by the bytes up to its end: one padded by characters
    // stays so when bytes that are no UTF-8 come after it, in any piece.
    {"S32_then_no_utf8_later",
     "DH0000110080010505200800106030" + K + "VN000011Ölg  |||" + K + "ZN" + K + "\xFF\xFF" + K,
     TStufe::Hinweis,
     {{R::S30, 2, 14}, {R::S01, 4, 1}}},
    // FoxPro's STR(5, 2) writes " 5": read as 5, a warning and no S06.
    {"S33_length_with_a_blank_for_its_zero",
     "DH00001100800105 52" + K + kWert + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S33, 1, 17}},
     "Die Länge ' 5' von Item '800105' hat ein Leerzeichen statt einer führenden Null: gelesen "
     "als 5, nichts zu tun"},
    // Shown by digits 3 to 8, "09000001" would look like its neighbour "00000001".
    {"S34_item_not_starting_00",
     "DH0000110000000105209000001052" + K + "VN000011ABCDEFGHIJ" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::S34, 1, 20}},
     "Item '09000001' wird als '000001' angezeigt, wie ein Item, das mit \"00\" beginnt"},
};

class PruefungFall : public ::testing::TestWithParam<TFall> {};

// Runs the row once in one piece and then cut up, each time against the same expected list, so a
// failure tells whether the rule or the handling of the cuts is wrong. Level and message are
// looked at in the uncut run only.
TEST_P(PruefungFall, FindsItsRuleWhereverThePiecesAreCut) {
    const TFall& f = GetParam();
    const TLauf ganz = Pruefe(f.bytes, 0, f.lf);
    EXPECT_EQ(Kurz(ganz.befunde), f.erwartet);
    if (!f.erwartet.empty()) {
        // ASSERT rather than EXPECT, since the comparison above goes on after a failure and
        // front() of an empty vector is undefined.
        ASSERT_FALSE(ganz.befunde.empty());
        const TBefund& erster = ganz.befunde.front();
        EXPECT_EQ(RegelInfo(erster.Regel).Stufe, f.stufe);
        EXPECT_NE(Meldung(erster, ganz.ergebnis.zeichensatz).find(f.meldung), std::string::npos)
            << Meldung(erster, ganz.ergebnis.zeichensatz);
    }
    // Pieces of one and of three bytes cut every line, line end and byte
    // order mark somewhere.
    for (const std::size_t stueck : {1, 3}) {
        SCOPED_TRACE(stueck);
        // With one byte a piece the check has to carry its state over every boundary: between CR
        // and LF, within the three bytes of the byte order mark and within a UTF-8 character.
        EXPECT_EQ(Kurz(Pruefe(f.bytes, stueck, f.lf).befunde), f.erwartet);
    }
}

// The generator turns the row's name into the test's name. GoogleTest takes letters, digits and
// underscores there and wants the names within one suite to differ, so a new row needs a name of
// its own without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Regeln, PruefungFall, ::testing::ValuesIn(kFaelle),
                         [](const auto& fall) { return std::string(fall.param.name); });

// Where a writer's fault shifts every line, the finding at its definition (or
// its line) names the likely cause once; the lines after it say briefly that
// they follow from it.
TEST(Pruefung, NamesTheLikelyCauseOnce) {
    // Expected columns follow from the lengths. In the rows with a broken group the value line has
    // 16 characters, so S14 points at column 17, the first one missing. "AA" in base 36 is 10 * 36
    // + 10 = 370, hence the 370 letters. A line glued to a full value line of 13 characters begins
    // at column 14, and as a glued "ZN" is not seen as an end, S17 is expected with it.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<TErwartet> erwartet;
        TRegel ursache;
        std::string meldung;  // part of the message of the cause's finding
    } faelle[] = {
        // A PHP export's own form: item and length in 8 characters.
        {"groups_of_8_characters",
         "DH000011"
         "80010505"
         "80010603" +
             K + "VN000011ABCDEXYZ" + K + "VN000011FGHIJUVW" + K + "ZN" + K,
         {{R::S05, 1, 9}, {R::S14, 2, 17}, {R::S14, 3, 17}},
         R::S05,
         "Die Felder sind vermutlich in Gruppen zu 8 statt 11 Zeichen beschrieben"},
        // sprintf("%d") for the length: "5" where "05" belongs, in group 1.
        {"digit_missing_in_group_1",
         "DH000011"
         "0080010552"
         "00800106030" +
             K + "VN000011ABCDEXYZ" + K + "VN000011FGHIJUVW" + K + "ZN" + K,
         {{R::S05, 1, 9}, {R::S14, 2, 17}, {R::S14, 3, 17}},
         R::S05,
         "In der 1. Feldgruppe (Item '800105') fehlt vermutlich eine Ziffer"},
        // A FoxPro program writing a length above 99 in base 36.
        {"length_in_base_36",
         "DH000011"
         "00800105AA0" +
             K + "VN000011" + std::string(370, 'x') + K + "VN000011" + std::string(370, 'y') + K +
             "ZN" + K,
         {{R::S06, 1, 17}, {R::S15, 2, 9}, {R::S15, 3, 9}},
         R::S06,
         "Die Länge 'AA' von Item '800105' ist vermutlich zur Basis 36 geschrieben (370)"},
        // The block's end "ZN" lost its line end before it.
        {"glued_end_line",
         kDef + K + kWert + K + kWert + "ZN" + K,
         {{R::S17, 3, 0}, {R::S15, 3, 14}},
         R::S15,
         "Am Ende der Zeile beginnt vermutlich eine weitere Zeile 'ZN', deren Zeilenende fehlt: "
         "der Betrachter liest sie nicht und erkennt das Blockende nicht"},
        // A request line glued after a full value line.
        {"glued_request_line",
         kDef + K + kWert + "RN000011800105" + K + "ZN" + K,
         {{R::S15, 2, 14}},
         R::S15,
         "weitere Zeile 'RN000011'"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TLauf lauf = Pruefe(f.bytes);
        EXPECT_EQ(Kurz(lauf.befunde), f.erwartet);
        // Counts the messages that carry the cause. A second one would mean that the explanation
        // is repeated on the lines that merely follow from it, none that it got lost; both fail at
        // the comparison with 1 below.
        std::size_t ursachen = 0;
        for (const TBefund& b : lauf.befunde) {
            const std::string meldung = Meldung(b, lauf.ergebnis.zeichensatz);
            if (meldung.find(f.meldung) != std::string::npos) {
                EXPECT_EQ(b.Regel, f.ursache);
                ++ursachen;
            } else if (b.Regel == R::S14 || b.Regel == R::S15) {
                // rfind with start position 0 can match at the beginning only, so this asks
                // whether the message starts with the short text. Findings of rules other than S14
                // and S15, such as S17 in the row with the glued end line, pass without a check of
                // their text.
                EXPECT_EQ(
                    meldung.rfind("Zeile passt nicht zur fehlerhaften Definition, siehe dort", 0),
                    0u)
                    << meldung;
            }
        }
        EXPECT_EQ(ursachen, 1u);
        for (const std::size_t stueck : {1, 3}) {
            SCOPED_TRACE(stueck);
            EXPECT_EQ(Kurz(Pruefe(f.bytes, stueck).befunde), f.erwartet);
        }
    }
}

// The dictionary of the L rules: the spellings of real dictionaries, a header
// with its version 2.0, an entity without members (900003) and one whose
// only members are a key item and an optional one (900004), and an item with
// limits in decimals.
std::string LexRegelnDatei() {
    // The tests lean on particular rows. Item 900060 has one decimal and the limits 0 and 99,5, so
    // "0996" is 99,6 and too high. Item 900061 takes its codes from set 19, which holds 6 and 12:
    // "06" is a code, "07" is none. Changing a row here moves the expectations of the L rows and
    // of the tests further down.
    return Block("990001", {{"900009", 8}}, {{"2.0"}}) + LexikonSchreibweisen() +
           Block("190008", {{"190003", 8}, {"190004", 20}, {"190056", 3}},
                 {{"900003", "Werte", "deu"}, {"900004", "Schluessel", "deu"}}) +
           Block("190004", {{"190003", 8}, {"190006", 8}, {"190019", 3}, {"190020", 4}},
                 {{"900004", "900026", "1", "KEY"}, {"900004", "900101", "2", "OPT"}}) +
           Block("190003",
                 {{"190006", 8},
                  {"190010", 2},
                  {"190011", 2},
                  {"190012", 1},
                  {"190013", 14},
                  {"190015", 8},
                  {"190016", 8},
                  {"190017", 1},
                  {"190018", 6}},
                 {{"900060", "N", "04", "1", "", "0", "99,5", "N", ""},
                  {"900061", "N", "02", "0", "", "", "", "J", "19"}}) +
           Block("190011", {{"190018", 6}, {"190021", 2}, {"190056", 3}, {"190057", 20}},
                 {{"19", "6", "deu", "Sechs"}, {"19", "12", "deu", "Zwölf"}}) +
           // A member the dictionary never describes, as real ones have item 0.
           Block("190004", {{"190003", 8}, {"190006", 8}, {"190019", 3}, {"190020", 4}},
                 {{"900005", "900026", "1", "OPT"}, {"900005", "000000", "2", "OPT"}});
}

// Local statics, so the dictionary is written and loaded once, on first use, and then shared by
// the tests as const. scratch has to stand before lexikon: the path comes from its Write, and
// being built first it is destroyed last.
const TLexikon& LexRegeln() {
    static const TScratch scratch;
    static const TLexikon lexikon(scratch.Write("aded.ads", LexRegelnDatei()), PosixFileLayer());
    return lexikon;
}

// The header of a data file that names dictionary version 2.0: lines 1 to 3.
const std::string kKopf = "DH99000100900009080" + K + "VN9900012.0     " + K + "ZN" + K;

// A block of entity 900003 (known, no members) with one field and one value.
std::string Werte(const std::string& gruppe, const std::string& wert) {
    return kKopf + "DH900003" + gruppe + K + "VN900003" + wert + K + "ZN" + K;
}

// A definition of entity 900001 that leaves no key item missing, as L06 would otherwise stand
// beside the L14 its row expects. Item 900108, whose membership L14 reports, is not among the
// groups.
const std::string kAlleMitglieder =
    "DH900001"
    "00900026050"
    "00900048032"
    "00900050052"
    "00900051040"
    "00900052040"
    "00900107020";

// One row per L rule, as the S rules have theirs: the data file's lines 1 to
// 3 are its header unless the row is about the header.
const TFall kLexFaelle[] = {
    {"lexikon_clean", Werte("00900026050", "12345"), TStufe::Hinweis, {}},
    {"lexikon_clean_no_value_and_blanks_around_a_number",
     kKopf +
         "DH90000300900026050"
         "00900201080" +
         K + "VN900003???????????  " + K + "VN900003  12 20240229" + K + "ZN" + K,
     TStufe::Hinweis,
     {}},
    {"L01_unknown_entity",
     kKopf + "DH90009900900026050" + K + "VN90009912345" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::L01, 4, 3}},
     "Entität 900099 steht nicht im Datenlexikon"},
    {"L02_unknown_item",
     Werte("00999999050", "12345"),
     TStufe::Fehler,
     {{R::L02, 4, 9}},
     "Item 999999 steht nicht im Datenlexikon"},
    {"L03_not_a_member",
     kKopf + "DH9000040090002605000900048032" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::L03, 4, 20}},
     "Item 900048 gehört laut Datenlexikon nicht zur Entität 900004"},
    {"L04_other_length",
     Werte("00900026060", "123456"),
     TStufe::Warnung,
     {{R::L04, 4, 17}},
     "Feld 900026 mit Länge 6: das Datenlexikon erwartet 5"},
    {"L05_other_decimals",
     Werte("00900048031", "123"),
     TStufe::Warnung,
     {{R::L05, 4, 19}},
     "Feld 900048 mit 1 Nachkommastellen: das Datenlexikon erwartet 2"},
    {"L06_key_item_missing",
     kKopf + "DH90000400900101020" + K + "ZN" + K,
     TStufe::Fehler,
     {{R::L06, 4, 0}},
     "Ein Schlüsselfeld fehlt ganz; die Datei beim Absender vervollständigen lassen "
     "(Schlüsselitem 900026 (KEY) fehlt in der Definition der Entität 900004)"},
    {"L07_key_item_blank",
     kKopf + "DH90000400900026050" + K + "VN900004     " + K + "ZN" + K,
     TStufe::Fehler,
     {{R::L07, 5, 9}},
     "Schlüsselitem 900026 (KEY) ohne Wert"},
    {"L07_key_item_unknown_to_the_sender",
     kKopf + "DH90000400900026050" + K + "VN900004|||||" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S30, 5, 9}, {R::L07, 5, 9}},
     "ohne Wert: nur '|', dem Absender unbekannt"},
    {"L08_no_number",
     Werte("00900026050", "12a45"),
     TStufe::Fehler,
     {{R::L08, 5, 9}},
     "Wert '12a45' von Item 900026 ist keine Zahl"},
    {"L09_above_maximum_with_decimals",
     Werte("00900060041", "0996"),
     TStufe::Fehler,
     {{R::L09, 5, 9}},
     "Wert '0996' (99,6) von Item 900060 über dem Maximum 99,5 laut Datenlexikon"},
    {"L09_below_minimum",
     Werte("00900051040", "0009"),
     TStufe::Fehler,
     {{R::L09, 5, 9}},
     "Ein Wert ist kleiner als erlaubt; beim Absender nachfragen (Wert '0009' (9) von Item "
     "900051 unter dem Minimum +10 laut Datenlexikon)"},
    {"L10_no_date",
     Werte("00900201080", "20230229"),
     TStufe::Fehler,
     {{R::L10, 5, 9}},
     "Wert '20230229' von Item 900201 ist kein gültiges Datum im Format CCYYMMDD"},
    {"L10_no_time",
     Werte("00900207060", "246000"),
     TStufe::Fehler,
     {{R::L10, 5, 9}},
     "Eine Uhrzeit ist ungültig; beim Absender berichtigen lassen (Wert '246000' von Item "
     "900207 ist keine gültige Uhrzeit im Format hhmmss)"},
    {"L11_code_not_in_set",
     Werte("00900101020", "XY"),
     TStufe::Fehler,
     {{R::L11, 5, 9}},
     "Code 'XY' nicht im Codeverzeichnis 17 von Item 900101"},
    {"L12_no_header",
     "DH90000300900026050" + K + "VN90000312345" + K + "ZN" + K,
     TStufe::Warnung,
     {{R::L12, 0, 0}},
     "Die Kopfentität 990001 fehlt"},
    {"L13_other_version",
     "DH99000100900009080" + K + "VN9900011.9     " + K + "ZN" + K,
     TStufe::Warnung,
     {{R::L13, 2, 9}},
     "Die Datei nennt das Datenlexikon in Version '1.9', geladen ist Version '2.0'"},
    {"L13_header_without_version",
     "DH99000100900010080" + K + "VN9900012.0     " + K + "ZN" + K,
     TStufe::Warnung,
     {{R::L13, 1, 0}},
     "nennt keine Version des Datenlexikons (Item 900009)"},
    {"L13_header_version_unknown_to_the_sender",
     "DH99000100900009080" + K + "VN990001||||||||" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::S30, 2, 9}, {R::L13, 2, 9}}},
    // Codes of a numeric item are numbers: "06" is the code "6", "1" the code "01".
    {"L11_numeric_codes_compare_as_numbers",
     kKopf + "DH9000030090006102000900121020" + K + "VN90000306 1" + K + "VN900003 601" + K +
         "VN90000312+1" + K + "ZN" + K,
     TStufe::Hinweis,
     {}},
    {"L11_numeric_code_not_in_set",
     Werte("00900061020", "07"),
     TStufe::Fehler,
     {{R::L11, 5, 9}},
     "Code '07' nicht im Codeverzeichnis 19 von Item 900061"},
    // Said once for the dictionary, not on every definition of the file.
    {"L15_member_the_dictionary_does_not_describe",
     kKopf + "DH9000050090002605000000000020" + K + "VN90000512345AB" + K + "ZN" + K +
         "DH9000050090002605000000000020" + K + "VN90000512345CD" + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::L15, 4, 20}},
     "Das Datenlexikon nennt Item 000000 als Mitglied der Entität 900005, beschreibt es aber "
     "nicht: seine Werte bleiben ungeprüft"},
    {"L14_membership_the_dictionary_does_not_explain",
     kKopf + kAlleMitglieder + K + "ZN" + K,
     TStufe::Hinweis,
     {{R::L14, 4, 0}},
     "Mitgliedschaft 'ZUS' von Item 900108 in Entität 900001 ist unbekannt und gilt als optional"},
};

class LexikonFall : public ::testing::TestWithParam<TFall> {};

TEST_P(LexikonFall, FindsItsRuleWhereverThePiecesAreCut) {
    const TFall& f = GetParam();
    // The rows share this one dictionary, and the runs below differ in how the bytes arrive and in
    // which thread judges them. Each call of Pruefe makes rules of its own, so nothing learnt from
    // one file, such as its header version, reaches the next run.
    const TLexikon& lexikon = LexRegeln();
    const TLauf ganz = Pruefe(f.bytes, 0, f.lf, &lexikon);
    EXPECT_EQ(Kurz(ganz.befunde), f.erwartet);
    if (!f.erwartet.empty()) {
        ASSERT_FALSE(ganz.befunde.empty());
        const TBefund& erster = ganz.befunde.front();
        // The level belongs to the first finding, the message below to the last. That matters for
        // the rows where "|" fills a field: S30 comes first, with level Hinweis, and the text
        // sought is that of the L rule after it.
        EXPECT_EQ(RegelInfo(erster.Regel).Stufe, f.stufe);
        const TBefund& letzter = ganz.befunde.back();
        EXPECT_NE(Meldung(letzter, ganz.ergebnis.zeichensatz).find(f.meldung), std::string::npos)
            << Meldung(letzter, ganz.ergebnis.zeichensatz);
    }
    for (const std::size_t stueck : {1, 3}) {
        SCOPED_TRACE(stueck);
        EXPECT_EQ(Kurz(Pruefe(f.bytes, stueck, f.lf, &lexikon).befunde), f.erwartet);
    }
    // On a thread of their own the rules find the same, with the same messages.
    const TLauf nebenher = Pruefe(f.bytes, 5, f.lf, &lexikon, true);
    // The pieces are 5 bytes long here, so the thread gets values from lines that were themselves
    // put together from several pieces.
    EXPECT_EQ(Kurz(nebenher.befunde), f.erwartet);
    if (!f.erwartet.empty()) {
        EXPECT_EQ(Meldung(nebenher.befunde.back(), nebenher.ergebnis.zeichensatz),
                  Meldung(ganz.befunde.back(), ganz.ergebnis.zeichensatz));
    }
}

INSTANTIATE_TEST_SUITE_P(Regeln, LexikonFall, ::testing::ValuesIn(kLexFaelle),
                         [](const auto& fall) { return std::string(fall.param.name); });

// The check refuses exactly the values that "Werte aufbereiten" marks.
TEST(LexikonPruefung, RefusesWhatTheViewerMarks) {
    const TLexikon& lexikon = LexRegeln();
    // Each value is written at the full length of its field, padded with blanks where needed.
    // Shorter ones would give the check a cut value and a line too short, while the viewer's
    // function would still see the string as it stands here.
    const struct {
        const char* gruppe;
        std::vector<std::string> werte;
    } felder[] = {
        {"00900026050", {"12345", "-1234", "+0001", "1 2 3", "AB   ", "     ", "???? ", " 12  "}},
        {"00900051040", {"0010", "2000", "2001", "0009", "-001", "????"}},
        {"00900060041", {"0995", "0996", "-001", "0000"}},
        {"00900201080", {"20240229", "20230229", "20241301", "2024011A", "        "}},
        {"00900207060", {"235959", "240000", "125960", "||||||"}},
        {"00900101020", {"01", "02", "03", "04", "XY", "  ", "1 "}},
        {"00900061020", {"06", "6 ", " 6", "+6", "07", "60", "12", "-6"}},
        {"00900121020", {"1 ", " 1", "01", "+1", "04", "10"}},
    };
    for (const auto& f : felder) {
        SCOPED_TRACE(f.gruppe);
        TAnzeigeObj feld;
        // Takes the group apart by its fixed places: "00900060041" gives item 900060 from place 2,
        // length 4 from the two digits at 8, and 1 decimal from the digit at 10. The same text
        // goes into the definition below, so both sides work from one description.
        feld.Nummer = std::string(f.gruppe).substr(2, 6);
        feld.Laenge = std::stoi(std::string(f.gruppe).substr(8, 2));
        feld.Nachkomma = f.gruppe[10] - '0';
        std::string bytes = kKopf + "DH900003" + f.gruppe + K;
        std::uint64_t abgelehnt = 0;
        std::string text;
        for (const std::string& wert : f.werte) {
            bytes += "VN900003" + wert + K;
            // Adds 1 for a refused value and 0 for a valid one. text receives the formatted value
            // and is not looked at here; the verdict in the returned object is what counts.
            abgelehnt += !Aufbereiten(wert, feld, lexikon.Item(feld.Nummer),
                                      TAufbereitungsForm::Anzeige, text)
                              .Gueltig();
        }
        const TLauf lauf = Pruefe(bytes + "ZN" + K, 0, false, &lexikon);
        std::uint64_t gefunden = 0;
        // Relies on L08 to L11 standing side by side in the enumeration: a rule placed between
        // them would be counted too. The lists have at most 8 values, far below the 1000 findings
        // kept for each rule, so counting the kept ones loses none.
        for (const TBefund& b : lauf.befunde)
            gefunden += b.Regel >= TRegel::L08 && b.Regel <= TRegel::L11;
        // Compares the number of refusals in a list, not which values they are; the list named by
        // the trace has to be gone through by hand when it fails.
        EXPECT_EQ(gefunden, abgelehnt);
        // Without this a list of nothing but valid values would pass while comparing 0 with 0. A
        // new list therefore needs at least one value that is refused.
        EXPECT_GT(abgelehnt, 0u);
    }
}

// "Werte aufbereiten" reads a numeric item's code as the check does: "06"
// is the set's "6" and shows its meaning, "07" is in no set.
TEST(LexikonPruefung, NumericCodesShowAsTheCheckJudgesThem) {
    const TLexikon& lexikon = LexRegeln();
    TAnzeigeObj feld;
    feld.Nummer = "900061";
    feld.Laenge = 2;
    std::string text;
    const TAufbereitet sechs =
        Aufbereiten("06", feld, lexikon.Item(feld.Nummer), TAufbereitungsForm::Anzeige, text);
    EXPECT_EQ(sechs.Art, TWertArt::Code);
    // The byte 0x96 is the en dash of Windows-1252, so the expected text is in that character set
    // and not in UTF-8. The value keeps its spelling "06" although the code in the dictionary is
    // "6".
    EXPECT_EQ(text, "06 \x96 Sechs");
    const TAufbereitet sieben =
        Aufbereiten("07", feld, lexikon.Item(feld.Nummer), TAufbereitungsForm::Anzeige, text);
    EXPECT_EQ(sieben.Grund, TWertFehler::CodeUnbekannt);
}

// A value of every line allocates nothing in the dictionary's rules: a file
// of many bad values costs counts, and the kept findings stay at the cap.
TEST(LexikonPruefung, CountsEveryValueBeyondTheCap) {
    std::string bytes = kKopf +
                        "DH90000300900026050"
                        "00900201080" +
                        K;
    // Each line breaks two rules: ABCDE is no number for item 900026 (L08), and 20231301 has a
    // month 13 for item 900201 (L10). That makes 3000 findings for either rule.
    for (int i = 0; i < 3000; ++i) bytes += "VN900003ABCDE20231301" + K;
    TBefundSammlung sammlung(10);
    TLexikonPruefung regeln(LexRegeln());
    TPruefOptionen optionen;
    optionen.erweiterung = &regeln;
    TPruefung pruefung(sammlung, optionen);
    // The joined string is a temporary and is gone when this statement ends, so Ende runs without
    // the bytes: whatever the check still needs then, it must have copied.
    pruefung.Weiter(bytes + "ZN" + K);
    // The 4 are the bytes of "ZN" and CR LF, which were added to the temporary above but not to
    // bytes.
    pruefung.Ende(bytes.size() + 4);
    EXPECT_EQ(sammlung.Anzahl(TRegel::L08), 3000u);
    EXPECT_EQ(sammlung.Anzahl(TRegel::L10), 3000u);
    // The cap limits what is kept, not what is counted: 10 findings stay of the 3000 counted
    // above.
    EXPECT_EQ(sammlung.Befunde(TRegel::L10).size(), 10u);
    EXPECT_TRUE(regeln.HatKopf());
    // The header's value is "2.0" padded with blanks to 8 characters; the version comes back
    // without them.
    EXPECT_EQ(regeln.DateiVersion(), "2.0");
}

// Beside the check, over many packets judged by one or several workers and
// by the check's own thread, the rules keep and count what they keep and
// count in line with it, also where a definition changes amid a packet; a
// check stopped halfway ends cleanly.
TEST(PruefungNebenher, SameFindingsAndCountsAsInLine) {
    std::string bytes = kKopf +
                        "DH90000400900026050"
                        "00900201080"
                        "00900101020" +
                        K;
    for (int i = 0; i < 60000; ++i) {
        // Three kinds of line in turn: the first begins with valid values; the second has a letter
        // in the number (L08) and a 29 February in a year without one (L10); the third leaves the
        // key item blank (L07). In 60000 lines each kind comes 20000 times, which gives the
        // numbers expected below.
        const char* werte[] = {
            "12345"
            "20240229"
            "01",
            "1234X"
            "20230229"
            "XY",
            "     "
            "????????"
            "02"};
        bytes += "VN900004" + std::string(werte[i % 3]) + K;
        // Another entity for a while, with a rule of its own, and back.
        if (i != 30000) continue;
        // The new definition comes straight after a value line, without a "ZN", so values of both
        // entities lie close together in the stream. If values were judged by the definition in
        // force when the worker gets to them, and not by their own, the counts would differ from
        // the run in line.
        bytes += "DH90000300900201080" + K;
        for (int j = 0; j < 100; ++j) bytes += "VN90000320231301" + K;
        bytes += "DH90000400900026050009002010800900101020" + K;
    }
    bytes += "ZN" + K;
    // Cap for each rule and number of workers. Cap 0 keeps no finding and so tests the counts
    // alone; 7 is reached soon, so it shows whether the first findings are the ones kept; three
    // workers can finish packets out of order.
    const std::tuple<std::size_t, unsigned> laeufe[] = {{0, 1}, {7, 1}, {1000, 1}, {7, 3}};
    for (const auto& [max, faeden] : laeufe) {
        SCOPED_TRACE(testing::Message() << max << " " << faeden);
        TBefundSammlung direkt(max), nebenher(max);
        // Two separate sets of rules, because they remember what they saw of a file: with a shared
        // one the version read in the first run would satisfy the comparison at the end of the
        // second.
        TLexikonPruefung regeln(LexRegeln()), regelnNebenher(LexRegeln());
        // Declared after the rules it is given, so that it is destroyed before them. The checks
        // stand in inner scopes and are gone before it as well.
        TPruefungNebenher faden(regelnNebenher, max, faeden);
        TPruefOptionen optionen;
        optionen.erweiterung = &regeln;
        {
            // The reference run: all bytes in one call, with the rules called directly by the
            // check.
            TPruefung pruefung(direkt, optionen);
            pruefung.Weiter(bytes);
            pruefung.Ende(bytes.size());
        }
        optionen.erweiterung = &faden;
        {
            TPruefung pruefung(nebenher, optionen);
            for (std::size_t i = 0; i < bytes.size(); i += 65536)
                pruefung.Weiter(std::string_view(bytes).substr(i, 65536));
            pruefung.Ende(bytes.size());
        }
        for (std::size_t r = 0; r < kRegelAnzahl; ++r) {
            const auto regel = static_cast<TRegel>(r);
            EXPECT_EQ(nebenher.Anzahl(regel), direkt.Anzahl(regel)) << RegelInfo(regel).Id;
        }
        // Fixed numbers beside the comparison, so that two runs with the same mistake do not pass.
        // The 100 further dates are those of the block in the middle.
        EXPECT_EQ(direkt.Anzahl(TRegel::L08), 20000u);
        EXPECT_EQ(direkt.Anzahl(TRegel::L07), 20000u);
        EXPECT_EQ(direkt.Anzahl(TRegel::L10), 20000u + 100u);
        // Compares the order too: findings made by several workers have to come out in the order
        // of the file.
        EXPECT_EQ(Kurz(nebenher.Befunde()), Kurz(direkt.Befunde()));
        EXPECT_EQ(regelnNebenher.DateiVersion(), "2.0");
    }

    TScratch s;
    const std::string pfad = s.Write("a.ads", bytes);
    TArbeit arbeit;
    // Stopped before the check begins, so not even the header is read. If the end of the file were
    // judged all the same, the missing header would show up as L12, and that is why its count must
    // be 0.
    arbeit.Stoppe();
    TBefundSammlung gestoppt;
    TLexikonPruefung regeln(LexRegeln());
    TPruefungNebenher faden(regeln, 1000);
    TPruefOptionen optionen;
    optionen.erweiterung = &faden;
    optionen.arbeit = &arbeit;
    EXPECT_TRUE(PruefeAdis(pfad, PosixFileLayer(), gestoppt, optionen).abgebrochen);
    EXPECT_EQ(gestoppt.Anzahl(TRegel::L12), 0u);  // no end of the file seen
}

TEST(Pruefung, EveryRuleHasARowAndAnIdOfItsOwn) {
    // Marks a rule wherever a row expects it, also as a companion: S13 counts by the S29 row as
    // well as by its own. The rows of NamesTheLikelyCauseOnce do not count, so a new rule needs a
    // place in one of the two tables.
    std::vector<bool> gezeigt(kRegelAnzahl);
    for (const TFall& f : kFaelle)
        for (const TErwartet& e : f.erwartet) gezeigt[RegelIndex(e.regel)] = true;
    for (const TFall& f : kLexFaelle)
        for (const TErwartet& e : f.erwartet) gezeigt[RegelIndex(e.regel)] = true;
    std::set<std::string> ids;
    // Goes through the enumeration by number, which asks for values from 0 to kRegelAnzahl - 1
    // without gaps. insert reports false in second for an Id that is already in the set, so a
    // doubled Id fails here.
    for (std::size_t i = 0; i < kRegelAnzahl; ++i) {
        const TRegelInfo& info = RegelInfo(static_cast<TRegel>(i));
        EXPECT_TRUE(gezeigt[i]) << info.Id;
        EXPECT_TRUE(ids.insert(info.Id).second) << info.Id;
    }
}

// Where a finding is, the reader and the viewer find the same line: its
// number and offset, the entity and the field.
TEST(Pruefung, PlaceMatchesTheReader) {
    // Made so that the numberings cannot agree by chance: the byte order mark shifts the offsets
    // by 3, the comment line shifts the line numbers, and the faulty line belongs to the second
    // entity. Its 16 characters fill the fields of 5 and 3 at columns 9 to 16, so the third field,
    // index 2 and item 800107, is wholly missing from column 17 on.
    const std::string bytes =
        "\xEF\xBB\xBF"
        "CN x" +
        K + kDef + K + kWert + K + "ZN" + K + "DH000021008001050520080010603000800107100" + K +
        "VN000021ABCDEXYZ" + K + "ZN" + K;
    TScratch s;
    const std::string pfad = s.Write("a.ads", bytes);
    TBefundSammlung sammlung;
    PruefeAdis(pfad, PosixFileLayer(), sammlung);
    const auto& kurz = sammlung.Befunde(TRegel::S14);
    ASSERT_EQ(kurz.size(), 1u);
    const TBefund& b = kurz[0];

    // Overwrites its place with every value line, so after reading it holds the last one, which is
    // the short line the finding is about.
    struct TOrt final : TLeserZiel {
        void Entitaet(std::string_view) override { ++entitaet; }
        void Feld(const TAnzeigeObj&) override {}
        void Wertzeile(std::string_view, std::uint64_t o, std::uint64_t n) override {
            offset = o, zeile = n, inEntitaet = entitaet;
        }
        std::uint64_t offset = 0, zeile = 0;
        // Starts at -1 so that the first Entitaet call makes it 0: entities are numbered from 0,
        // as in TBefund, and the second one has index 1.
        int entitaet = -1, inEntitaet = -1;
    } ort;
    LiesAdis(pfad, ort, PosixFileLayer());
    EXPECT_EQ(b.Zeile, ort.zeile);
    EXPECT_EQ(b.Offset, ort.offset);
    EXPECT_EQ(b.Entitaet, ort.inEntitaet);
    // The offset counts from the start of the file, byte order mark included, as find does on the
    // whole string.
    EXPECT_EQ(b.DefinitionOffset, static_cast<std::int64_t>(bytes.find("DH000021")));
    EXPECT_EQ(b.Feld, 2);
    EXPECT_EQ(b.Item.Sicht(), "800107");
    EXPECT_EQ(b.Spalte, 17u);
    EXPECT_EQ(b.Wert.Sicht(), "");
    EXPECT_EQ(b.Nummer.Sicht(), "000021");
}

// A file with a finding on every line keeps N of each rule and counts all.
TEST(Pruefung, KeepsAtMostNPerRuleAndCountsAll) {
    std::string bytes = kDef + K;
    // Gives two findings a line, one of each level: status D is S25, a Hinweis, and 3 characters
    // where the field has 5 is S14, a Warnung. So either level counts 2500 and the total is 5000.
    for (int i = 0; i < 2500; ++i) bytes += "VD000011ABC" + K;
    bytes += "ZN" + K;
    for (const std::size_t max : {std::size_t{0}, std::size_t{10}, std::size_t{1000}}) {
        SCOPED_TRACE(max);
        TBefundSammlung sammlung(max);
        TPruefung pruefung(sammlung, {});
        pruefung.Weiter(bytes);
        pruefung.Ende(bytes.size());
        EXPECT_EQ(sammlung.Anzahl(TRegel::S14), 2500u);
        EXPECT_EQ(sammlung.Anzahl(TRegel::S25), 2500u);
        EXPECT_EQ(sammlung.Befunde(TRegel::S14).size(), max);
        EXPECT_EQ(sammlung.Anzahl(TStufe::Warnung), 2500u);
        EXPECT_EQ(sammlung.Anzahl(TStufe::Hinweis), 2500u);
        EXPECT_EQ(sammlung.Gesamt(), 5000u);
        EXPECT_FALSE(sammlung.Vollstaendig());
        // Two rules were broken, and each keeps up to the cap: 0, 20 and 2000 findings for the
        // three caps. As 2500 were counted for either rule, none of the three collections is
        // complete.
        EXPECT_EQ(sammlung.Befunde().size(), 2 * max);
    }
    TBefundSammlung alle(5000);
    TPruefung pruefung(alle, {});
    pruefung.Weiter(bytes);
    pruefung.Ende(bytes.size());
    EXPECT_TRUE(alle.Vollstaendig());
    EXPECT_EQ(alle.Befunde(TRegel::S14).back().Zeile, 2501u);
}

TEST(Pruefung, UnreadableFileRaisesTheIoErrorAndKeepsWhatWasFound) {
    TScratch s;
    TBefundSammlung sammlung;
    try {
        PruefeAdis(s.Path() + "/fehlt.ads", PosixFileLayer(), sammlung);
        // FAIL leaves the test by return and not by an exception, so the handler below does not
        // take it for the expected error.
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
    std::string bytes = kDef + K;
    for (int i = 0; i < 100; ++i) bytes += "VN000011" + K;
    const std::string pfad = s.Write("a.ads", bytes);
    TFaultyFiles kaputt(64, 500);
    EXPECT_THROW(PruefeAdis(pfad, kaputt, sammlung), EInOutError);
    EXPECT_GT(sammlung.Anzahl(TRegel::S14), 0u);
    // The collection is the one already used for the missing file. So a count of 0 also shows that
    // a file which could not be opened is not judged as an empty one, which would have no entity
    // and give S24.
    EXPECT_EQ(sammlung.Anzahl(TRegel::S24), 0u);
}

TEST(Pruefung, StopsWhenAskedAndReportsProgress) {
    // Grown to at least 3 MiB so that the file is read in more than a moment's work, and left
    // without a "ZN", so that a check which reaches the end reports S17 exactly once.
    std::string bytes = kDef + K;
    while (bytes.size() < 3 * (1 << 20)) bytes += kWert + K;
    TScratch s;
    const std::string pfad = s.Write("a.ads", bytes);
    TArbeit arbeit;
    TPruefOptionen optionen;
    optionen.arbeit = &arbeit;
    TBefundSammlung sammlung;
    EXPECT_FALSE(PruefeAdis(pfad, PosixFileLayer(), sammlung, optionen).abgebrochen);
    // The progress of a finished run equals the file's size to the byte.
    EXPECT_EQ(arbeit.Stand().fertig, bytes.size());
    EXPECT_EQ(sammlung.Anzahl(TRegel::S17), 1u);
    // The same TArbeit now carries the stop into the second run. That run gets a fresh collection,
    // as the S17 of the first would otherwise spoil the count of 0.
    arbeit.Stoppe();
    TBefundSammlung gestoppt;
    EXPECT_TRUE(PruefeAdis(pfad, PosixFileLayer(), gestoppt, optionen).abgebrochen);
    EXPECT_EQ(gestoppt.Gesamt(), 0u);  // no end of file seen, so no "no Z"
}

// The place where the data dictionary's rules attach: every definition, and
// every value of a shown value line with its place ready for a finding.
TEST(Pruefung, ExtensionSeesDefinitionsAndValues) {
    struct TProbe final : TPruefErweiterung {
        void Definition(const TPruefDefinition& d, TBefundZiel&) override {
            definitionen.push_back(std::string(d.Nummer) + "/" + std::to_string(d.Felder.size()) +
                                   "@" + std::to_string(d.ZeilenNr));
        }
        [[nodiscard]] bool BrauchtWerte() const override { return true; }
        void Wert(const TPruefWert& w, TBefundZiel& ziel) override {
            werte.push_back(std::string(w.Wert));
            if (w.Wert == "XY ") {
                // The value hands out a finding with its place already filled in, so the extension
                // adds just the value. The bytes of this test hold no "|", so an S31 in the
                // collection can come from here alone.
                TBefund b = w.Befund(TRegel::S31);  // a stand-in for an extension's rule
                b.Wert.Setze(w.Wert);
                Melde(ziel, b);
            }
        }
        std::vector<std::string> definitionen, werte;
    } probe;
    const std::string bytes =
        kDef + "00800106030" + K + "VN000011ABCDEXY " + K + "VN000011AB" + K + "ZN" + K;
    TBefundSammlung sammlung;
    TPruefOptionen optionen;
    optionen.erweiterung = &probe;
    TPruefung pruefung(sammlung, optionen);
    pruefung.Weiter(bytes);
    pruefung.Ende(bytes.size());
    EXPECT_EQ(probe.definitionen, std::vector<std::string>{"000011/2@1"});
    // The value keeps its trailing blank, "XY ". The last line ends after two characters of its
    // first field: that field is shown as "AB", and the second, which would begin past the end, is
    // not shown at all.
    EXPECT_EQ(probe.werte, (std::vector<std::string>{"ABCDE", "XY ", "AB"}));
    const auto& gemeldet = sammlung.Befunde(TRegel::S31);
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0].Zeile, 2u);
    // The second field starts after the 8 leading characters and the 5 of the first field: column
    // 14. Its index is 1, as fields count from 0.
    EXPECT_EQ(gemeldet[0].Spalte, 14u);
    EXPECT_EQ(gemeldet[0].Feld, 1);
    EXPECT_EQ(gemeldet[0].Item.Sicht(), "800106");
    EXPECT_EQ(gemeldet[0].Entitaet, 0);
}

// Files put together at random from the pieces ADIS is made of, and from
// bytes that break it: never a crash, and the same findings wherever the
// pieces of input are cut.
TEST(Pruefung, RandomFilesGiveTheSameFindingsWhereverCut) {
    // clang-format off
    const std::string teile[] = {
        "DH", "DN", "DS", "VN", "VD", "V", "ZN", "Z", "CN x", "TN", "EN", "000011", "000021",
        "00800105052", "00800106030", "0080", "ABCDE", "|||", "\r\n", "\r\n", "\r\n", "\r", "\n",
        " ", "\x1A", std::string(1, '\0'), "\x81", "\xC3\xA4", "\xFC", "\xEF\xBB\xBF"};
    // clang-format on
    TScratch s;
    // A fixed seed, so the same 300 files come up in each run and a failure can be repeated. The
    // standard lays down the numbers of mt19937 but not those of the distributions, which is why
    // the remainder is taken directly.
    std::mt19937 zufall(11787);
    for (int datei = 0; datei < 300; ++datei) {
        std::string bytes;
        const int n = static_cast<int>(zufall() % 40);
        // 0 to 39 pieces a file, so empty files occur too. Three of the 30 strings are CR LF:
        // without that weight there would be few lines to judge. A lone "\r" followed by a "\n"
        // makes a further one.
        for (int i = 0; i < n; ++i) bytes += teile[zufall() % std::size(teile)];
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto ganz = Kurz(Pruefe(bytes).befunde);
        for (const std::size_t stueck : {1, 2, 7})
            EXPECT_EQ(Kurz(Pruefe(bytes, stueck).befunde), ganz);
        // The same comparison with LF ending a line. The counts below belong to the other mode, in
        // which the reader is called as well.
        EXPECT_EQ(Kurz(Pruefe(bytes, 5, true).befunde), Kurz(Pruefe(bytes, 0, true).befunde));
        // It counts lines and entities as the reader does.
        struct TZaehler final : TLeserZiel {
            void Entitaet(std::string_view) override { ++entitaeten; }
            void Feld(const TAnzeigeObj&) override {}
            void Wertzeile(std::string_view, std::uint64_t, std::uint64_t) override {}
            std::uint64_t entitaeten = 0;
        } zaehler;
        const std::string pfad = s.Write("z.ads", bytes);
        LiesAdis(pfad, zaehler, PosixFileLayer());
        TFileSource quelle(pfad, PosixFileLayer());
        TTextFile text(quelle);
        std::uint64_t zeilen = 0;
        for (std::string_view zeile; text.ReadLine(zeile);) ++zeilen;
        // A run of its own with the default mode, for its counters only. Lines are compared with
        // what TTextFile cuts, entities with the calls the reader makes.
        const TPruefErgebnis ergebnis = Pruefe(bytes).ergebnis;
        EXPECT_EQ(ergebnis.entitaeten, zaehler.entitaeten);
        EXPECT_EQ(ergebnis.zeilen, zeilen);
    }
}

TEST(Pruefung, CharacterSetAndCounts) {
    const TLauf cp = Pruefe(kDef + K + "VN000011K\xFChe " + K + "ZN" + K);
    // 0xFC followed by "h" is no valid UTF-8, so the file is read as Windows-1252. In the second
    // file the same letter is C3 BC. Both values are 5 bytes long, so the lines fit their
    // definition either way.
    EXPECT_EQ(cp.ergebnis.zeichensatz, TZeichensatz::Cp1252);
    EXPECT_EQ(cp.ergebnis.zeilen, 3u);
    EXPECT_EQ(cp.ergebnis.entitaeten, 1u);
    const TLauf utf8 = Pruefe(kDef + K + "VN000011K\xC3\xBChe" + K + "ZN" + K);
    EXPECT_EQ(utf8.ergebnis.zeichensatz, TZeichensatz::Utf8);
}

}  // namespace

namespace {

// The "|" rule read field by field, as it is meant: from the first field
// holding the line's first "|" on, until a field starts past the line's
// columns, each field with a "|" in its bytes is one finding (S30 where "|"
// fills it, else S31).
struct TStrichBefund {
    TRegel regel;
    std::uint64_t zeile;
    // Index of the field in the definition, from 0, as in TBefund.
    std::int64_t feld;
    std::string wert;
    friend bool operator==(const TStrichBefund&, const TStrichBefund&) = default;
};

void PrintTo(const TStrichBefund& b, std::ostream* os) {
    *os << RegelInfo(b.regel).Id << '@' << b.zeile << " Feld " << b.feld << " \"" << b.wert << '"';
}

// The slow but plain model of the rule. It returns S30 and S31 mixed, by line and then by field;
// NurRegel and Zahl take out one rule. ersteZeile is the number that the first of the lines has in
// the file, 2 where one definition line stands before them.
std::vector<TStrichBefund> StricheFeldweise(const std::string& definition,
                                            const std::vector<std::string>& zeilen,
                                            std::uint64_t ersteZeile) {
    std::vector<TAnzeigeObj> felder;
    TDefinitionsGruppen gruppen(definition);
    for (TAnzeigeObj feld; gruppen.Naechste(feld);) felder.push_back(feld);
    const std::int64_t next = gruppen.Next();
    // The number of characters a line should have. After kDef the next field would start at column
    // 14, so 13. Lengths below zero can bring the next column back under 9; the 8 leading
    // characters are there all the same, hence the lower bound.
    const auto soll = static_cast<std::uint64_t>(std::max<std::int64_t>(next - 1, 8));
    std::vector<TStrichBefund> befunde;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const std::string& zeile = zeilen[z];
        const bool inZeichen = InZeichenGezaehlt(zeile, next, TZeichensatz::Utf8);
        const TWertzeile schnitt(zeile, inZeichen);
        const std::size_t strich = zeile.find('|');
        if (strich == std::string::npos) continue;
        // Column of the first "|". Where the line is counted in characters, a two-byte umlaut
        // before it is one column: in "VN000011Ölg  |||" 14 bytes but 13 characters come before
        // it, so it is at column 14, not 15.
        const std::uint64_t pipe =
            inZeichen ? Utf8Zeichen(std::string_view(zeile).substr(0, strich)) + 1 : strich + 1;
        // The columns the line really has: its bytes, or the defined number where it is counted in
        // characters, since such a line fits its definition in characters.
        const std::uint64_t spalten = inZeichen ? soll : zeile.size();
        // A first "|" in the leading 8 characters or past the defined columns yields no finding
        // for the line, whatever follows it.
        if (pipe < 9 || pipe > soll) continue;
        // Looks for the first field that holds the column. With lengths that step back, several
        // fields may hold it, and the earliest in the definition wins; the walk goes on from there
        // in the order of the definition, not of the columns.
        std::size_t i = 0;
        for (std::size_t f = 0; f < felder.size(); ++f)
            if (static_cast<std::int64_t>(pipe) >= felder[f].Position &&
                static_cast<std::int64_t>(pipe) < felder[f].Position + felder[f].Laenge) {
                i = f;
                break;
            }
        for (; i < felder.size(); ++i) {
            // Ends the walk for good, even though a later field could step back into the line.
            // That is part of the rule, so a continue here would add findings.
            if (felder[i].Position > static_cast<std::int64_t>(spalten)) break;
            const std::string_view wert = schnitt.Teil(felder[i].Position, felder[i].Laenge);
            if (wert.find('|') == std::string_view::npos) continue;
            // S30 asks for nothing but "|" over the whole length. A field cut short by the end of
            // the line is S31 even if what is left of it is all "|".
            const bool leer = wert.find_first_not_of('|') == std::string_view::npos &&
                              static_cast<std::int64_t>(wert.size()) == felder[i].Laenge;
            befunde.push_back({leer ? TRegel::S30 : TRegel::S31, ersteZeile + z,
                               static_cast<std::int64_t>(i), std::string(wert)});
        }
    }
    return befunde;
}

std::string StrichDatei(const std::string& definition, const std::vector<std::string>& zeilen) {
    std::string bytes = definition + "\r\n";
    for (const std::string& zeile : zeilen) bytes += zeile + "\r\n";
    return bytes + "ZN\r\n";
}

// The findings of one rule as the check hands them over, in that order.
std::vector<TStrichBefund> StrichBefunde(const TBefundSammlung& sammlung, TRegel regel) {
    std::vector<TStrichBefund> befunde;
    for (const TBefund& b : sammlung.Befunde(regel))
        befunde.push_back({b.Regel, b.Zeile, b.Feld, std::string(b.Wert.Sicht())});
    return befunde;
}

// Applies the cap as the collection does: the first max findings of the rule stay, later ones go.
std::vector<TStrichBefund> NurRegel(const std::vector<TStrichBefund>& befunde, TRegel regel,
                                    std::size_t max) {
    std::vector<TStrichBefund> nur;
    for (const TStrichBefund& b : befunde)
        if (b.regel == regel && nur.size() < max) nur.push_back(b);
    return nur;
}

// Counts without a cap, to be held against Anzahl, which also counts what was not kept.
std::uint64_t Zahl(const std::vector<TStrichBefund>& befunde, TRegel regel) {
    return static_cast<std::uint64_t>(std::count_if(
        befunde.begin(), befunde.end(), [&](const TStrichBefund& b) { return b.regel == regel; }));
}

}  // namespace

// Lengths that step back ("-9") make a definition of many fields over few
// columns; every line's "|" still costs steps by its columns, and the
// findings are those of each field, kept and counted as one by one.
TEST(Pruefung, PipeRuleStepsGrowWithTheLineNotWithItsFields) {
    std::string definition = "DH000011";
    int item = 0;
    auto gruppe = [&](const char* laenge) {
        char text[32];
        // Makes a group of 11 characters: "00", a six-digit item number, the two characters of the
        // length and a 0 for the decimals. ++item gives each group another item, so no field is a
        // repetition of an earlier one.
        std::snprintf(text, sizeof text, "00%06d%s0", ++item, laenge);
        definition += text;
    };
    // Each round adds 20 pairs of +9 and -9, which come back to where they began, and then one
    // step of 1. So 200 rounds make 200 * 41 = 8200 fields over just 200 columns.
    for (int spalte = 0; spalte < 200; ++spalte) {
        for (int i = 0; i < 20; ++i) {
            gruppe("09");
            gruppe("-9");
        }
        gruppe("01");
    }
    std::vector<std::string> zeilen;
    for (int z = 0; z < 50; ++z) {
        std::string zeile = "VN000011" + std::string(200, 'A');
        // Column 9 always holds a "|", so the walk starts at the very first field. The second one
        // moves on by 4 columns a line, to index 204 at most, inside the 208 characters; on the
        // first line both fall on the same place.
        zeile[8] = '|';
        zeile[8 + static_cast<std::size_t>(z) * 4] = '|';
        zeilen.push_back(zeile);
    }
    const std::string bytes = StrichDatei(definition, zeilen);
    const auto erwartet = StricheFeldweise(definition, zeilen, 2);
    // Makes sure the lines give the rule real work, as the bound on steps would mean little for a
    // file with few findings.
    ASSERT_GT(erwartet.size(), 1000u);
    for (const std::size_t max : {std::size_t{5}, std::size_t{100000}}) {
        SCOPED_TRACE(max);
        TBefundSammlung sammlung(max);
        TPruefung pruefung(sammlung, {});
        // The counter is read before and after and the difference taken, so steps of earlier
        // checks do not matter.
        const std::uint64_t vorher = StrichSchritte();
        pruefung.Weiter(bytes);
        pruefung.Ende(bytes.size());
        // A field by field walk takes 8,200 steps a line.
        EXPECT_LE(StrichSchritte() - vorher, 50u * 4u * 208u);
        for (const TRegel regel : {TRegel::S30, TRegel::S31}) {
            EXPECT_EQ(StrichBefunde(sammlung, regel), NurRegel(erwartet, regel, max));
            EXPECT_EQ(sammlung.Anzahl(regel), Zahl(erwartet, regel));
        }
    }
}

// Random definitions, stepping back, standing still and forward, against
// lines of "|", blanks, letters and umlauts (some padded in characters): the
// same findings as field by field, in the same order, the same kept of a few.
TEST(Pruefung, PipeRuleFindsWhatEachFieldHolds) {
    const char* laengen[] = {"-9", "-5", "-1", "00", "01", "02", "03", "05", "09", "12"};
    // "|" stands twice, so two in five characters are bars and whole fields of them occur. The
    // umlaut has two bytes, which makes lines that fit in characters but not in bytes.
    const std::string zeichen[] = {"A", "|", "|", " ", "\xC3\xA4"};
    std::mt19937 zufall(4711);
    for (int fall = 0; fall < 400; ++fall) {
        std::string definition = "DH000011";
        const int n = 1 + static_cast<int>(zufall() % 30);
        // In every fourth definition no field steps back: negative lengths become 04. Length 00
        // may still occur, so positions can stand still.
        const bool steigend = fall % 4 == 0;
        for (int i = 0; i < n; ++i) {
            char text[32];
            const char* laenge = laengen[zufall() % std::size(laengen)];
            if (steigend && laenge[0] == '-') laenge = "04";
            std::snprintf(text, sizeof text, "00%06d%s0", i + 1, laenge);
            definition += text;
        }
        TDefinitionsGruppen gruppen(definition);
        std::vector<TAnzeigeObj> felder;
        for (TAnzeigeObj feld; gruppen.Naechste(feld);) felder.push_back(feld);
        const std::int64_t soll = std::max<std::int64_t>(gruppen.Next() - 1, 8);
        std::vector<std::string> zeilen;
        for (int z = 0; z < 12; ++z) {
            std::string zeile = "VN000011";
            // From 3 characters too few to 2 too many. For a definition of 13 columns that is 2 to
            // 7 characters after the leading 8. Where no columns are defined lang can be negative,
            // and the loop adds nothing. It counts characters, so an umlaut makes the line longer
            // in bytes.
            const std::int64_t lang = soll - 8 + static_cast<std::int64_t>(zufall() % 6) - 3;
            for (std::int64_t c = 0; c < lang; ++c) zeile += zeichen[zufall() % std::size(zeichen)];
            zeilen.push_back(zeile);
        }
        SCOPED_TRACE(::testing::PrintToString(StrichDatei(definition, zeilen)));
        const std::string bytes = StrichDatei(definition, zeilen);
        const auto erwartet = StricheFeldweise(definition, zeilen, 2);
        // With 12 lines and at most 30 fields a rule has at most 360 findings, so 1000 keeps them
        // all, while 2 tests which ones are kept.
        for (const std::size_t max : {std::size_t{2}, std::size_t{1000}}) {
            TBefundSammlung sammlung(max);
            TPruefung pruefung(sammlung, {});
            pruefung.Weiter(bytes);
            pruefung.Ende(bytes.size());
            for (const TRegel regel : {TRegel::S30, TRegel::S31}) {
                EXPECT_EQ(StrichBefunde(sammlung, regel), NurRegel(erwartet, regel, max));
                EXPECT_EQ(sammlung.Anzahl(regel), Zahl(erwartet, regel));
            }
            // A line too short names the field it ends in: the first that
            // holds the column after its end.
            for (const TBefund& b : sammlung.Befunde(TRegel::S14)) {
                // Ist is the length the line has, so the next column is the first one missing.
                // Fields that step back can overlap there; the loop stops at the first in the
                // definition and leaves -1 if none holds the column.
                const auto spalte = static_cast<std::int64_t>(b.Ist + 1);
                std::int64_t feld = -1;
                for (std::size_t f = 0; feld < 0 && f < felder.size(); ++f)
                    if (spalte >= felder[f].Position &&
                        spalte < felder[f].Position + felder[f].Laenge)
                        feld = static_cast<std::int64_t>(f);
                EXPECT_EQ(b.Feld, feld) << b.Zeile;
            }
        }
    }
}
