/*
 * Checks how a dictionary file becomes a TLexikon and what it then answers: names by language,
 * item definitions, code sets, membership, version and character set. Most tests write bytes to a
 * scratch directory, load them through PosixFileLayer and look entries up by number; a lookup that
 * finds nothing gives a null pointer. The tests on LexikonSchreibweisenTest share one dictionary,
 * loaded once, so none of them may change it. LexGrenze and LexZeitformat are also tested
 * directly, without a file. Texts are compared as bytes in the dictionary's own set, hence the hex
 * escapes for umlauts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AdisBlock.h"
#include "EInOutError.h"
#include "LexikonDatei.h"
#include "LexikonSchreibweisen.h"
#include "Talvo_Lexikon.h"
#include "TestFiles.h"

namespace {

// Read for an English interface, English rows name things first; where an
// entry has none, German, then the first other language.
TEST(Lexikon, SpracheDerOberflaecheZuerst) {
    TScratch scratch;
    const std::string pfad = scratch.Write("lexikon.ads", LexikonDatei());
    // One row holds a language and the texts expected under it. Name and description are chosen
    // separately: for "eng" the date is called "Calving date" but keeps its German description, as
    // no English one exists.
    struct TFall {
        const char* sprache;
        const char *kalbung, *kalbungText, *nummer, *nummerText, *datum, *datumText, *et;
    };
    const TFall faelle[] = {
        {"deu", "K\xe4lbung", "Abkalbung eines Tieres", "Nummer der Kalbung",
         "Laufende Nummer der K\xe4lbung", "Kalbedatum", "Tag der Kalbung", "Aus Embryotransfer"},
        {"eng", "Calving", "Calving event", "Calving number", "Number of the calving",
         "Calving date", "Tag der Kalbung", "From embryo transfer"},
        // A language the dictionary does not have: German as before.
        {"nld", "K\xe4lbung", "Abkalbung eines Tieres", "Nummer der Kalbung",
         "Laufende Nummer der K\xe4lbung", "Kalbedatum", "Tag der Kalbung", "Aus Embryotransfer"},
    };
    for (const TFall& f : faelle) {
        const TLexikon lex(pfad, PosixFileLayer(), false, f.sprache);
        // Numbers are looked up by value: "11" finds the entity that other tests ask for as
        // "000011".
        EXPECT_EQ(lex.Entitaet("11")->Name, f.kalbung) << f.sprache;
        EXPECT_EQ(lex.Entitaet("11")->Beschreibung, f.kalbungText) << f.sprache;
        EXPECT_EQ(lex.Item("800105")->Name, f.nummer) << f.sprache;
        EXPECT_EQ(lex.Item("800105")->Beschreibung, f.nummerText) << f.sprache;
        EXPECT_EQ(lex.Item("800106")->Name, f.datum) << f.sprache;
        EXPECT_EQ(lex.Item("800106")->Beschreibung, f.datumText) << f.sprache;
        EXPECT_EQ(lex.Code("17", "ET")->Bedeutung, f.et) << f.sprache;
        // Only German, only English, only other languages: the same in each.
        EXPECT_EQ(lex.Item("800107")->Name, "Herkunft") << f.sprache;
        // Entries with a text in a single language give that text whatever language is asked for,
        // so an entry is not left nameless just because the wanted language is missing.
        EXPECT_EQ(lex.Code("17", "KB")->Bedeutung, "K\xfcnstliche Besamung") << f.sprache;
        EXPECT_EQ(lex.Code("17", "NS")->Bedeutung, "Natural service") << f.sprache;
        EXPECT_EQ(lex.Entitaet("22")->Name, "Mise bas") << f.sprache;
    }
}

TEST(Lexikon, LiestNamenDefinitionenUndCodes) {
    TScratch scratch;
    const TLexikon lex(scratch.Write("lexikon.ads", LexikonDatei()), PosixFileLayer());

    const TLexEntitaet* kalbung = lex.Entitaet("000011");
    ASSERT_NE(kalbung, nullptr);
    EXPECT_EQ(kalbung->Name, "K\xe4lbung");
    EXPECT_EQ(kalbung->Beschreibung, "Abkalbung eines Tieres");
    EXPECT_EQ(kalbung->Sprache, "deu");
    // Leading zeros do not count, even beyond the six digits of an entity number: "00000022" and
    // "22" are the same entity.
    ASSERT_NE(lex.Entitaet("00000022"), nullptr);
    EXPECT_EQ(lex.Entitaet("22")->Name, "Mise bas");  // first other language, its later row
    EXPECT_EQ(lex.Entitaet("22")->Beschreibung, "");
    EXPECT_EQ(lex.Entitaet("33"), nullptr);
    EXPECT_EQ(lex.Entitaet("800001"), nullptr);

    const TLexItem* nummer = lex.Item("800105");
    ASSERT_NE(nummer, nullptr);
    EXPECT_EQ(nummer->Name, "Nummer der Kalbung");
    EXPECT_EQ(nummer->Beschreibung, "Laufende Nummer der K\xe4lbung");
    EXPECT_EQ(nummer->Typ, "N");
    EXPECT_EQ(nummer->Laenge, 3);
    EXPECT_EQ(nummer->Format, "");
    EXPECT_EQ(nummer->Minimum, "1");
    EXPECT_EQ(nummer->Maximum, "999");
    EXPECT_FALSE(nummer->HatCodes);
    // The pointers are compared, not the contents: blanks around the number and its leading zeros
    // must lead to the very same entry.
    EXPECT_EQ(lex.Item(" 00800105 "), nummer);

    const TLexItem* datum = lex.Item("800106");
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->Name, "Kalbedatum");
    EXPECT_EQ(datum->Beschreibung, "Tag der Kalbung");
    EXPECT_EQ(datum->Format, "CCYYMMDD");

    const TLexItem* herkunft = lex.Item("800107");
    ASSERT_NE(herkunft, nullptr);
    EXPECT_EQ(herkunft->Beschreibung, "");
    EXPECT_TRUE(herkunft->HatCodes);
    EXPECT_EQ(herkunft->Codeverzeichnis, 17u);
    // The item points to the code set that Codes() returns, not to a copy, so the link holds as
    // long as the dictionary does.
    EXPECT_EQ(herkunft->Codes, lex.Codes("000017"));
    ASSERT_NE(herkunft->Codes, nullptr);
    EXPECT_EQ(herkunft->Codes->size(), 3u);

    // A definition without a name is enough for an entry. The name then stays empty, while
    // decimals and unit are there to use; an item that is neither named nor defined gives null, as
    // 800108 does.
    const TLexItem* gewicht = lex.Item("800109");  // defined, never named
    ASSERT_NE(gewicht, nullptr);
    EXPECT_EQ(gewicht->Name, "");
    EXPECT_EQ(gewicht->Nachkomma, 1);
    EXPECT_EQ(gewicht->Format, "kg");
    EXPECT_EQ(lex.Item("800108"), nullptr);

    ASSERT_NE(lex.Code("17", " ET "), nullptr);
    EXPECT_EQ(lex.Code("17", " ET ")->Bedeutung, "Aus Embryotransfer");
    EXPECT_EQ(lex.Code("0017", "KB")->Bedeutung, "K\xfcnstliche Besamung");
    EXPECT_EQ(lex.Code("17", "NS")->Bedeutung, "Natural service");  // "???" is no meaning
    EXPECT_EQ(lex.Code("17", "XX"), nullptr);
    EXPECT_EQ(lex.Code("18", "ET"), nullptr);

    const TLexZuordnung* pflicht = lex.Zuordnung("000011", "800105");
    ASSERT_NE(pflicht, nullptr);
    EXPECT_TRUE(pflicht->Pflicht());
    EXPECT_EQ(pflicht->Art, TMitgliedschaft::Pflicht);
    EXPECT_EQ(pflicht->Text, "MAN");
    EXPECT_EQ(pflicht->Reihenfolge, 1);
    const TLexZuordnung* frei = lex.Zuordnung("11", "800106");
    ASSERT_NE(frei, nullptr);
    EXPECT_FALSE(frei->Pflicht());
    EXPECT_EQ(frei->Art, TMitgliedschaft::Optional);
    EXPECT_EQ(frei->Reihenfolge, 2);
    // Membership belongs to the pair. 800107 is a known item and 22 a known entity, yet neither
    // pair is listed, so the answer is null and not some default.
    EXPECT_EQ(lex.Zuordnung("11", "800107"), nullptr);
    EXPECT_EQ(lex.Zuordnung("22", "800105"), nullptr);
}

// Written with LF or CR alone, a dictionary reads the same.
TEST(Lexikon, AndereZeilenenden) {
    TScratch scratch;
    for (const std::string ende : {"\n", "\r"}) {
        std::string text = LexikonDatei();
        // Each CR LF becomes a single character, and p moves past it so that the search goes on
        // behind the replacement. The loop ends when find reports npos, which the assignment in
        // the condition stores in p.
        for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos;)
            text.replace(p, 2, ende), p += ende.size();
        const TLexikon lex(scratch.Write("lexikon.ads", text), PosixFileLayer());
        ASSERT_NE(lex.Item("800106"), nullptr);
        EXPECT_EQ(lex.Item("800106")->Name, "Kalbedatum");
        EXPECT_EQ(lex.Code("17", "ET")->Bedeutung, "Aus Embryotransfer");
    }
}

// A dictionary with item definitions only still gives those.
TEST(Lexikon, GibtWasEsHat) {
    TScratch scratch;
    const std::string text =
        Block("190003", {{"190006", 8}, {"190010", 2}, {"190018", 4}}, {{"800107", "AN", "17"}});
    const TLexikon lex(scratch.Write("teil.ads", text), PosixFileLayer());
    EXPECT_EQ(lex.AnzahlEntitaeten(), 0u);
    ASSERT_EQ(lex.AnzahlItems(), 1u);
    // HatCodes and Codes answer different questions. Set 17 is referred to but its list is not in
    // the file, so the item has codes and still no list to look them up in.
    const TLexItem* item = lex.Item("800107");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name, "");
    EXPECT_TRUE(item->HatCodes);  // a code set number and no "J"/"N"
    EXPECT_EQ(item->Codes, nullptr);
    EXPECT_EQ(lex.Code("17", "ET"), nullptr);
    EXPECT_EQ(lex.Zuordnung("11", "800107"), nullptr);
}

TEST(Lexikon, VerweigertAndereDateien) {
    TScratch scratch;
    // Codes and entity items alone name nothing: no dictionary either.
    for (const std::string& text :
         {std::string("DH00001100800105050\r\nVN00001112345\r\nZN\r\n"), std::string(),
          Block("190011", {{"190018", 4}, {"190021", 2}}, {{"17", "ET"}})}) {
        const std::string pfad = scratch.Write("daten.ads", text);
        // A plain EXPECT_THROW would not show the message, which names the path in German
        // quotation marks. ADD_FAILURE covers the case where nothing is thrown.
        try {
            const TLexikon lex(pfad, PosixFileLayer());
            ADD_FAILURE() << "accepted " << text;
        } catch (const EKeinLexikon& e) {
            EXPECT_EQ(std::string(e.what()), "„" + pfad + "“ ist kein Datenlexikon");
        }
    }
    // A file that cannot be opened is a different error from one that is no dictionary, so a
    // caller can tell the two apart.
    EXPECT_THROW(TLexikon(scratch.Path() + "/fehlt.ads", PosixFileLayer()), EInOutError);
}

// The dictionary in the spellings of real suppliers, loaded once.
class LexikonSchreibweisenTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The scratch directory has to exist before the
    // dictionary is written into it; the teardown goes in reverse order.
    static void SetUpTestSuite() {
        scratch_ = new TScratch;
        lexikon_ =
            new TLexikon(scratch_->Write("aded.ads", LexikonSchreibweisen()), PosixFileLayer());
    }
    static void TearDownTestSuite() {
        delete lexikon_;
        delete scratch_;
    }
    // Throws where the item is missing, so a wrong number in a table fails that test with its
    // number in the message instead of dereferencing null.
    static const TLexItem& Item(const char* nummer) {
        const TLexItem* item = lexikon_->Item(nummer);
        if (!item) throw std::runtime_error(std::string("no item ") + nummer);
        return *item;
    }

    static inline TScratch* scratch_ = nullptr;
    static inline TLexikon* lexikon_ = nullptr;
};

TEST_F(LexikonSchreibweisenTest, HasCodesFollowsTheFlagAndTheSetNumber) {
    // The flag decides first: J, T, Y and 1 mean yes, N and F no, in either case where both are
    // listed. With a blank or "?" the set number decides, and set 0 counts as no number. So
    // 900112, J with set 0, has codes but nothing to link.
    const struct {
        const char* item;
        bool hatCodes;
        bool gelistet;  // its set is linked
    } faelle[] = {
        {"900026", false, false},  // F with set 0
        {"900048", false, false},  // F with set "0"
        {"900101", true, true},    // J
        {"900102", false, false},  // N
        {"900103", true, true},    // T
        {"900104", false, false},  // F
        {"900105", true, true},    // Y
        {"900106", true, true},    // j
        {"900107", false, false},  // n
        {"900108", true, true},    // "?": the number decides
        {"900109", true, true},    // blank: the number decides
        {"900110", true, true},    // 1
        {"900111", false, false},  // blank with set 0
        {"900112", true, false},   // J, but set 0 is none
        {"900113", false, false},  // "?" without a number
        {"900120", true, false},   // set 18 is named, not listed
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.item);
        const TLexItem& item = Item(f.item);
        EXPECT_EQ(item.HatCodes, f.hatCodes);
        EXPECT_EQ(item.Codes != nullptr, f.gelistet);
        if (f.gelistet) {
            EXPECT_EQ(item.Codes, lexikon_->Codes("17"));
        }
    }
    // Set 0 is stored as no value at all, while 18 stays known although its list is absent: a
    // reader can still name the set.
    EXPECT_EQ(Item("900026").Codeverzeichnis, std::nullopt);
    EXPECT_EQ(Item("900120").Codeverzeichnis, 18u);
}

TEST_F(LexikonSchreibweisenTest, MembershipInAnyCaseAndAsWritten) {
    using M = TMitgliedschaft;
    // The kind is read without regard to case, but the text stays as written: "man" is Pflicht and
    // still reads "man". An unknown word such as "ZUS" keeps its text under Unbekannt, so that it
    // can be shown.
    const struct {
        const char* item;
        M art;
        const char* text;
    } faelle[] = {
        {"900026", M::Pflicht, "MAN"},    {"900048", M::Pflicht, "M"},
        {"900050", M::Schluessel, "KEY"}, {"900051", M::Schluessel, "K"},
        {"900052", M::Schluessel, "Key"}, {"900101", M::Optional, "OPT"},
        {"900102", M::Optional, "O"},     {"900103", M::Optional, "Opt"},
        {"900104", M::Bedingt, "C"},      {"900105", M::Bedingt, "CON"},
        {"900106", M::Bedingt, "DEP"},    {"900107", M::Pflicht, "man"},
        {"900108", M::Unbekannt, "ZUS"},  {"900109", M::Unbekannt, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.item);
        const TLexZuordnung* z = lexikon_->Zuordnung("900001", f.item);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->Art, f.art);
        EXPECT_EQ(z->Text, f.text);
        // Pflicht() is wider than the kind of that name: a key item is mandatory too. Code looking
        // for mandatory items should ask the method and not compare Art.
        EXPECT_EQ(z->Pflicht(), f.art == M::Pflicht || f.art == M::Schluessel);
    }
    EXPECT_EQ(lexikon_->Zuordnung("900001", "900108")->Reihenfolge, 13);
}

// An entity's items in their order, for the rules that look for the mandatory ones.
TEST_F(LexikonSchreibweisenTest, MembersOfAnEntityInTheirOrder) {
    // The number is given with leading zeros, as in other lookups. The 14 entries are those of the
    // membership table above, and the third, 900050, is the key.
    const auto mitglieder = lexikon_->Mitglieder("00900001");
    ASSERT_EQ(mitglieder.size(), 14u);
    EXPECT_EQ(mitglieder.front().Item, 900026u);
    EXPECT_EQ(mitglieder[2].Zuordnung->Text, "KEY");
    EXPECT_EQ(mitglieder.back().Item, 900109u);
    EXPECT_TRUE(lexikon_->Mitglieder("900002").empty());  // named, without items
    // Text that is no number gives an empty list, not an exception.
    EXPECT_TRUE(lexikon_->Mitglieder("kein").empty());
    EXPECT_EQ(lexikon_->Version(), "");  // no header
}

// A dictionary's own version: item 900009 of its header's first value line,
// wherever the header stands.
TEST(Lexikon, VersionFromItsHeader) {
    const std::string namen = Block("190009", {{"190006", 8}, {"190004", 20}}, {{"800105", "Nr"}});
    // In "first" the version is the second item of the header and has a blank in front, which is
    // trimmed. In "last" two value lines compete and 4711, the earlier, wins. Fields filled with
    // bars or question marks carry no value, so the version is empty.
    const struct {
        const char* name;
        std::string bytes;
        const char* version;
    } faelle[] = {
        {"first", Block("990001", {{"900001", 3}, {"900009", 10}}, {{"abc", " 2.0.1"}}) + namen,
         "2.0.1"},
        {"last", namen + Block("990001", {{"900009", 10}}, {{"4711"}, {"4712"}}), "4711"},
        {"unknown_to_the_writer", Block("990001", {{"900009", 4}}, {{"||||"}}) + namen, ""},
        {"no_value", Block("990001", {{"900009", 4}}, {{"????"}}) + namen, ""},
        {"none", namen, ""},
    };
    TScratch scratch;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TLexikon lex(scratch.Write("lexikon.ads", f.bytes), PosixFileLayer());
        EXPECT_EQ(lex.Version(), f.version);
        // The header must not disturb the rest: the item is found whether the header stands before
        // it, after it or not at all.
        EXPECT_NE(lex.Item("800105"), nullptr);
    }
}

TEST_F(LexikonSchreibweisenTest, LimitsAsNumbersBesideTheirText) {
    const TLexItem& komma = Item("900050");
    EXPECT_EQ(komma.Minimum, "-999,99");
    // The file writes a decimal comma, and the number beside the text has it converted. Exact
    // comparison works because both sides are the double nearest to 999.99.
    EXPECT_EQ(komma.MinimumWert, -999.99);
    EXPECT_EQ(komma.MaximumWert, 999.99);
    EXPECT_EQ(Item("900051").MinimumWert, 10.0);
    EXPECT_EQ(Item("900051").MaximumWert, 2000.0);
    EXPECT_EQ(Item("900052").MinimumWert, std::nullopt);  // "?"
    // A limit that is no number keeps its text for display and has no value, so nothing can be
    // compared against it by mistake.
    EXPECT_EQ(Item("900052").Maximum, "viel");
    EXPECT_EQ(Item("900052").MaximumWert, std::nullopt);
    EXPECT_EQ(Item("900026").MinimumWert, std::nullopt);
}

TEST(LexGrenze, Spellings) {
    // Comma and point both serve as the decimal sign, but one at most may occur: "1.000,5" is
    // rejected and not read as 1000.5. Digits may be missing on one side of it, not on both. Units
    // and exponents make the text no number.
    const struct {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {
        {"-999,99", -999.99},
        {" 12 ", 12.0},
        {"+5", 5.0},
        {"0.5", 0.5},
        {",5", 0.5},
        {"7,", 7.0},
        {"-0", 0.0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.000,5", std::nullopt},
        {"12 kg", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(LexGrenze(f.text), f.wert);
    }
}

// "J4 M2 T2": the parts of a format in file order, with their digits.
std::string Teile(const TLexZeitformat& f) {
    // Indexed by the value of the part's kind, so the order here must follow the enumeration:
    // year, month, day, hour, minute, second. Upper case marks the date, lower case the time.
    static const char* kNamen[] = {"J", "M", "T", "h", "m", "s"};
    std::string text;
    for (std::size_t i = 0; i < f.Anzahl; ++i) {
        if (i) text += ' ';
        text += kNamen[static_cast<int>(f.Teile[i].Art)] + std::to_string(f.Teile[i].Stellen);
    }
    return text;
}

TEST(LexZeitformat, GermanAndEnglishSpellings) {
    // Case does not tell months from minutes; the neighbours do. In "ccyymmddhhmmss" the first mm
    // follows the year and is the month, the second follows hh and is the minute. "HHMM" is
    // therefore a time, and "mm" on its own, without a neighbour, is a unit.
    const struct {
        const char* format;
        const char* teile;  // "" where the format is no date or time
    } faelle[] = {
        {"CCYYMMDD", "J4 M2 T2"},
        {"ccyymmdd", "J4 M2 T2"},
        {"jjjjmmdd", "J4 M2 T2"},
        {"JJJJMMTT", "J4 M2 T2"},
        {"YYYYMMDD", "J4 M2 T2"},
        {"TTMMJJJJ", "T2 M2 J4"},
        {"ddmmyy", "T2 M2 J2"},
        {"YYMMDD", "J2 M2 T2"},
        {"ccyymm", "J4 M2"},
        {"jjjjmm", "J4 M2"},
        {"MMTT", "M2 T2"},
        {"JJJJ", "J4"},
        {"hhmmss", "h2 m2 s2"},
        {"HHMM", "h2 m2"},
        {"mmss", "m2 s2"},
        {"ccyymmddhhmmss", "J4 M2 T2 h2 m2 s2"},
        {"jjjjmmddhhmm", "J4 M2 T2 h2 m2"},
        {"TTMMJJJJhhmm", "T2 M2 J4 h2 m2"},
        {" CCYYMMDD ", "J4 M2 T2"},
        // Units and what is no format.
        {"", ""},
        {"kg", ""},
        {"mm", ""},
        {"h", ""},
        {"t", ""},
        {"cm", ""},
        {"JJ", ""},
        {"JJJ", ""},
        {"CCYY-MM-DD", ""},
        {"hh:mm", ""},
        {"DDYYYY", ""},  // a day without its month
        {"hhss", ""},    // seconds without minutes
        {"MMMM", ""},
        {"JJJJMMDDJJ", ""},  // a part twice
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.format);
        const TLexZeitformat z = LexZeitformat(f.format);
        EXPECT_EQ(Teile(z), f.teile);
        // Leer() has to agree with the list of parts: a rejected format leaves no parts behind,
        // not even those recognised before the fault, as in "JJJJMMDDJJ".
        EXPECT_EQ(z.Leer(), std::string_view(f.teile).empty());
    }
    const TLexZeitformat dz = LexZeitformat("jjjjmmddhhmm");
    // The length is the sum of the digits, 4 + 2 + 2 + 2 + 2 = 12, which is the width a value in
    // this format fills.
    EXPECT_EQ(dz.Laenge, 12);
    EXPECT_TRUE(dz.HatDatum());
    EXPECT_TRUE(dz.HatZeit());
    EXPECT_FALSE(LexZeitformat("hhmm").HatDatum());
    EXPECT_FALSE(LexZeitformat("ccyymm").HatZeit());
}

TEST_F(LexikonSchreibweisenTest, FormatsReadWithTheItems) {
    EXPECT_EQ(Teile(Item("900204").Zeitformat), "T2 M2 J4");
    // The format's text is kept beside the parsed parts, in the supplier's own spelling.
    EXPECT_EQ(Item("900204").Format, "TTMMJJJJ");
    EXPECT_EQ(Teile(Item("900209").Zeitformat), "J4 M2 T2 h2 m2");
    EXPECT_TRUE(Item("900210").Zeitformat.Leer());  // "mm" is millimetres
    EXPECT_TRUE(Item("900051").Zeitformat.Leer());  // "kg"
}

// Language codes compare exactly as written, and name and description each
// come from the best row that has one.
TEST_F(LexikonSchreibweisenTest, LanguagesAsWritten) {
    const TLexEntitaet* melken = lexikon_->Entitaet("900001");
    ASSERT_NE(melken, nullptr);
    // This dictionary is read without naming a language. The English name and the German
    // description show that the two are picked from different rows, which is why each has its own
    // language field.
    EXPECT_EQ(melken->Name, "Milk recording");
    EXPECT_EQ(melken->Sprache, "eng");
    EXPECT_EQ(melken->Beschreibung, "Probemelken");
    EXPECT_EQ(melken->SpracheBeschreibung, "deu");
    EXPECT_EQ(lexikon_->Entitaet("900002")->Name, "Calving");  // "DEU" is no German
    EXPECT_EQ(lexikon_->Code("17", "02")->Bedeutung, "Jersey");
    // A listed code without a meaning is found, with an empty text. Null would say that the code
    // is not in the set, which is a different answer.
    ASSERT_NE(lexikon_->Code("17", "03"), nullptr);  // listed without a meaning
    EXPECT_EQ(lexikon_->Code("17", "03")->Bedeutung, "");
}

// A dictionary has its own character set; its texts stay its bytes.
TEST(Lexikon, CharacterSetOfTheFile) {
    TScratch scratch;
    const std::string utf8 = Block("190009", {{"190006", 8}, {"190004", 20}, {"190056", 3}},
                                   {{"800105", "KÃ¤lbung", "deu"}}) +
                             Block("190003", {{"190006", 8}, {"190010", 2}}, {{"800105", "N"}});
    const TLexikon lex(scratch.Write("utf8.ads", utf8), PosixFileLayer());
    EXPECT_EQ(lex.Zeichensatz(), TZeichensatz::Utf8);
    ASSERT_NE(lex.Item("800105"), nullptr);
    // The expected value is the literal that was written, so any recoding during loading would
    // show here. The item carries the character set along, so its texts can be decoded without the
    // dictionary at hand.
    EXPECT_EQ(lex.Item("800105")->Name, "KÃ¤lbung");
    EXPECT_EQ(lex.Item("800105")->Zeichensatz, TZeichensatz::Utf8);

    const TLexikon cp1252(scratch.Write("cp1252.ads", LexikonDatei()), PosixFileLayer());
    EXPECT_EQ(cp1252.Zeichensatz(), TZeichensatz::Cp1252);
    EXPECT_EQ(cp1252.Item("800105")->Zeichensatz, TZeichensatz::Cp1252);
    // An empty dictionary has no bytes to judge by and reports Windows-1252.
    EXPECT_EQ(TLexikon().Zeichensatz(), TZeichensatz::Cp1252);
}

}  // namespace
