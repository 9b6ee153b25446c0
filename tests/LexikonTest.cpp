#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdisBlock.h"
#include "EInOutError.h"
#include "LexikonDatei.h"
#include "Talvo_Lexikon.h"
#include "TestFiles.h"

namespace {

TEST(Lexikon, LiestNamenDefinitionenUndCodes) {
    TScratch scratch;
    const TLexikon lex(scratch.Write("lexikon.ads", LexikonDatei()), PosixFileLayer());

    const TLexEntitaet* kalbung = lex.Entitaet("000011");
    ASSERT_NE(kalbung, nullptr);
    EXPECT_EQ(kalbung->Name, "K\xe4lbung");
    EXPECT_EQ(kalbung->Beschreibung, "Abkalbung eines Tieres");
    EXPECT_EQ(kalbung->Sprache, "deu");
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
    EXPECT_EQ(herkunft->Codes, lex.Codes("000017"));
    ASSERT_NE(herkunft->Codes, nullptr);
    EXPECT_EQ(herkunft->Codes->size(), 3u);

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
    EXPECT_TRUE(pflicht->Pflicht);
    EXPECT_EQ(pflicht->Reihenfolge, 1);
    const TLexZuordnung* frei = lex.Zuordnung("11", "800106");
    ASSERT_NE(frei, nullptr);
    EXPECT_FALSE(frei->Pflicht);
    EXPECT_EQ(frei->Reihenfolge, 2);
    EXPECT_EQ(lex.Zuordnung("11", "800107"), nullptr);
    EXPECT_EQ(lex.Zuordnung("22", "800105"), nullptr);
}

// Written with LF or CR alone, a dictionary reads the same.
TEST(Lexikon, AndereZeilenenden) {
    TScratch scratch;
    for (const std::string ende : {"\n", "\r"}) {
        std::string text = LexikonDatei();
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
        try {
            const TLexikon lex(pfad, PosixFileLayer());
            ADD_FAILURE() << "accepted " << text;
        } catch (const EKeinLexikon& e) {
            EXPECT_EQ(std::string(e.what()), "„" + pfad + "“ ist kein Datenlexikon");
        }
    }
    EXPECT_THROW(TLexikon(scratch.Path() + "/fehlt.ads", PosixFileLayer()), EInOutError);
}

}  // namespace
