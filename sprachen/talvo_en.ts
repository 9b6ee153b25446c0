<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Antwort</name>
    <message>
        <source>Spalte %1:</source>
        <translation>Column %1:</translation>
    </message>
    <message>
        <source>Antwort von Talvo auf die Datei &apos;%1&apos;: keine Fehler und keine Warnungen gefunden. Die Datei kann so bleiben.</source>
        <translation>Reply of Talvo to the file &apos;%1&apos;: no errors and no warnings found. The file can stay as it is.</translation>
    </message>
    <message>
        <source>keine Fehler, aber %1</source>
        <translation>no errors, but %1</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1, keine Warnungen</source>
        <translation>%1, no warnings</translation>
    </message>
    <message>
        <source>Antwort von Talvo auf die Datei &apos;%1&apos;: %2 gefunden.</source>
        <translation>Reply of Talvo to the file &apos;%1&apos;: %2 found.</translation>
    </message>
    <message>
        <source>So lesen Sie diese Antwort: Unten stehen die Zeilen Ihrer Datei, die nicht stimmen, jede unter der Zeile, die ihre Felder beschreibt (an zweiter Stelle steht dann ein F).</source>
        <translation>How to read this reply: below stand the lines of your file that are wrong, each under the line that describes its fields (its second character is then an F).</translation>
    </message>
    <message>
        <source>Unter jeder Zeile steht, was nicht stimmt; das Zeichen ^ zeigt auf die Stelle, die Regel (etwa S14) steht davor.</source>
        <translation>Under each line stands what is wrong; the character ^ points at the place, the rule (such as S14) stands before it.</translation>
    </message>
    <message>
        <source>Was die ganze Datei oder eine Zeile ohne Daten betrifft, steht gleich hier oben, mit der Nummer der Zeile in Ihrer Datei.</source>
        <translation>What concerns the whole file or a line without data stands right here at the top, with the number of the line in your file.</translation>
    </message>
    <message>
        <source>Bitte berichtigen Sie die Stellen in Ihrer Datei (nicht in dieser Antwort) und senden Sie die ganze Datei dann neu. Fehler verhindern das Einlesen, Warnungen sollten Sie prüfen.</source>
        <translation>Please correct these places in your file (not in this reply) and then send the whole file again. Errors prevent reading it in, warnings you should check.</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2:</source>
        <translation>Line %1, column %2:</translation>
    </message>
    <message>
        <source>Zeile %1:</source>
        <translation>Line %1:</translation>
    </message>
</context>
<context>
    <name>Aufbereitung</name>
    <message>
        <source>Keine Zahl</source>
        <translation>No number</translation>
    </message>
    <message>
        <source>Kein gültiges Datum</source>
        <translation>No valid date</translation>
    </message>
    <message>
        <source>Keine gültige Uhrzeit</source>
        <translation>No valid time</translation>
    </message>
    <message>
        <source>Code nicht im Codeverzeichnis</source>
        <translation>Code not in the code list</translation>
    </message>
    <message>
        <source>Kleiner als das Minimum laut Datenlexikon</source>
        <translation>Smaller than the minimum by the data dictionary</translation>
    </message>
    <message>
        <source>Größer als das Maximum laut Datenlexikon</source>
        <translation>Larger than the maximum by the data dictionary</translation>
    </message>
    <message>
        <source>Dem Absender unbekannt („|“)</source>
        <translation>Unknown to the sender (“|”)</translation>
    </message>
    <message>
        <source>%1 Uhr</source>
        <extracomment>An hour shown alone, that it does not read as a number: &quot;07 Uhr&quot;.</extracomment>
        <translation>%1 h</translation>
    </message>
</context>
<context>
    <name>Befund</name>
    <message>
        <source>Zeilenart, die ADIS nicht kennt</source>
        <translation>Line type that ADIS does not know</translation>
    </message>
    <message>
        <source>Statuszeichen, das ADIS nicht kennt (H, N, S, F, D)</source>
        <translation>Status character that ADIS does not know (H, N, S, F, D)</translation>
    </message>
    <message>
        <source>Zeile &quot;E&quot; oder &quot;Z&quot; mit einem anderen Status als N</source>
        <translation>Line &quot;E&quot; or &quot;Z&quot; with a status other than N</translation>
    </message>
    <message>
        <source>Entitätsnummer nicht aus 6 Ziffern</source>
        <translation>Entity number not of 6 digits</translation>
    </message>
    <message>
        <source>Definitionszeile nicht 8 + 11·k Zeichen lang</source>
        <translation>Definition line not 8 + 11·k characters long</translation>
    </message>
    <message>
        <source>Feldgruppe nicht 8 Ziffern Item, 2 Ziffern Länge, 1 Ziffer Nachkomma</source>
        <translation>Field group not 8 digits item, 2 digits length, 1 digit decimals</translation>
    </message>
    <message>
        <source>Feldlänge 0</source>
        <translation>Field length 0</translation>
    </message>
    <message>
        <source>Nachkommastellen nicht kleiner als die Feldlänge</source>
        <translation>Decimals not fewer than the field length</translation>
    </message>
    <message>
        <source>dasselbe Item zweimal in einer Definition</source>
        <translation>the same item twice in one definition</translation>
    </message>
    <message>
        <source>Wertzeile vor der ersten Definition (nicht angezeigt)</source>
        <translation>Value line before the first definition (not shown)</translation>
    </message>
    <message>
        <source>Wertzeile nach &quot;Z&quot; (nicht angezeigt)</source>
        <translation>Value line after &quot;Z&quot; (not shown)</translation>
    </message>
    <message>
        <source>Wertzeile nach &quot;DN&quot;, das kein &quot;DH&quot; geöffnet hat (nicht angezeigt)</source>
        <translation>Value line after a &quot;DN&quot; that no &quot;DH&quot; opened (not shown)</translation>
    </message>
    <message>
        <source>Wertzeile einer anderen Entität als ihre Definition</source>
        <translation>Value line of another entity than its definition</translation>
    </message>
    <message>
        <source>Wertzeile kürzer als ihre Definition</source>
        <translation>Value line shorter than its definition</translation>
    </message>
    <message>
        <source>Wertzeile länger als ihre Definition (nicht nur Leerzeichen)</source>
        <translation>Value line longer than its definition (not only blanks)</translation>
    </message>
    <message>
        <source>Entität in der Datei erneut mit anderen Feldern definiert</source>
        <translation>Entity defined again in the file with other fields</translation>
    </message>
    <message>
        <source>keine Zeile &quot;Z&quot; am Ende</source>
        <translation>no line &quot;Z&quot; at the end</translation>
    </message>
    <message>
        <source>Zeile außerhalb eines Blocks (nicht gelesen)</source>
        <translation>Line outside a block (not read)</translation>
    </message>
    <message>
        <source>Bytes nach Strg-Z</source>
        <translation>Bytes after Ctrl-Z</translation>
    </message>
    <message>
        <source>Zeilenenden nur LF, nur CR oder gemischt</source>
        <translation>Line ends LF only, CR only or mixed</translation>
    </message>
    <message>
        <source>LF ohne CR mitten in einer Zeile, Zeilenenden nur LF ohne --lf</source>
        <translation>LF without CR inside a line, line ends LF only without --lf</translation>
    </message>
    <message>
        <source>NUL-Byte</source>
        <translation>NUL byte</translation>
    </message>
    <message>
        <source>Byte, das Windows-1252 nicht belegt</source>
        <translation>Byte that Windows-1252 does not assign</translation>
    </message>
    <message>
        <source>Datei ohne Entität oder ohne &quot;DH&quot; am Anfang</source>
        <translation>File without an entity or without &quot;DH&quot; at the start</translation>
    </message>
    <message>
        <source>Wertzeile mit Status D (Löschung)</source>
        <translation>Value line with status D (deletion)</translation>
    </message>
    <message>
        <source>Wertzeile mit Status F (fehlerhaft)</source>
        <translation>Value line with status F (faulty)</translation>
    </message>
    <message>
        <source>Kommentarzeilen (ein Hinweis je Datei)</source>
        <translation>Comment lines (one note per file)</translation>
    </message>
    <message>
        <source>Zeilenart, die der Betrachter übergeht (S, R, F, I, O, T)</source>
        <translation>Line type the viewer passes over (S, R, F, I, O, T)</translation>
    </message>
    <message>
        <source>Definitionszeile mit Status S, F oder D (nicht gelesen)</source>
        <translation>Definition line with status S, F or D (not read)</translation>
    </message>
    <message>
        <source>Feld ohne Wert (ganz mit &quot;|&quot; gefüllt)</source>
        <translation>Field without a value (filled with &quot;|&quot;)</translation>
    </message>
    <message>
        <source>&quot;|&quot; mitten in einem Wert</source>
        <translation>&quot;|&quot; inside a value</translation>
    </message>
    <message>
        <source>Entität, die das Datenlexikon nicht kennt</source>
        <translation>Entity the data dictionary does not know</translation>
    </message>
    <message>
        <source>Item, das das Datenlexikon nicht kennt</source>
        <translation>Item the data dictionary does not know</translation>
    </message>
    <message>
        <source>Item laut Datenlexikon kein Mitglied der Entität (190004)</source>
        <translation>Item not a member of the entity by the data dictionary (190004)</translation>
    </message>
    <message>
        <source>Feldlänge anders als im Datenlexikon</source>
        <translation>Field length other than in the data dictionary</translation>
    </message>
    <message>
        <source>Nachkommastellen anders als im Datenlexikon</source>
        <translation>Decimals other than in the data dictionary</translation>
    </message>
    <message>
        <source>Pflicht- oder Schlüsselitem fehlt in der Definition</source>
        <translation>Mandatory or key item missing from the definition</translation>
    </message>
    <message>
        <source>Pflicht- oder Schlüsselitem ohne Wert</source>
        <translation>Mandatory or key item without a value</translation>
    </message>
    <message>
        <source>Keine Zahl in einem numerischen Item</source>
        <translation>No number in a numeric item</translation>
    </message>
    <message>
        <source>Zahl außerhalb von Minimum und Maximum des Datenlexikons</source>
        <translation>Number outside the data dictionary&apos;s minimum and maximum</translation>
    </message>
    <message>
        <source>Kein gültiges Datum oder keine gültige Uhrzeit im Format des Items</source>
        <translation>No valid date or time in the item&apos;s format</translation>
    </message>
    <message>
        <source>Code nicht im Codeverzeichnis des Items</source>
        <translation>Code not in the item&apos;s code list</translation>
    </message>
    <message>
        <source>Kopfentität 990001 fehlt</source>
        <translation>Header entity 990001 missing</translation>
    </message>
    <message>
        <source>Version des Datenlexikons im Kopf (900009) fehlt oder ist eine andere</source>
        <translation>Data dictionary version in the header (900009) missing or different</translation>
    </message>
    <message>
        <source>Mitgliedschaft, die das Datenlexikon nicht erklärt</source>
        <translation>Membership the data dictionary does not explain</translation>
    </message>
    <message>
        <source>Wertzeilen in Zeichen statt in Bytes aufgefüllt (UTF-8)</source>
        <translation>Value lines padded in characters instead of bytes (UTF-8)</translation>
    </message>
    <message>
        <source>Feldlänge mit Leerzeichen statt führender Null</source>
        <translation>Field length with a blank instead of a leading zero</translation>
    </message>
    <message>
        <source>Mitglied, das das Datenlexikon nicht beschreibt</source>
        <translation>Member the data dictionary does not describe</translation>
    </message>
    <message>
        <source>Itemnummer, die nicht mit &quot;00&quot; beginnt</source>
        <translation>Item number that does not start with &quot;00&quot;</translation>
    </message>
    <message>
        <source>Suche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Anforderung</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Einbinden</source>
        <translation>Include</translation>
    </message>
    <message>
        <source>Ausgabe</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Abschluss</source>
        <translation>Termination</translation>
    </message>
    <message>
        <source>Wertzeile mit %1 statt %2 Zeichen</source>
        <translation>value line of %1 instead of %2 characters</translation>
    </message>
    <message>
        <source>Schlüsselitem </source>
        <translation>key item </translation>
    </message>
    <message>
        <source>Pflichtitem </source>
        <translation>mandatory item </translation>
    </message>
    <message>
        <source>nach dem Blockende &quot;Z&quot; in Zeile %1</source>
        <translation>after the block end &quot;Z&quot; in line %1</translation>
    </message>
    <message>
        <source>nach &quot;DN&quot; in Zeile %1, das ohne &quot;DH&quot; keinen Block öffnet</source>
        <translation>after &quot;DN&quot; in line %1, which opens no block without &quot;DH&quot;</translation>
    </message>
    <message>
        <source>vor der ersten Definition &quot;DH&quot;</source>
        <translation>before the first definition &quot;DH&quot;</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>note</translation>
    </message>
    <message>
        <source>Die Zeile ist von unbekannter Art und wird nicht gelesen; beim Absender nachfragen, was sie enthalten soll (Zeilenart %1 gibt es in ADIS nicht, erwartet D, V, Z, C, E, S, R, F, I, O oder T)</source>
        <translation>The line is of an unknown type and is not read; ask the sender what it should hold (line type %1 does not exist in ADIS, expected D, V, Z, C, E, S, R, F, I, O or T)</translation>
    </message>
    <message>
        <source>Der Zeile fehlt die Angabe, ob sie Kopf, neue, gesuchte, fehlerhafte oder zu löschende Daten enthält; beim Absender nachfragen (Statuszeichen fehlt, erwartet H, N, S, F oder D)</source>
        <translation>The line does not say whether it holds header, new, searched, faulty or deleted data; ask the sender (status character missing, expected H, N, S, F or D)</translation>
    </message>
    <message>
        <source>Die Zeile ist mit einem unbekannten Status gekennzeichnet; beim Absender nachfragen (Statuszeichen %1 gibt es in ADIS nicht, erwartet H, N, S, F oder D)</source>
        <translation>The line is marked with an unknown status; ask the sender (status character %1 does not exist in ADIS, expected H, N, S, F or D)</translation>
    </message>
    <message>
        <source>Das Blockende ist ungewöhnlich gekennzeichnet: es wird trotzdem erkannt; beim Absender nachfragen (Zeile &apos;%1&apos; mit Status %2, erlaubt ist nur N)</source>
        <translation>The block end is marked unusually: it is recognized all the same; ask the sender (line &apos;%1&apos; with status %2, only N is allowed)</translation>
    </message>
    <message>
        <source>Das Ende der Teildatei ist ungewöhnlich gekennzeichnet: es wird trotzdem erkannt; beim Absender nachfragen (Zeile &apos;%1&apos; mit Status %2, erlaubt ist nur N)</source>
        <translation>The end of the part file is marked unusually: it is recognized all the same; ask the sender (line &apos;%1&apos; with status %2, only N is allowed)</translation>
    </message>
    <message>
        <source>Eine Entitätsnummer ist ungültig: die Zeile wird womöglich falsch zugeordnet; die Datei beim Absender berichtigen lassen (Entitätsnummer %1 hat nicht 6 Ziffern)</source>
        <translation>An entity number is invalid: the line may be assigned wrongly; have the sender correct the file (entity number %1 does not have 6 digits)</translation>
    </message>
    <message>
        <source>Die Beschreibung der Felder ist zu kurz, ihre Werte werden nicht gelesen (Definitionszeile mit %1 Zeichen, erwartet mindestens 8: Zeilenart, Status, 6 Ziffern Entität)</source>
        <translation>The description of the fields is too short, their values are not read (definition line of %1 characters, expected at least 8: line type, status, 6 digits entity)</translation>
    </message>
    <message>
        <source>Die Felder sind vermutlich in Gruppen zu 8 statt 11 Zeichen beschrieben (Item, Länge, Nachkommastellen): der Betrachter ordnet die Werte falsch zu; die Datei beim Absender in der üblichen Form neu erstellen lassen (Definitionszeile mit %1 Zeichen: %2 Gruppen zu 8 Zeichen, erwartet 8 + 11·k)</source>
        <translation>The fields are probably described in groups of 8 instead of 11 characters (item, length, decimals): the viewer assigns the values wrongly; have the sender make the file again in the usual form (definition line of %1 characters: %2 groups of 8 characters, expected 8 + 11·k)</translation>
    </message>
    <message>
        <source>In der %1. Feldgruppe (Item %2) fehlt vermutlich eine Ziffer: die Felder ab dort sind verschoben und ihre Werte falsch zugeordnet; die Definition beim Absender berichtigen lassen (Definitionszeile mit %3 Zeichen, die Gruppe hat 10 statt 11)</source>
        <translation>Field group %1 (item %2) probably lacks a digit: the fields from there on are shifted and their values assigned wrongly; have the sender correct the definition (definition line of %3 characters, the group has 10 instead of 11)</translation>
    </message>
    <message>
        <source>Die letzte Feldgruppe ist unvollständig (%1 statt 11 Zeichen): ihr Feld wird nicht gelesen; die Definition beim Absender berichtigen lassen (Definitionszeile mit %2 Zeichen, erwartet 8 + 11·k)</source>
        <translation>The last field group is incomplete (%1 instead of 11 characters): its field is not read; have the sender correct the definition (definition line of %2 characters, expected 8 + 11·k)</translation>
    </message>
    <message>
        <source>Die Länge %1 von Item %2 ist vermutlich zur Basis 36 geschrieben (%3): der Betrachter liest Länge 0 und ordnet die Werte danach falsch zu; den Absender bitten, Längen als zwei Dezimalziffern zu schreiben (Feldgruppe %4)</source>
        <translation>The length %1 of item %2 is probably written in base 36 (%3): the viewer reads length 0 and assigns the values after it wrongly; ask the sender to write lengths as two decimal digits (field group %4)</translation>
    </message>
    <message>
        <source>In der Beschreibung eines Felds steht ein Zeichen, das keine Ziffer ist: das Feld und die Werte danach werden womöglich falsch gelesen; die Definition beim Absender berichtigen lassen (Feldgruppe %1, erwartet 8 Ziffern Item, 2 Ziffern Länge und 1 Ziffer Nachkommastellen)</source>
        <translation>The description of a field holds a character that is no digit: the field and the values after it may be read wrongly; have the sender correct the definition (field group %1, expected 8 digits item, 2 digits length and 1 digit decimals)</translation>
    </message>
    <message>
        <source>Feld %1 ist ohne Platz für einen Wert beschrieben: es bleibt immer leer; die Definition beim Absender berichtigen lassen (Feld %1 hat die Länge 0)</source>
        <translation>Field %1 is described without room for a value: it always stays empty; have the sender correct the definition (field %1 has length 0)</translation>
    </message>
    <message>
        <source>Feld %1 hat mehr Stellen nach dem Komma als Platz: seine Werte werden womöglich falsch angezeigt; die Definition beim Absender berichtigen lassen (%2 Nachkommastellen bei Länge %3, erwartet weniger Nachkommastellen als Zeichen)</source>
        <translation>Field %1 has more decimals than room: its values may be shown wrongly; have the sender correct the definition (%2 decimals with length %3, expected fewer decimals than characters)</translation>
    </message>
    <message>
        <source>Item %1 ist zweimal beschrieben; die Definition beim Absender berichtigen lassen (Item steht zweimal in der Definition, schon als Feld %2)</source>
        <translation>Item %1 is described twice; have the sender correct the definition (item appears twice in the definition, already as field %2)</translation>
    </message>
    <message>
        <source>Werte ohne zugehörige Beschreibung: der Betrachter zeigt sie nicht; beim Absender nachfragen, wozu sie gehören (Wertzeile %1)</source>
        <translation>Values without a description of their own: the viewer does not show them; ask the sender what they belong to (value line %1)</translation>
    </message>
    <message>
        <source>Werte der Entität %1 stehen unter der Beschreibung einer anderen: der Betrachter zeigt sie dort, womöglich falsch zugeordnet; beim Absender nachfragen (Wertzeile unter der Definition von %2 in Zeile %3)</source>
        <translation>Values of entity %1 stand under the description of another: the viewer shows them there, possibly assigned wrongly; ask the sender (value line under the definition of %2 in line %3)</translation>
    </message>
    <message>
        <source>Zeile passt nicht zur fehlerhaften Definition, siehe dort (%1)</source>
        <translation>Line does not fit the faulty definition, see there (%1)</translation>
    </message>
    <message>
        <source>Am Zeilenende fehlt ein Zeichen: die Zeile wird gelesen, als stünden dort Leerzeichen; meist hat der Absender Leerzeichen am Ende weggelassen, nichts zu tun (%1)</source>
        <translation>One character is missing at the end of the line: the line is read as if blanks stood there; usually the sender left out blanks at the end, nothing to do (%1)</translation>
    </message>
    <message>
        <source>Am Zeilenende fehlen %1 Zeichen: die Zeile wird gelesen, als stünden dort Leerzeichen; meist hat der Absender Leerzeichen am Ende weggelassen, nichts zu tun (%2)</source>
        <translation>%1 characters are missing at the end of the line: the line is read as if blanks stood there; usually the sender left out blanks at the end, nothing to do (%2)</translation>
    </message>
    <message>
        <source>Am Ende der Zeile beginnt vermutlich eine weitere Zeile %1, deren Zeilenende fehlt: der Betrachter liest sie nicht und erkennt das Blockende nicht; die Datei beim Absender neu erstellen lassen (%2)</source>
        <translation>Another line %1 probably starts at the end of the line, its line end missing: the viewer does not read it and does not see the block end; have the sender make the file again (%2)</translation>
    </message>
    <message>
        <source>Am Ende der Zeile beginnt vermutlich eine weitere Zeile %1, deren Zeilenende fehlt: der Betrachter liest sie nicht; die Datei beim Absender neu erstellen lassen (%2)</source>
        <translation>Another line %1 probably starts at the end of the line, its line end missing: the viewer does not read it; have the sender make the file again (%2)</translation>
    </message>
    <message>
        <source>Die Zeile ist länger als festgelegt: den Rest ab Zeichen %1 zeigt der Betrachter nicht; beim Absender nachfragen, was dort steht (%2)</source>
        <translation>The line is longer than defined: the viewer does not show the rest from character %1 on; ask the sender what stands there (%2)</translation>
    </message>
    <message>
        <source>Entität %1 wird ein zweites Mal mit anderen Feldern beschrieben: die Werte danach gelten der neuen Beschreibung; meist nichts zu tun (schon in Zeile %2 mit anderen Feldern definiert)</source>
        <translation>Entity %1 is described a second time with other fields: the values after it follow the new description; usually nothing to do (already defined with other fields in line %2)</translation>
    </message>
    <message>
        <source>Die Datei endet ohne Abschluss: vermutlich ist sie unvollständig; beim Absender die vollständige Datei anfordern (keine Zeile &quot;Z&quot; im Block der Definition in Zeile %1)</source>
        <translation>The file ends without its end line: it is probably incomplete; ask the sender for the complete file (no line &quot;Z&quot; in the block of the definition in line %1)</translation>
    </message>
    <message>
        <source>Eine Beschreibung ohne Blockanfang wird nicht gelesen, ihre Werte auch nicht; die Datei beim Absender berichtigen lassen (&quot;DN&quot; %1, öffnet keinen Block, das tut nur &quot;DH&quot;)</source>
        <translation>A description without a block start is not read, nor are its values; have the sender correct the file (&quot;DN&quot; %1, opens no block, only &quot;DH&quot; does)</translation>
    </message>
    <message>
        <source>Eine Zeile außerhalb der Daten wird nicht gelesen; beim Absender nachfragen, wozu sie gehört (Zeile %1)</source>
        <translation>A line outside the data is not read; ask the sender what it belongs to (line %1)</translation>
    </message>
    <message>
        <source>Nach dem Dateiende-Zeichen folgt noch etwas: es wird nicht gelesen; meist Reste, nichts zu tun (%1 nach Strg-Z, das die Datei beendet)</source>
        <translation>Something follows the end-of-file character: it is not read; usually leftovers, nothing to do (%1 after Ctrl-Z, which ends the file)</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>byte</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Zeilenenden nur LF (%1); ADIS verlangt CR LF</source>
        <translation>Line ends LF only (%1); ADIS requires CR LF</translation>
    </message>
    <message>
        <source>Zeilenenden nur CR (%1); ADIS verlangt CR LF</source>
        <translation>Line ends CR only (%1); ADIS requires CR LF</translation>
    </message>
    <message>
        <source>Zeilenenden CR CR LF (%1, von Windows im Textmodus geschrieben), je als ein Zeilenende gelesen; ADIS verlangt CR LF</source>
        <translation>Line ends CR CR LF (%1, written by Windows in text mode), each read as one line end; ADIS requires CR LF</translation>
    </message>
    <message>
        <source>Gemischte Zeilenenden: diese Zeile endet mit %1, die erste mit %2; %3 anders als die erste</source>
        <translation>Mixed line ends: this line ends with %1, the first with %2; %3 differently from the first</translation>
    </message>
    <message>
        <source>Zeile endet</source>
        <translation>line ends</translation>
    </message>
    <message>
        <source>Zeilen enden</source>
        <translation>lines end</translation>
    </message>
    <message>
        <source>%1 (%2 LF): mit --lf lesen</source>
        <translation>%1 (%2 LF): read with --lf</translation>
    </message>
    <message>
        <source>LF ohne CR (%1-mal in dieser Zeile) beendet keine Zeile und zählt als Zeichen; eine Datei mit LF-Zeilenenden mit LF als Zeilenende lesen</source>
        <translation>LF without CR (%1 times in this line) ends no line and counts as a character; read a file with LF line ends with LF as line end</translation>
    </message>
    <message>
        <source>In der Zeile steht ein unsichtbares Nullzeichen, meist ein Fehler beim Schreiben der Datei; beim Absender nachfragen (NUL-Byte, %1-mal in dieser Zeile)</source>
        <translation>The line holds an invisible null character, usually a fault in writing the file; ask the sender (NUL byte, %1 times in this line)</translation>
    </message>
    <message>
        <source>Byte %1 ist in %2 nicht belegt (%3 in dieser Zeile)</source>
        <translation>Byte %1 is not assigned in %2 (%3 in this line)</translation>
    </message>
    <message>
        <source>solches Byte</source>
        <translation>such byte</translation>
    </message>
    <message>
        <source>solche Bytes</source>
        <translation>such bytes</translation>
    </message>
    <message>
        <source>%1; mit --ohne-kopf lesen</source>
        <translation>%1; read with --ohne-kopf</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Entität (keine Zeile &quot;DH&quot;)</source>
        <translation>The file holds no entity (no line &quot;DH&quot;)</translation>
    </message>
    <message>
        <source>Diese Daten sind zum Löschen markiert: ein Import löscht sie; prüfen, ob das gewollt ist (Wertzeile mit Status D)</source>
        <translation>These data are marked for deletion: an import deletes them; check whether that is meant (value line with status D)</translation>
    </message>
    <message>
        <source>Der Absender hat diese Daten als fehlerhaft markiert; vor der Übernahme beim Absender nachfragen (Wertzeile mit Status F)</source>
        <translation>The sender marked these data as faulty; ask the sender before taking them over (value line with status F)</translation>
    </message>
    <message>
        <source>%1 (Zeile %2%3): der Betrachter zeigt sie nicht; nichts zu tun</source>
        <translation>%1 (line %2%3): the viewer does not show it; nothing to do</translation>
    </message>
    <message>
        <source>%1 (Zeilen %2%3): der Betrachter zeigt sie nicht; nichts zu tun</source>
        <translation>%1 (lines %2%3): the viewer does not show them; nothing to do</translation>
    </message>
    <message>
        <source>Kommentarzeile</source>
        <translation>comment line</translation>
    </message>
    <message>
        <source>Kommentarzeilen</source>
        <translation>comment lines</translation>
    </message>
    <message>
        <source>Eine Zeile der Art &quot;%1&quot; wird übergangen; nichts zu tun (Zeile &apos;%2&apos; wird nicht gelesen)</source>
        <translation>A line of type &quot;%1&quot; is passed over; nothing to do (line &apos;%2&apos; is not read)</translation>
    </message>
    <message>
        <source>Eine Beschreibung wird übergangen: die Werte danach werden der Beschreibung davor zugeordnet, womöglich falsch; beim Absender nachfragen (Definitionszeile mit Status %1 liest der Betrachter nicht)</source>
        <translation>A description is passed over: the values after it are assigned to the description before, possibly wrongly; ask the sender (the viewer does not read a definition line with status %1)</translation>
    </message>
    <message>
        <source>Feld %1 ist leer, der Wert ist dem Absender unbekannt; nichts zu tun (ganz mit &apos;|&apos; gefüllt)</source>
        <translation>Field %1 is empty, the value is unknown to the sender; nothing to do (filled with &apos;|&apos;)</translation>
    </message>
    <message>
        <source>Im Wert von Feld %1 steht ein Zeichen für &quot;unbekannt&quot;: der Wert ist womöglich unvollständig; beim Absender nachfragen (&apos;|&apos; mitten im Wert %2)</source>
        <translation>The value of field %1 holds a character for &quot;unknown&quot;: the value may be incomplete; ask the sender (&apos;|&apos; inside the value %2)</translation>
    </message>
    <message>
        <source>Unbekannte Entität: ein passendes Datenlexikon laden oder beim Absender nachfragen (Entität %1 steht nicht im Datenlexikon)</source>
        <translation>Unknown entity: load a fitting data dictionary or ask the sender (entity %1 is not in the data dictionary)</translation>
    </message>
    <message>
        <source>Unbekanntes Item: seine Werte bleiben ungeprüft; ein passendes Datenlexikon laden oder beim Absender nachfragen (Item %1 steht nicht im Datenlexikon)</source>
        <translation>Unknown item: its values stay unchecked; load a fitting data dictionary or ask the sender (item %1 is not in the data dictionary)</translation>
    </message>
    <message>
        <source>Ein Item steht in einer Entität, zu der es nicht gehört; beim Absender nachfragen (Item %1 gehört laut Datenlexikon nicht zur Entität %2)</source>
        <translation>An item stands in an entity it does not belong to; ask the sender (by the data dictionary, item %1 does not belong to entity %2)</translation>
    </message>
    <message>
        <source>Ein Feld ist anders lang als üblich; Absender dürfen abweichen, meist nichts zu tun (Feld %1 mit Länge %2: das Datenlexikon erwartet %3)</source>
        <translation>A field has an unusual length; senders may differ, usually nothing to do (field %1 of length %2: the data dictionary expects %3)</translation>
    </message>
    <message>
        <source>Ein Feld hat andere Nachkommastellen als üblich: Zahlen werden womöglich mit dem Komma an anderer Stelle gelesen; beim Absender nachfragen (Feld %1 mit %2 Nachkommastellen: das Datenlexikon erwartet %3)</source>
        <translation>A field has unusual decimals: numbers may be read with the decimal point elsewhere; ask the sender (field %1 with %2 decimals: the data dictionary expects %3)</translation>
    </message>
    <message>
        <source>Ein Schlüsselfeld fehlt ganz; die Datei beim Absender vervollständigen lassen (%1%2 (%3) fehlt in der Definition der Entität %4)</source>
        <translation>A key field is missing altogether; have the sender complete the file (%1%2 (%3) is missing from the definition of entity %4)</translation>
    </message>
    <message>
        <source>Eine Pflichtangabe fehlt ganz; die Datei beim Absender vervollständigen lassen (%1%2 (%3) fehlt in der Definition der Entität %4)</source>
        <translation>A mandatory field is missing altogether; have the sender complete the file (%1%2 (%3) is missing from the definition of entity %4)</translation>
    </message>
    <message>
        <source>Ein Schlüsselfeld ist leer; beim Absender nachfragen (%1%2 (%3) ohne Wert%4)</source>
        <translation>A key field is empty; ask the sender (%1%2 (%3) without a value%4)</translation>
    </message>
    <message>
        <source>Eine Pflichtangabe ist leer; beim Absender nachfragen (%1%2 (%3) ohne Wert%4)</source>
        <translation>A mandatory field is empty; ask the sender (%1%2 (%3) without a value%4)</translation>
    </message>
    <message>
        <source>: nur &apos;|&apos;, dem Absender unbekannt</source>
        <translation>: only &apos;|&apos;, unknown to the sender</translation>
    </message>
    <message>
        <source>Eine Zahl enthält andere Zeichen als Ziffern; beim Absender berichtigen lassen (Wert %1 von Item %2 ist keine Zahl, erwartet ein Vorzeichen und Ziffern)</source>
        <translation>A number holds characters other than digits; have the sender correct it (value %1 of item %2 is no number, expected a sign and digits)</translation>
    </message>
    <message>
        <source>Ein Wert ist kleiner als erlaubt; beim Absender nachfragen (Wert %1 (%2) von Item %3 unter dem Minimum %4 laut Datenlexikon)</source>
        <translation>A value is smaller than allowed; ask the sender (value %1 (%2) of item %3 below the minimum %4 by the data dictionary)</translation>
    </message>
    <message>
        <source>Ein Wert ist größer als erlaubt; beim Absender nachfragen (Wert %1 (%2) von Item %3 über dem Maximum %4 laut Datenlexikon)</source>
        <translation>A value is larger than allowed; ask the sender (value %1 (%2) of item %3 above the maximum %4 by the data dictionary)</translation>
    </message>
    <message>
        <source>Eine Uhrzeit ist ungültig; beim Absender berichtigen lassen (Wert %1 von Item %2 ist keine gültige Uhrzeit im Format %3)</source>
        <translation>A time is invalid; have the sender correct it (value %1 of item %2 is no valid time in the format %3)</translation>
    </message>
    <message>
        <source>Ein Datum ist ungültig; beim Absender berichtigen lassen (Wert %1 von Item %2 ist kein gültiges Datum im Format %3)</source>
        <translation>A date is invalid; have the sender correct it (value %1 of item %2 is no valid date in the format %3)</translation>
    </message>
    <message>
        <source>Ein Code ist unbekannt; beim Absender nachfragen oder ein neueres Datenlexikon laden (Code %1 nicht im Codeverzeichnis %2 von Item %3)</source>
        <translation>A code is unknown; ask the sender or load a newer data dictionary (code %1 not in code list %2 of item %3)</translation>
    </message>
    <message>
        <source>Die Kopfentität 990001 fehlt: die Datei nennt die Version ihres Datenlexikons nicht</source>
        <translation>The header entity 990001 is missing: the file does not name the version of its data dictionary</translation>
    </message>
    <message>
        <source>Die Kopfentität 990001 nennt keine Version des Datenlexikons (Item 900009)</source>
        <translation>The header entity 990001 names no version of the data dictionary (item 900009)</translation>
    </message>
    <message>
        <source>Die Datei nennt das Datenlexikon in Version %1, das geladene nennt keine Version</source>
        <translation>The file names the data dictionary in version %1, the loaded one names no version</translation>
    </message>
    <message>
        <source>Die Datei nennt das Datenlexikon in Version %1, geladen ist Version %2</source>
        <translation>The file names the data dictionary in version %1, version %2 is loaded</translation>
    </message>
    <message>
        <source>Datenlexikon: Mitgliedschaft %1 von Item %2 in Entität %3 ist unbekannt und gilt als optional</source>
        <translation>Data dictionary: membership %1 of item %2 in entity %3 is unknown and counts as optional</translation>
    </message>
    <message>
        <source>%1 Wertzeile passt nur in Zeichen gezählt zu ihrer Definition, nicht in Bytes (aufgefüllt wie von Python): ihre Felder werden nach Zeichen geschnitten; die erste ist Zeile %2</source>
        <translation>%1 value line fits its definition only counted in characters, not in bytes (padded as Python does): its fields are cut by characters; the first is line %2</translation>
    </message>
    <message>
        <source>%1 Wertzeilen passen nur in Zeichen gezählt zu ihrer Definition, nicht in Bytes (aufgefüllt wie von Python): ihre Felder werden nach Zeichen geschnitten; die erste ist Zeile %2</source>
        <translation>%1 value lines fit their definition only counted in characters, not in bytes (padded as Python does): their fields are cut by characters; the first is line %2</translation>
    </message>
    <message>
        <source>Die Länge %1 von Item %2 hat ein Leerzeichen statt einer führenden Null: gelesen als %3, nichts zu tun (Feldgruppe %4)</source>
        <translation>The length %1 of item %2 has a blank instead of a leading zero: read as %3, nothing to do (field group %4)</translation>
    </message>
    <message>
        <source>Das Datenlexikon nennt Item %1 als Mitglied der Entität %2, beschreibt es aber nicht: seine Werte bleiben ungeprüft; eine Lücke des Datenlexikons, nicht der Datei</source>
        <translation>The data dictionary names item %1 as a member of entity %2 but does not describe it: its values stay unchecked; a gap of the data dictionary, not of the file</translation>
    </message>
    <message>
        <source>Item %1 wird als %2 angezeigt, wie ein Item, das mit &quot;00&quot; beginnt: leicht zu verwechseln; beim Absender nachfragen (Itemnummer beginnt nicht mit &quot;00&quot;)</source>
        <translation>Item %1 is shown as %2, like an item that starts with &quot;00&quot;: easily confused; ask the sender (item number does not start with &quot;00&quot;)</translation>
    </message>
</context>
<context>
    <name>Bericht</name>
    <message>
        <source>nur die ersten %1 von %2 Befunden aufgeführt</source>
        <translation>only the first %1 of %2 findings listed</translation>
    </message>
    <message>
        <source>%1 (ohne Version)</source>
        <translation>%1 (without version)</translation>
    </message>
    <message>
        <source>%1 (Version %2)</source>
        <translation>%1 (version %2)</translation>
    </message>
    <message>
        <source>Datenlexikon %1, gewählt nach dem Kopf der Datei</source>
        <translation>data dictionary %1, chosen by the file&apos;s header</translation>
    </message>
    <message>
        <source>kein Datenlexikon in %1 hat die Version &apos;%2&apos;</source>
        <translation>no data dictionary in %1 has version &apos;%2&apos;</translation>
    </message>
    <message>
        <source>der Kopf der Datei nennt keine Version ihres Datenlexikons</source>
        <translation>the file&apos;s header names no version of its data dictionary</translation>
    </message>
    <message>
        <source>; ohne Datenlexikon geprüft</source>
        <translation>; checked without a data dictionary</translation>
    </message>
    <message>
        <source>; geprüft mit %1</source>
        <translation>; checked with %1</translation>
    </message>
    <message>
        <source>Datenlexikon %1</source>
        <translation>data dictionary %1</translation>
    </message>
    <message>
        <source>; abgebrochen: </source>
        <translation>; stopped: </translation>
    </message>
</context>
<context>
    <name>Datensatz</name>
    <message>
        <source>Dateien</source>
        <translation>files</translation>
    </message>
    <message>
        <source>von</source>
        <translation>of</translation>
    </message>
    <message>
        <source>Die Datei wurde während der Ausgabe geändert</source>
        <translation>The file was changed while it was written out</translation>
    </message>
    <message>
        <source>Die Datei kann nicht mehr gelesen werden</source>
        <translation>The file can no longer be read</translation>
    </message>
    <message>
        <source>Hilfe: talvo-export --help
</source>
        <translation>Help: talvo-export --help
</translation>
    </message>
    <message>
        <source>unlesbares Journal, bleibt liegen</source>
        <translation>unreadable journal, left in place</translation>
    </message>
    <message>
        <source>: nicht lesbar, bleibt als _schema.json.unlesbar; neu geschrieben</source>
        <translation>: not readable, kept as _schema.json.unlesbar; written anew</translation>
    </message>
    <message>
        <source>ein Eintrag unter &quot;%1&quot; ist nicht lesbar und bleibt, wie er ist: %2</source>
        <translation>an entry under &quot;%1&quot; is not readable and stays as it is: %2</translation>
    </message>
</context>
<context>
    <name>EInOutError</name>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Zu viele Dateien geöffnet</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Die Datei wird gerade von einem anderen Programm geschrieben (I/O-Fehler 32)</source>
        <translation>Another program is writing the file right now (I/O error 32)</translation>
    </message>
    <message>
        <source>Lesen nach Dateiende (EOF)</source>
        <translation>Read past the end of the file (EOF)</translation>
    </message>
    <message>
        <source>Kapazität der Diskette/Festplatte erschöpft</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Ungültige numerische Eingabe</source>
        <translation>Invalid numeric input</translation>
    </message>
    <message>
        <source>I/O-Fehler %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>Keine gewöhnliche Datei</source>
        <translation>Not a regular file</translation>
    </message>
</context>
<context>
    <name>Einzahl</name>
    <message>
        <source>Fehler</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>note</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>line</translation>
    </message>
    <message>
        <source>Entität</source>
        <translation>entity</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>: --lf liest sie</source>
        <translation>: --lf reads it</translation>
    </message>
    <message>
        <source>: --ohne-kopf liest sie</source>
        <translation>: --ohne-kopf reads it</translation>
    </message>
    <message>
        <source>Entität %1 gibt es nicht; die Datei hat %2</source>
        <translation>There is no entity %1; the file has %2</translation>
    </message>
    <message>
        <source> (--csv zählt ab 1 in der Reihenfolge der Datei: Entität %1 ist die %2.)</source>
        <translation> (--csv counts from 1 in the order of the file: entity %1 is number %2.)</translation>
    </message>
    <message>
        <source>: Die Datei enthält keine Entität (keine Zeile &quot;DH&quot;)
</source>
        <translation>: The file holds no entity (no line &quot;DH&quot;)
</translation>
    </message>
    <message>
        <source>Die Datei wurde während der Ausgabe geändert</source>
        <translation>The file was changed while it was written out</translation>
    </message>
    <message>
        <source>die Ausgabe darf nicht in die Eingabedatei gehen</source>
        <translation>the output must not go to the input file</translation>
    </message>
    <message>
        <source>die Ausgabe darf nicht in das Datenlexikon gehen</source>
        <translation>the output must not go to the data dictionary</translation>
    </message>
    <message>
        <source>--format braucht json, jsonl oder csv, nicht &quot;</source>
        <translation>--format needs json, jsonl or csv, not &quot;</translation>
    </message>
    <message>
        <source>--ziel braucht einen Ordner</source>
        <translation>--ziel needs a folder</translation>
    </message>
    <message>
        <source>--sqlite braucht den Namen der Datenbank</source>
        <translation>--sqlite needs the name of the database</translation>
    </message>
    <message>
        <source>-j braucht eine Zahl</source>
        <translation>-j needs a number</translation>
    </message>
    <message>
        <source>-j braucht eine Zahl von 1 bis 1024, nicht &quot;</source>
        <translation>-j needs a number from 1 to 1024, not &quot;</translation>
    </message>
    <message>
        <source>--bekannte braucht ueberspringen oder ersetzen</source>
        <translation>--bekannte needs ueberspringen or ersetzen</translation>
    </message>
    <message>
        <source>--bekannte braucht ueberspringen oder ersetzen, nicht &quot;</source>
        <translation>--bekannte needs ueberspringen or ersetzen, not &quot;</translation>
    </message>
    <message>
        <source>unbekannte Option </source>
        <translation>unknown option </translation>
    </message>
    <message>
        <source>keine Datei angegeben</source>
        <translation>no file given</translation>
    </message>
    <message>
        <source>nur eine Datei auf einmal</source>
        <translation>only one file at a time</translation>
    </message>
    <message>
        <source>--ziel und --sqlite schließen einander aus</source>
        <translation>--ziel and --sqlite exclude each other</translation>
    </message>
    <message>
        <source> geht nicht mit --csv, --summary oder -o</source>
        <translation> does not go with --csv, --summary or -o</translation>
    </message>
    <message>
        <source> braucht Dateinamen, nicht die Standardeingabe</source>
        <translation> needs file names, not standard input</translation>
    </message>
    <message>
        <source>--ziel braucht --format jsonl oder csv</source>
        <translation>--ziel needs --format jsonl or csv</translation>
    </message>
    <message>
        <source>--format geht nicht mit --sqlite</source>
        <translation>--format does not go with --sqlite</translation>
    </message>
    <message>
        <source>--csv schreibt CSV; --format </source>
        <translation>--csv writes CSV; --format </translation>
    </message>
    <message>
        <source> passt nicht dazu</source>
        <translation> does not fit</translation>
    </message>
    <message>
        <source>--format und --summary schließen einander aus</source>
        <translation>--format and --summary exclude each other</translation>
    </message>
    <message>
        <source>--namen braucht --lexikon und --format jsonl</source>
        <translation>--namen needs --lexikon and --format jsonl</translation>
    </message>
    <message>
        <source>--bekannte braucht --sqlite</source>
        <translation>--bekannte needs --sqlite</translation>
    </message>
    <message>
        <source>--csv und --summary schließen einander aus</source>
        <translation>--csv and --summary exclude each other</translation>
    </message>
    <message>
        <source>--aufbereitet und --summary schließen einander aus</source>
        <translation>--aufbereitet and --summary exclude each other</translation>
    </message>
    <message>
        <source>--lexikon und --summary schließen einander aus</source>
        <translation>--lexikon and --summary exclude each other</translation>
    </message>
    <message>
        <source>--csv braucht die Nummer einer Entität</source>
        <translation>--csv needs the number of an entity</translation>
    </message>
    <message>
        <source>--csv braucht eine Nummer ab 1, nicht &quot;</source>
        <translation>--csv needs a number from 1, not &quot;</translation>
    </message>
    <message>
        <source>--separator braucht genau ein ASCII-Zeichen (außer Anführungszeichen)</source>
        <translation>--separator needs exactly one ASCII character (not a quote)</translation>
    </message>
    <message>
        <source>--format braucht json, jsonl oder csv</source>
        <translation>--format needs json, jsonl or csv</translation>
    </message>
    <message>
        <source>--statistik geht nicht mit --ziel, --sqlite, --summary oder --namen</source>
        <translation>--statistik does not go with --ziel, --sqlite, --summary or --namen</translation>
    </message>
    <message>
        <source>--statistik schreibt JSON oder CSV, nicht --format jsonl</source>
        <translation>--statistik writes JSON or CSV, not --format jsonl</translation>
    </message>
    <message>
        <source>--format csv braucht --csv N (eine Entität), --statistik oder --ziel</source>
        <translation>--format csv needs --csv N (one entity), --statistik or --ziel</translation>
    </message>
</context>
<context>
    <name>Hilfe</name>
    <message>
        <source>Aufruf: talvo-export [Optionen] DATEI
       talvo-export --format jsonl|csv --ziel ORDNER [Optionen] DATEI...
       talvo-export --sqlite DATENBANK [Optionen] DATEI...
Gibt den Inhalt einer ADIS-Datei so aus, wie ihn der Talvo-Betrachter zeigt,
oder schreibt viele ADIS-Dateien in einen Ordner oder eine SQLite-Datenbank,
die Spark, DuckDB, SQLite oder pandas unmittelbar lesen.

DATEI &quot;-&quot; ist die Standardeingabe. Was aus einer Pipe kommt (Standardeingabe
oder benannte Pipe), wird erst vollständig in eine temporäre Datei in $TMPDIR
(sonst /tmp) kopiert und dann gelesen; die Kopie wird danach gelöscht. Geräte
wie /dev/zero werden nicht gelesen.

Ohne Option: die ganze Datei als JSON (UTF-8), ein Objekt je Entität mit
&quot;entity&quot;, &quot;fields&quot;, &quot;lines&quot; (die gespeicherten Wertzeilen) und &quot;rows&quot;
(der Text jeder Zelle, wie ihn das Raster zeigt).

  --format F     json (Vorgabe), jsonl oder csv. jsonl: je Wertzeile ein
                 JSON-Objekt in einer Zeile: {&quot;entity&quot;: &quot;000011&quot;, &quot;line&quot;: 12,
                 &quot;status&quot;: &quot;N&quot;, &quot;values&quot;: {&quot;800105&quot;: &quot;007&quot;, ...}} mit der
                 Zeilennummer in der Datei, dem Statuszeichen und den Werten
                 nach Itemnummer. csv ohne --ziel braucht --csv N oder
                 --statistik.
  --namen        mit --format jsonl und --lexikon: Schlüssel der Werte sind
                 die Namen aus dem Lexikon (die Nummer, wo es keinen oder
                 einen doppelten Namen hat)
  --ziel ORDNER  alle DATEIen in ORDNER, je Entität ein Unterordner:
                 ORDNER/entity=NUMMER/DATEINAME.HASH.jsonl (HASH aus dem Pfad;
                 ohne &quot;entity&quot; im Objekt)
                 oder .csv (Kopfzeile line,status,Itemnummern; Komma, LF, kein
                 Byte-Order-Mark; Werte wie in jsonl), dazu ORDNER/_schema.json
                 mit Feldern, Längen, Nachkommastellen, Namen, Typen und
                 Einheiten aller je geschriebenen Dateien. Jede Ausgabe entsteht
                 daneben und erscheint erst vollständig; ein neuer Lauf mit
                 derselben Datei ersetzt alle ihre Ausgaben.
  --sqlite DB    alle DATEIen in die SQLite-Datenbank DB: je Entität eine
                 Tabelle (Name: die Entitätsnummer) mit _datei (id in _quellen),
                 _zeile (Zeile in der Datei), _status und einer Spalte je Item;
                 _quellen nennt Pfad, Größe, Änderungszeit und Lexikon jeder
                 Datei, _entitaeten und _felder die Namen; je benannter Entität
                 eine Sicht mit ihrem Namen. Mit --aufbereitet INTEGER, REAL
                 oder TEXT nach Lexikon und Nachkommastellen, sonst TEXT.
  --bekannte B   mit --sqlite, für eine Datei, die schon unverändert in der
                 Datenbank steht: ueberspringen (Vorgabe) oder ersetzen. Eine
                 geänderte Datei wird immer ersetzt.
  -j N           N Dateien zugleich (Vorgabe: die Zahl der Prozessorkerne)
  --csv N        nur Entität N (ab 1 gezählt) als CSV für Tabellenkalkulationen:
                 Kopfzeile mit den Itemnummern, dann eine Zeile je Wertzeile;
                 UTF-8 mit Byte-Order-Mark
  --separator Z  Trennzeichen für CSV, ein ASCII-Zeichen (Vorgabe: Semikolon,
                 mit --ziel Komma; &quot;tab&quot; für Tabulator)
  --summary      je Entität eine Zeile: laufende Nummer, Entität, Zahl der
                 Felder, Zahl der Wertzeilen (durch Tabulatoren getrennt)
  --statistik    statt der Werte die Statistik jedes Felds jeder Entität:
                 Zeilen, vorhandene, fehlende (&quot;?&quot;), unbekannte (&quot;|&quot;) und
                 leere Werte, verschiedene und häufigste Werte, bei Zahlen und
                 Datum Minimum, Maximum, Mittel, Quartile und Histogramm, mit
                 --lexikon Codes mit Bedeutung und Werte außerhalb des Bereichs;
                 als JSON, mit --format csv als CSV (eine Zeile je Feld), mit
                 --csv N nur Entität N als CSV
  --lexikon LEX  Namen aus dem ADED-Datenlexikon LEX (eine ADIS-Datei): in JSON
                 je Entität &quot;name&quot; und &quot;description&quot;, je Feld &quot;name&quot;,
                 &quot;description&quot;, &quot;type&quot;, &quot;unit&quot; und &quot;codes&quot; (Code und
                 Bedeutung); null, wo das Lexikon nichts hat. In CSV steht in
                 der Kopfzeile Nummer und Name, etwa &quot;800105 Nummer der Kalbung&quot;.
                 Ist LEX kein Datenlexikon, ist das ein falscher Aufruf.
  --aufbereitet  Werte aufbereitet wie im Betrachter (&quot;Werte aufbereiten&quot;):
                 Zahlen mit ihren Nachkommastellen, Datum, Uhrzeit und Codes
                 mit Bedeutung (diese drei nur mit --lexikon). In JSON ist eine
                 Zahl eine JSON-Zahl mit Dezimalpunkt, ein leerer Wert null;
                 Datum, Uhrzeit und Codes bleiben Text wie in der Datei. In
                 CSV mit Semikolon gilt das Dezimalkomma, sonst der Punkt.
  --underscore   Leerzeichen in Werten als Unterstrich zeigen; mit --aufbereitet
                 im aufbereiteten Text, wie im Betrachter
  --lf           auch LF allein beendet eine Zeile (Dateien mit LF-Zeilenenden);
                 ohne --lf wird eine Datei, deren Zeilen mit LF allein enden,
                 nicht ausgegeben (Exit-Status 1). CR CR LF ist ein Zeilenende.
  --ohne-kopf    &quot;DN&quot; öffnet einen Block wie &quot;DH&quot; (Dateien ohne Kopfzeile
                 &quot;DH&quot;); ohne die Option wird eine Datei, die mit &quot;DN&quot; statt
                 &quot;DH&quot; beginnt, nicht ausgegeben (Exit-Status 1)
  --zeichensatz Z  Zeichensatz der Datei: auto (Vorgabe: UTF-8, wenn alle Bytes
                 gültiges UTF-8 sind und mindestens ein Zeichen mehrere Bytes hat,
                 sonst Windows-1252), windows-1252, utf-8, windows-1250,
                 iso-8859-1, iso-8859-2 oder iso-8859-15; auch cp1252, cp1250,
                 latin1, latin2, latin9, gleich ob groß oder klein geschrieben
  -o AUSGABE     in die Datei AUSGABE schreiben statt auf die Standardausgabe
                 (&quot;-&quot;: Standardausgabe), niemals in die Eingabedatei. Die
                 Ausgabe entsteht als temporäre Datei daneben und ersetzt
                 AUSGABE erst, wenn alles geschrieben ist; bei einem Fehler
                 bleibt AUSGABE unverändert. Die Zugriffsrechte einer
                 vorhandenen AUSGABE bleiben. Geräte, Pipes und symbolische
                 Verweise werden unmittelbar beschrieben.
  --             Ende der Optionen: was folgt, sind Dateien (auch &quot;-x.ads&quot;)
  --help         diese Hilfe
  --version      die Versionsnummer

--summary zeigt weder Werte noch Namen und geht nicht zusammen mit
--lexikon oder --aufbereitet.

Mit --ziel oder --sqlite wird eine Datei, die nicht gelesen werden kann, auf
der Standardfehlerausgabe genannt; die anderen werden geschrieben. Ist die
Standardfehlerausgabe ein Terminal, zeigt eine Zeile den Fortschritt.

Exit-Status: 0 in Ordnung, 1 Lese- oder Schreibfehler (auch beim
Datenlexikon, bei einer von vielen Dateien, zu wenig Arbeitsspeicher oder
keine gewöhnliche Datei; eine Datei mit LF-Zeilenenden ohne --lf, eine ohne
&quot;DH&quot; am Anfang ohne --ohne-kopf, --csv N bei einer Datei ohne Entität),
2 falscher Aufruf (auch ein Datenlexikon, das keines ist).
</source>
        <translation>Usage: talvo-export [options] FILE
       talvo-export --format jsonl|csv --ziel FOLDER [options] FILE...
       talvo-export --sqlite DATABASE [options] FILE...
Writes out the content of an ADIS file as the Talvo viewer shows it, or
writes many ADIS files into a folder or an SQLite database that Spark,
DuckDB, SQLite or pandas read directly.

FILE &quot;-&quot; is standard input. What comes from a pipe (standard input or a
named pipe) is first copied whole into a temporary file in $TMPDIR (else
/tmp) and then read; the copy is deleted afterwards. Devices such as
/dev/zero are not read.

Without an option: the whole file as JSON (UTF-8), one object per entity with
&quot;entity&quot;, &quot;fields&quot;, &quot;lines&quot; (the value lines stored) and &quot;rows&quot; (the text of
each cell as the grid shows it).

  --format F     json (default), jsonl or csv. jsonl: one JSON object per
                 value line on a line of its own: {&quot;entity&quot;: &quot;000011&quot;, &quot;line&quot;: 12,
                 &quot;status&quot;: &quot;N&quot;, &quot;values&quot;: {&quot;800105&quot;: &quot;007&quot;, ...}} with the
                 line number in the file, the status character and the values
                 by item number. csv without --ziel needs --csv N or
                 --statistik.
  --namen        with --format jsonl and --lexikon: the keys of the values are
                 the names from the dictionary (the number where it has no
                 name or a name twice)
  --ziel FOLDER  every FILE into FOLDER, one subfolder per entity:
                 FOLDER/entity=NUMBER/FILENAME.HASH.jsonl (HASH of the path;
                 without &quot;entity&quot; in the object)
                 or .csv (header line,status,item numbers; comma, LF, no
                 byte order mark; values as in jsonl), and FOLDER/_schema.json
                 with fields, lengths, decimals, names, types and units of
                 every file ever written. Each output is made beside its
                 target and appears only when complete; a new run with the
                 same file replaces all of its outputs.
  --sqlite DB    every FILE into the SQLite database DB: one table per entity
                 (named by the entity number) with _datei (id in _quellen),
                 _zeile (line in the file), _status and one column per item;
                 _quellen names path, size, modification time and dictionary
                 of each file, _entitaeten and _felder the names; a view
                 named after each named entity. With --aufbereitet INTEGER,
                 REAL or TEXT by dictionary and decimals, else TEXT.
  --bekannte B   with --sqlite, for a file that is in the database already,
                 unchanged: ueberspringen (skip, default) or ersetzen
                 (replace). A changed file is always replaced.
  -j N           N files at once (default: the number of processor cores)
  --csv N        only entity N (counted from 1) as CSV for spreadsheets:
                 a header with the item numbers, then one row per value line;
                 UTF-8 with byte order mark
  --separator Z  separator for CSV, one ASCII character (default: semicolon,
                 with --ziel comma; &quot;tab&quot; for a tab)
  --summary      one line per entity: running number, entity, number of
                 fields, number of value lines (separated by tabs)
  --statistik    instead of the values the statistics of every field of every
                 entity: lines, present, missing (&quot;?&quot;), unknown (&quot;|&quot;) and
                 empty values, distinct and most frequent values, for numbers
                 and dates minimum, maximum, mean, quartiles and histogram,
                 with --lexikon codes with their meaning and values out of
                 range; as JSON, with --format csv as CSV (one line per
                 field), with --csv N only entity N as CSV
  --lexikon LEX  names from the ADED data dictionary LEX (an ADIS file): in
                 JSON &quot;name&quot; and &quot;description&quot; per entity, &quot;name&quot;,
                 &quot;description&quot;, &quot;type&quot;, &quot;unit&quot; and &quot;codes&quot; (code and meaning)
                 per field; null where the dictionary has nothing. In CSV the
                 header holds number and name, such as &quot;800105 Nummer der
                 Kalbung&quot;. A LEX that is no data dictionary is a wrong call.
  --aufbereitet  values prepared as in the viewer (&quot;Prepared Values&quot;):
                 numbers with their decimals, dates, times and codes with
                 their meaning (these three only with --lexikon). In JSON a
                 number is a JSON number with a decimal point, an empty value
                 null; dates, times and codes stay text as in the file. In
                 CSV with semicolons the decimal comma applies, else the point.
  --underscore   blanks in values shown as underscores; with --aufbereitet in
                 the prepared text, as in the viewer
  --lf           LF alone ends a line too (files with LF line ends); without
                 --lf a file whose lines end with LF alone is not written out
                 (exit status 1). CR CR LF is one line end.
  --ohne-kopf    &quot;DN&quot; opens a block as &quot;DH&quot; does (files without a header line
                 &quot;DH&quot;); without the option a file that starts with &quot;DN&quot;
                 instead of &quot;DH&quot; is not written out (exit status 1)
  --zeichensatz Z  the file&apos;s character set: auto (default: UTF-8 where every
                 byte is valid UTF-8 and at least one character takes several
                 bytes, else Windows-1252), windows-1252, utf-8, windows-1250,
                 iso-8859-1, iso-8859-2 or iso-8859-15; also cp1252, cp1250,
                 latin1, latin2, latin9, in upper or lower case
  -o OUTPUT      write to the file OUTPUT instead of standard output (&quot;-&quot;:
                 standard output), never to the input file. The output is
                 made as a temporary file beside it and replaces OUTPUT only
                 when everything is written; on an error OUTPUT stays as it
                 was. An existing OUTPUT keeps its permissions. Devices,
                 pipes and symbolic links are written directly.
  --             end of options: what follows are files (also &quot;-x.ads&quot;)
  --help         this help
  --version      the version number

--summary shows neither values nor names and does not go with --lexikon or
--aufbereitet.

With --ziel or --sqlite a file that cannot be read is named on standard
error; the others are written. Where standard error is a terminal, a line
shows the progress.

Exit status: 0 all right, 1 read or write error (also of the data
dictionary, of one of many files, too little memory or not a regular file;
a file with LF line ends without --lf, one without &quot;DH&quot; at the start without
--ohne-kopf, --csv N for a file without an entity), 2 wrong call (also a
data dictionary that is none).
</translation>
    </message>
    <message>
        <source>Aufruf: talvo-pruefen [Optionen] DATEI...
Prüft ADIS-Dateien auf ihren Aufbau und meldet jeden Befund mit Regel, Stufe
(Fehler, Warnung, Hinweis), Zeile und Spalte. Die Regeln stehen in
talvo-pruefen(1).

DATEI &quot;-&quot; ist die Standardeingabe; sie wird wie von talvo-export erst in eine
temporäre Datei in $TMPDIR (sonst /tmp) kopiert. Mehrere Dateien werden alle
geprüft.

  --format F     text (Vorgabe): eine Zeile je Befund,
                 &quot;datei:zeile:spalte: Fehler[S14]: Meldung&quot;, dann eine
                 Zusammenfassung je Datei;
                 json: ein Array mit einem Objekt je Datei (file, complete,
                 totals, rules, findings);
                 sarif: SARIF 2.1.0 für CI-Systeme;
                 adis: eine ADIS-Antwortdatei für den Absender: jede fehlerhafte
                 Zeile mit Status F, darunter eine Zeile &quot;CF&quot; mit &quot;^&quot; unter
                 der Stelle und der Meldung (nur mit einer Datei)
  --max N        höchstens N Befunde je Regel und Datei aufführen (Vorgabe
                 1000); gezählt werden alle, und der Bericht sagt, wo er
                 nur einen Teil aufführt
  --streng       auch Warnungen ergeben Exit-Status 3
  --lexikon LEX  mit dem ADED-Datenlexikon LEX (einer ADIS-Datei) auch die
                 Regeln L01 bis L15 prüfen: Entitäten, Items, Längen,
                 Pflichtitems, Zahlen, Grenzen, Daten, Codes, Version im Kopf
  --lexika ORDNER  je Datei das Datenlexikon aus ORDNER (*.ads) nehmen, dessen
                 Version der Kopf der Datei nennt (990001, Item 900009); passt
                 keines, gilt --lexikon, und der Bericht sagt es
  --lf           auch LF allein beendet eine Zeile (Dateien mit LF-Zeilenenden);
                 ohne --lf ist eine Datei, deren Zeilen mit LF allein enden,
                 ein Fehler (S21). CR CR LF gilt als ein Zeilenende (S20).
  --ohne-kopf    &quot;DN&quot; öffnet einen Block wie &quot;DH&quot; (Dateien ohne Kopfzeile
                 &quot;DH&quot;); ohne die Option sagt S24, wie viele Datenzeilen
                 einer solchen Datei nicht gelesen werden
  --zeichensatz Z  Zeichensatz der Datei: auto (Vorgabe: UTF-8 oder Windows-1252,
                 wie bei talvo-export), windows-1252, utf-8, windows-1250,
                 iso-8859-1, iso-8859-2 oder iso-8859-15 (auch cp1250, latin2
                 ...); S23 gilt dann für die Bytes, die dieser Zeichensatz nicht
                 belegt (bei UTF-8 keine)
  -o AUSGABE     in die Datei AUSGABE schreiben statt auf die Standardausgabe
                 (&quot;-&quot;: Standardausgabe), niemals in eine geprüfte Datei;
                 AUSGABE wird erst ersetzt, wenn alles geschrieben ist
  --             Ende der Optionen: was folgt, sind Dateien (auch &quot;-x.ads&quot;)
  --help         diese Hilfe
  --version      die Versionsnummer

Exit-Status: 0 kein Befund der Stufe Fehler (mit --streng auch keine Warnung),
3 Befunde dieser Stufe, 1 eine Datei war nicht lesbar (auch das Datenlexikon)
oder die Ausgabe nicht schreibbar, 2 falscher Aufruf. Bei mehreren Dateien
gilt der schlimmste Status: 1 vor 3 vor 0.
</source>
        <translation>Usage: talvo-pruefen [options] FILE...
Checks ADIS files for their structure and reports every finding with rule,
level (error, warning, note), line and column. The rules are listed in
talvo-pruefen(1).

FILE &quot;-&quot; is standard input; as with talvo-export it is first copied into a
temporary file in $TMPDIR (else /tmp). Several files are all checked.

  --format F     text (default): one line per finding,
                 &quot;file:line:column: error[S14]: message&quot;, then a summary per
                 file;
                 json: an array with one object per file (file, complete,
                 totals, rules, findings);
                 sarif: SARIF 2.1.0 for CI systems;
                 adis: an ADIS reply file for the sender: every faulty line
                 with status F, below it a line &quot;CF&quot; with &quot;^&quot; under the place
                 and the message (only with one file)
  --max N        list at most N findings per rule and file (default 1000);
                 all are counted, and the report says where it lists only
                 part
  --streng       warnings give exit status 3 too
  --lexikon LEX  with the ADED data dictionary LEX (an ADIS file) check the
                 rules L01 to L15 too: entities, items, lengths, mandatory
                 items, numbers, limits, dates, codes, version in the header
  --lexika FOLDER  per file the data dictionary from FOLDER (*.ads) whose
                 version the file&apos;s header names (990001, item 900009); where
                 none fits, --lexikon applies, and the report says so
  --lf           LF alone ends a line too (files with LF line ends); without
                 --lf a file whose lines end with LF alone is an error (S21).
                 CR CR LF counts as one line end (S20).
  --ohne-kopf    &quot;DN&quot; opens a block as &quot;DH&quot; does (files without a header line
                 &quot;DH&quot;); without the option S24 says how many data lines of
                 such a file are not read
  --zeichensatz Z  the file&apos;s character set: auto (default: UTF-8 or
                 Windows-1252, as with talvo-export), windows-1252, utf-8,
                 windows-1250, iso-8859-1, iso-8859-2 or iso-8859-15 (also
                 cp1250, latin2 ...); S23 then applies to the bytes this
                 character set does not assign (none in UTF-8)
  -o OUTPUT      write to the file OUTPUT instead of standard output (&quot;-&quot;:
                 standard output), never to a file being checked; OUTPUT is
                 replaced only when everything is written
  --             end of options: what follows are files (also &quot;-x.ads&quot;)
  --help         this help
  --version      the version number

Exit status: 0 no finding of level error (with --streng no warning either),
3 findings of that level, 1 a file could not be read (the data dictionary
too) or the output could not be written, 2 wrong call. With several files
the worst status holds: 1 before 3 before 0.
</translation>
    </message>
    <message>
        <source>Aufruf: talvo-vergleich [Optionen] ALT NEU
Vergleicht zwei ADIS-Lieferungen je Entität: welche Zeilen hinzukamen, welche
wegfielen, welche Werte sich änderten, welche Felder einer Definition.

Zeilen werden über ihren Schlüssel einander zugeordnet: die mit --schluessel
genannten Items, sonst die, die das Datenlexikon als Schlüssel (KEY/K) führt,
sonst nach Inhalt (gleiche Zeilen sind unverändert, die übrigen paaren sich in
Dateireihenfolge wie bei einem Zeilenvergleich). Felder werden über ihre
Itemnummer verglichen, Werte ohne füllende Leerzeichen. Ein Schlüssel, der auf
einer Seite mehrfach vorkommt, wird gemeldet, seine Zeilen nicht zugeordnet.
ALT oder NEU &quot;-&quot; ist die Standardeingabe (nur eine von beiden).

  --format F     text (Vorgabe): je Entität die Zahlen +hinzu −entfernt
                 ~geändert =gleich, dann jede Änderung als
                 &quot;Zeile ALT → Zeile NEU: ITEM &apos;alt&apos; → &apos;neu&apos;&quot;;
                 json: ein Objekt mit jeder Änderung, jedem geänderten Feld,
                 altem und neuem Wert und beiden Zeilennummern;
                 csv: eine Zeile je geändertem Feld (Trenner &quot;;&quot;);
                 adis: eine Änderungslieferung gegen ALT: Kopf, je geänderter
                 Entität ihre Definition, neue und geänderte Zeilen mit
                 Status N, entfernte mit Status D, &quot;ZN&quot;
  --schluessel ENTITAET:ITEM[+ITEM...]
                 die Zeilen der Entität über diese Items zuordnen (mehrfach
                 angebbar; gilt vor dem Schlüssel des Datenlexikons)
  --aufbereitet  Werte aufbereitet vergleichen wie &quot;Werte aufbereiten&quot; im
                 Betrachter: &quot;0487&quot; mit zwei Nachkommastellen gleicht &quot;00487&quot;
                 mit zwei
  --max N        höchstens N Änderungen aufführen (Vorgabe 1000; nicht für
                 adis); die Summen bleiben wahr
  --lexikon LEX  das ADED-Datenlexikon LEX (Schlüssel, aufbereitete Werte)
  --lexika ORDNER  je Datei das Datenlexikon aus ORDNER (*.ads) nehmen, dessen
                 Version der Kopf der Datei nennt; passt keines, gilt --lexikon
  --lf           auch LF allein beendet eine Zeile (Dateien mit LF-Zeilenenden)
  --ohne-kopf    &quot;DN&quot; öffnet einen Block wie &quot;DH&quot; (Dateien ohne Kopfzeile &quot;DH&quot;)
  --zeichensatz Z  Zeichensatz beider Dateien: auto (Vorgabe: UTF-8 oder
                 Windows-1252), windows-1252, utf-8, windows-1250, iso-8859-1,
                 iso-8859-2 oder iso-8859-15
  -o AUSGABE     in die Datei AUSGABE schreiben statt auf die Standardausgabe
                 (&quot;-&quot;: Standardausgabe), niemals in eine verglichene Datei;
                 AUSGABE wird erst ersetzt, wenn alles geschrieben ist
  --help         diese Hilfe
  --version      die Versionsnummer

Exit-Status: 0 gleich, 3 verschieden (auch eine geänderte Definition oder ein
doppelter Schlüssel), 1 eine Datei war nicht lesbar (auch das Datenlexikon)
oder die Ausgabe nicht schreibbar, 2 falscher Aufruf.
</source>
        <translation>Usage: talvo-vergleich [options] OLD NEW
Compares two ADIS deliveries per entity: which lines were added, which were
dropped, which values changed, which fields of a definition.

Lines are matched by their key: the items named with --schluessel, else those
the data dictionary marks as key (KEY/K), else by content (equal lines are
unchanged, the others pair up in file order as in a line diff). Fields are
compared by item number, values without padding blanks. A key found more than
once on one side is reported, and its lines are not matched.
OLD or NEW &quot;-&quot; is standard input (only one of them).

  --format F     text (default): per entity the counts +added -removed
                 ~changed =equal, then every change as
                 &quot;line OLD → line NEW: ITEM &apos;old&apos; → &apos;new&apos;&quot;;
                 json: an object with every change, every changed field,
                 old and new value and both line numbers;
                 csv: one line per changed field (separator &quot;;&quot;);
                 adis: a change delivery against OLD: header, per changed
                 entity its definition, new and changed lines with
                 status N, removed ones with status D, &quot;ZN&quot;
  --schluessel ENTITAET:ITEM[+ITEM...]
                 match the lines of the entity by these items (may be given
                 more than once; comes before the data dictionary&apos;s key)
  --aufbereitet  compare prepared values as &quot;Prepared Values&quot; in the
                 viewer: &quot;0487&quot; with two decimals equals &quot;00487&quot; with two
  --max N        list at most N changes (default 1000; not for adis);
                 the totals stay true
  --lexikon LEX  the ADED data dictionary LEX (keys, prepared values)
  --lexika ORDNER  per file the data dictionary from ORDNER (*.ads) whose
                 version the file&apos;s header names; if none fits, --lexikon
  --lf           LF alone ends a line too (files with LF line ends)
  --ohne-kopf    &quot;DN&quot; opens a block like &quot;DH&quot; (files without a &quot;DH&quot; header)
  --zeichensatz Z  character set of both files: auto (default: UTF-8 or
                 Windows-1252), windows-1252, utf-8, windows-1250, iso-8859-1,
                 iso-8859-2 or iso-8859-15
  -o AUSGABE     write to the file AUSGABE instead of standard output
                 (&quot;-&quot;: standard output), never into a file compared;
                 AUSGABE is replaced only when everything is written
  --help         this help
  --version      the version number

Exit status: 0 equal, 3 different (also a changed definition or a key found
twice), 1 a file was not readable (also the data dictionary) or the output
not writable, 2 wrong call.
</translation>
    </message>
</context>
<context>
    <name>Kommando</name>
    <message>
        <source>Standardeingabe</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>Hilfe: </source>
        <translation>Help: </translation>
    </message>
    <message>
        <source>: Standardausgabe: </source>
        <translation>: standard output: </translation>
    </message>
    <message>
        <source>Schreibfehler</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>unerwarteter Fehler
</source>
        <translation>unexpected error
</translation>
    </message>
    <message>
        <source>--lexikon braucht den Namen des Datenlexikons</source>
        <translation>--lexikon needs the name of the data dictionary</translation>
    </message>
    <message>
        <source>, nicht &quot;</source>
        <translation>, not &quot;</translation>
    </message>
    <message>
        <source>-o braucht den Namen der Ausgabedatei</source>
        <translation>-o needs the name of the output file</translation>
    </message>
</context>
<context>
    <name>Mehrzahl</name>
    <message>
        <source>Fehler</source>
        <translation>errors</translation>
    </message>
    <message>
        <source>Warnungen</source>
        <translation>warnings</translation>
    </message>
    <message>
        <source>Hinweise</source>
        <translation>notes</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Entitäten</source>
        <translation>entities</translation>
    </message>
</context>
<context>
    <name>Pruefen</name>
    <message>
        <source>die Ausgabe darf nicht in eine geprüfte Datei gehen</source>
        <translation>the output must not go to a file being checked</translation>
    </message>
    <message>
        <source>die Ausgabe darf nicht in das Datenlexikon gehen</source>
        <translation>the output must not go to the data dictionary</translation>
    </message>
    <message>
        <source> ist kein Ordner (--lexika)</source>
        <translation> is not a folder (--lexika)</translation>
    </message>
    <message>
        <source>die Ausgabe darf nicht in ein Datenlexikon gehen</source>
        <translation>the output must not go to a data dictionary</translation>
    </message>
    <message>
        <source>unbekannte Option </source>
        <translation>unknown option </translation>
    </message>
    <message>
        <source>keine Datei angegeben</source>
        <translation>no file given</translation>
    </message>
    <message>
        <source>die Standardeingabe (&quot;-&quot;) lässt sich nur einmal lesen</source>
        <translation>standard input (&quot;-&quot;) can be read only once</translation>
    </message>
    <message>
        <source>Die Datei wurde während der Prüfung geändert</source>
        <translation>The file was changed during the check</translation>
    </message>
    <message>
        <source>--lexika braucht den Ordner der Datenlexika</source>
        <translation>--lexika needs the folder of the data dictionaries</translation>
    </message>
    <message>
        <source>--format braucht text, json, sarif oder adis</source>
        <translation>--format needs text, json, sarif or adis</translation>
    </message>
    <message>
        <source>--format braucht text, json, sarif oder adis, nicht &quot;</source>
        <translation>--format needs text, json, sarif or adis, not &quot;</translation>
    </message>
    <message>
        <source>--max braucht eine Zahl</source>
        <translation>--max needs a number</translation>
    </message>
    <message>
        <source>--max braucht eine Zahl ab 0, nicht &quot;</source>
        <translation>--max needs a number from 0, not &quot;</translation>
    </message>
    <message>
        <source>--format adis antwortet auf genau eine Datei</source>
        <translation>--format adis replies to exactly one file</translation>
    </message>
</context>
<context>
    <name>Sqlite</name>
    <message>
        <source>kein Speicher für SQLite</source>
        <translation>no memory for SQLite</translation>
    </message>
    <message>
        <source>die Datenbank hat Werte ohne --aufbereitet</source>
        <translation>the database has values without --aufbereitet</translation>
    </message>
    <message>
        <source>die Datenbank hat Werte mit --aufbereitet</source>
        <translation>the database has values with --aufbereitet</translation>
    </message>
    <message>
        <source>Sicht &quot;%1&quot; für Entität %2 nicht angelegt: der Name ist schon vergeben</source>
        <translation>View &quot;%1&quot; for entity %2 not created: the name is already taken</translation>
    </message>
</context>
<context>
    <name>Statistik</name>
    <message>
        <source>Verteilung von </source>
        <translation>Distribution of </translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Count</translation>
    </message>
    <message>
        <source> (aus einer Stichprobe)</source>
        <translation> (from a sample)</translation>
    </message>
    <message>
        <source>Codes von </source>
        <translation>Codes of </translation>
    </message>
    <message>
        <source>Häufigste Werte von </source>
        <translation>Most frequent values of </translation>
    </message>
    <message>
        <source> (geschätzt)</source>
        <translation> (estimated)</translation>
    </message>
    <message>
        <source>Anteil fehlender Werte je Feld von </source>
        <translation>Share of missing values per field of </translation>
    </message>
    <message>
        <source>Anteil ohne Wert (&quot;?&quot;, &quot;|&quot; oder leer)</source>
        <translation>Share without a value (&quot;?&quot;, &quot;|&quot; or empty)</translation>
    </message>
</context>
<context>
    <name>TAboutDlg</name>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Talvo - Datei - Betrachter</source>
        <translation>Talvo - File - Viewer</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TAdisLeser</name>
    <message>
        <source>Die Zeilen enden mit LF allein (ADIS: CR LF); ohne --lf beendet LF keine Zeile</source>
        <translation>The lines end with LF alone (ADIS: CR LF); without --lf, LF ends no line</translation>
    </message>
    <message>
        <source>Die Datei beginnt ohne &quot;DH&quot;: %1 Datenzeile wird nicht gelesen</source>
        <translation>The file starts without &quot;DH&quot;: %1 data line is not read</translation>
    </message>
    <message>
        <source>Die Datei beginnt ohne &quot;DH&quot;: %1 Datenzeilen werden nicht gelesen</source>
        <translation>The file starts without &quot;DH&quot;: %1 data lines are not read</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher</source>
        <translation>Not enough memory</translation>
    </message>
</context>
<context>
    <name>TAufruf</name>
    <message>
        <source>Aufruf: talvo [--neues-fenster] [--] [DATEI ...]
Zeigt ADIS-Dateien (ISO 11787): jede Entität einer Datei in einem Baum, die
Wertzeilen der gewählten Entität als Tabelle. Talvo liest Dateien nur.

Jede DATEI öffnet ein eigenes Fenster. Läuft schon ein Talvo (derselbe
Benutzer, dieselbe Anzeige), übernimmt er die Dateien, kommt nach vorn, und
dieser Aufruf endet sofort; ohne DATEI kommt er nur nach vorn.

  --neues-fenster  ein eigener Talvo, der weder Dateien übergibt noch
                   welche übernimmt
  --help           diese Hilfe
  --version        die Versionsnummer
  --               alles Weitere ist ein Dateiname, auch wenn es mit &quot;-&quot;
                   beginnt

Jedes andere Argument ist ein Dateiname, so wie er angegeben ist.
Einstellungen und die zuletzt geöffneten Dateien stehen in
$XDG_CONFIG_HOME/Talvo.INI (sonst ~/.config/Talvo.INI).
Zum Ausgeben als JSON oder CSV: talvo-export --help
</source>
        <translation>Usage: talvo [--neues-fenster] [--] [FILE ...]
Shows ADIS files (ISO 11787): every entity of a file in a tree, the value
lines of the entity chosen as a table. Talvo only reads files.

Each FILE opens a window of its own. Where a Talvo runs already (the same
user, the same display), it takes the files, comes to the front, and this
call ends at once; without FILE it only comes to the front.

  --neues-fenster  a Talvo of its own, which neither hands files over nor
                   takes any
  --help           this help
  --version        the version number
  --               everything after it is a file name, even where it starts
                   with &quot;-&quot;

Every other argument is a file name, as it is given.
Settings and the files opened last are kept in
$XDG_CONFIG_HOME/Talvo.INI (else ~/.config/Talvo.INI).
To write out as JSON or CSV: talvo-export --help
</translation>
    </message>
</context>
<context>
    <name>TBaumModell</name>
    <message>
        <source>mindestens </source>
        <translation>at least </translation>
    </message>
    <message>
        <source> Fehler</source>
        <translation> errors</translation>
    </message>
    <message>
        <source> (Zeile %1)</source>
        <translation> (line %1)</translation>
    </message>
</context>
<context>
    <name>TBefundModell</name>
    <message>
        <source>%1 von %2 Befunden aufgeführt</source>
        <translation>%1 of %2 findings listed</translation>
    </message>
    <message>
        <source>1 Befund</source>
        <translation>1 finding</translation>
    </message>
    <message>
        <source>%1 Befunde</source>
        <translation>%1 findings</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Regel</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Entität</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Meldung</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>TDateiLader</name>
    <message>
        <source>Neu laden</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Mit LF-Zeilenenden lesen</source>
        <translation>Read with LF line ends</translation>
    </message>
    <message>
        <source>Ohne Kopf lesen</source>
        <translation>Read without header</translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Die Datei kann nicht neu geladen werden: %1. Angezeigt wird der zuvor geladene Inhalt.</source>
        <translation>The file cannot be reloaded: %1. The content loaded before is shown.</translation>
    </message>
    <message>
        <source>Die Datei wurde nach dem Laden geändert. Ihre Werte werden nicht mehr angezeigt.</source>
        <translation>The file was changed after loading. Its values are no longer shown.</translation>
    </message>
    <message>
        <source>An die Datei wurden nach dem Laden Zeilen angehängt. Angezeigt wird der geladene Inhalt.</source>
        <translation>Lines were appended to the file after loading. The loaded content is shown.</translation>
    </message>
    <message>
        <source>Die Datei wurde nach dem Laden geändert (ersetzt oder gelöscht). Angezeigt wird der geladene Inhalt.</source>
        <translation>The file was changed after loading (replaced or deleted). The loaded content is shown.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht mehr gelesen werden: </source>
        <translation>The file can no longer be read: </translation>
    </message>
    <message>
        <source>Laden abgebrochen</source>
        <translation>Loading stopped</translation>
    </message>
    <message>
        <source>Die Datei hat Zeilenenden ohne CR (LF) und wurde als eine Zeile gelesen.</source>
        <translation>The file has line ends without CR (LF) and was read as one line.</translation>
    </message>
    <message>
        <source>Keine ADIS-Daten gefunden</source>
        <translation>No ADIS data found</translation>
    </message>
    <message>
        <source>Die Zeilen der Datei enden mit CR CR LF (von Windows im Textmodus geschrieben); jedes gilt als ein Zeilenende.</source>
        <translation>The file&apos;s lines end with CR CR LF (written by Windows in text mode); each counts as one line end.</translation>
    </message>
</context>
<context>
    <name>TDialoge</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Es gilt schon:
</source>
        <translation>Already in force:
</translation>
    </message>
    <message>
        <source>&amp;Spalte:</source>
        <translation>&amp;Column:</translation>
    </message>
    <message>
        <source>enthält</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>ist gleich</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>&amp;Vergleich:</source>
        <translation>C&amp;omparison:</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung beachten</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Rohtext der Datei vergleichen</source>
        <translation>Compare the file&apos;s raw text</translation>
    </message>
    <message>
        <source>Die Bytes der Datei vergleichen, nicht die aufbereiteten Werte</source>
        <translation>Compare the file&apos;s bytes, not the prepared values</translation>
    </message>
    <message>
        <source>Gehe zu Zeile</source>
        <translation>Go to Line</translation>
    </message>
    <message>
        <source>&amp;Zeile:</source>
        <translation>&amp;Line:</translation>
    </message>
    <message>
        <source>Wertzeile der Entität (1 bis %1)</source>
        <translation>Value line of the entity (1 to %1)</translation>
    </message>
    <message>
        <source>Zeile der &amp;Datei</source>
        <translation>Line of the &amp;file</translation>
    </message>
    <message>
        <source>Zeile der &amp;Datei (1 bis %1)</source>
        <translation>Line of the &amp;file (1 to %1)</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Was soll exportiert werden?</source>
        <translation>What is to be exported?</translation>
    </message>
    <message>
        <source>Alle angezeigten Zeilen</source>
        <translation>All rows shown</translation>
    </message>
    <message>
        <source>Markierte Zellen</source>
        <translation>Selected cells</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>JSON-Dateien (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>SARIF (*.sarif)</source>
        <translation>SARIF (*.sarif)</translation>
    </message>
    <message>
        <source>ADIS-Antwort (*.ads)</source>
        <translation>ADIS reply (*.ads)</translation>
    </message>
    <message>
        <source>Bericht speichern</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <source>ist nicht</source>
        <translation>is not</translation>
    </message>
    <message>
        <source>beginnt mit</source>
        <translation>begins with</translation>
    </message>
    <message>
        <source>von … bis (Zahl oder Datum)</source>
        <translation>from … to (number or date)</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>nicht leer</source>
        <translation>not empty</translation>
    </message>
    <message>
        <source>Zeilen mit Befunden</source>
        <translation>lines with findings</translation>
    </message>
    <message>
        <source>Zahlen wie 12,5 oder Daten wie 31.12.2024; leer: ohne Grenze</source>
        <translation>Numbers like 12,5 or dates like 31.12.2024; empty: no limit</translation>
    </message>
    <message>
        <source>&amp;bis:</source>
        <translation>t&amp;o:</translation>
    </message>
</context>
<context>
    <name>TEntitaetsSicht</name>
    <message>
        <source>Entität </source>
        <translation>Entity </translation>
    </message>
    <message>
        <source>Zeile %1 von %2</source>
        <translation>Row %1 of %2</translation>
    </message>
    <message>
        <source>Feld </source>
        <translation>Field </translation>
    </message>
    <message>
        <source>Dateizeile </source>
        <translation>File line </translation>
    </message>
    <message>
        <source>%1 (und %2 weitere)</source>
        <translation>%1 (and %2 more)</translation>
    </message>
    <message>
        <source>%1 Zeilen</source>
        <translation>%1 rows</translation>
    </message>
    <message>
        <source>Filter: %1 von %2 Zeilen</source>
        <translation>Filter: %1 of %2 rows</translation>
    </message>
    <message>
        <source>Es wird keine Entität angezeigt.</source>
        <translation>No entity is shown.</translation>
    </message>
    <message>
        <source>Die Entität %1 hat keine Wertzeilen.</source>
        <translation>Entity %1 has no value lines.</translation>
    </message>
    <message>
        <source>Zeile %1 gibt es nicht: die Entität %2 hat die Zeilen 1 bis %3.</source>
        <translation>There is no row %1: entity %2 has rows 1 to %3.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht mehr gelesen werden.</source>
        <translation>The file can no longer be read.</translation>
    </message>
    <message>
        <source>Zeile %1 der Datei ist keine Wertzeile der Entität %2.</source>
        <translation>Line %1 of the file is no value line of entity %2.</translation>
    </message>
    <message>
        <source> Ihre Wertzeilen stehen in den Zeilen %1 bis %2 der Datei.</source>
        <translation> Its value lines are in lines %1 to %2 of the file.</translation>
    </message>
    <message>
        <source>Zeile %1 ist ausgefiltert.</source>
        <translation>Row %1 is filtered out.</translation>
    </message>
    <message>
        <source>Sortiert nach %1 %2%3</source>
        <translation>Sorted by %1 %2%3</translation>
    </message>
    <message>
        <source>absteigend</source>
        <translation>descending</translation>
    </message>
    <message>
        <source>aufsteigend</source>
        <translation>ascending</translation>
    </message>
    <message>
        <source> (Codes nach Bedeutung)</source>
        <translation> (codes by meaning)</translation>
    </message>
</context>
<context>
    <name>TFensterArbeit</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 abgebrochen: %2</source>
        <translation>%1 stopped: %2</translation>
    </message>
    <message>
        <source>%1 abgebrochen</source>
        <translation>%1 stopped</translation>
    </message>
    <message>
        <source>%1 wartet, bis die Datei gelesen ist (Esc bricht ab)</source>
        <translation>%1 waits until the file is read (Esc stops)</translation>
    </message>
    <message>
        <source>Bitte warten: %1 läuft noch (Esc bricht ab)</source>
        <translation>Please wait: %1 is still running (Esc stops)</translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source> wartet</source>
        <translation> waits</translation>
    </message>
    <message>
        <source> (Esc bricht ab)</source>
        <translation> (Esc stops)</translation>
    </message>
    <message>
        <source>%1 wartet, %2 (Esc bricht ab)</source>
        <translation>%1 waits %2 (Esc cancels)</translation>
    </message>
</context>
<context>
    <name>TFensterBefehle</name>
    <message>
        <source>Suche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Der Filter gilt den Wertzeilen einer Entität; Strg+L zeigt wieder die Entität.</source>
        <translation>The filter applies to the value lines of an entity; Ctrl+L shows the entity again.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source> (Groß-/Kleinschreibung beachtet)</source>
        <translation> (case matched)</translation>
    </message>
    <message>
        <source> (Rohtext)</source>
        <translation> (raw text)</translation>
    </message>
    <message>
        <source>Filter abgebrochen</source>
        <translation>Filter stopped</translation>
    </message>
    <message>
        <source>Eine Entität von mehr als %1 Zeilen lässt sich nicht filtern.</source>
        <translation>An entity of more than %1 rows cannot be filtered.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht mehr gelesen werden; es wurde nicht gefiltert.</source>
        <translation>The file can no longer be read; nothing was filtered.</translation>
    </message>
    <message>
        <source>Gehe zu Zeile</source>
        <translation>Go to Line</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Es wird keine Entität angezeigt.</source>
        <translation>No entity is shown.</translation>
    </message>
    <message>
        <source>%1 ist die geöffnete Datei. Sie wird nicht überschrieben; bitte einen anderen Namen wählen.</source>
        <translation>%1 is the open file. It is not overwritten; please choose another name.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht mehr gelesen werden; es wurde nichts exportiert.</source>
        <translation>The file can no longer be read; nothing was exported.</translation>
    </message>
    <message>
        <source>Export abgebrochen</source>
        <translation>Export stopped</translation>
    </message>
    <message>
        <source>Exportiert nach %1</source>
        <translation>Exported to %1</translation>
    </message>
    <message>
        <source>Es wird schon exportiert, kopiert oder geprüft; bitte warten.</source>
        <translation>An export, copy or check is running already; please wait.</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Kopieren abgebrochen</source>
        <translation>Copy stopped</translation>
    </message>
    <message>
        <source>gefunden in der Entität </source>
        <translation>found in the entity </translation>
    </message>
    <message>
        <source>%1 %2 „%3“</source>
        <translation>%1 %2 &quot;%3&quot;</translation>
    </message>
    <message>
        <source>enthält</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>ist gleich</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>ist nicht</source>
        <translation>is not</translation>
    </message>
    <message>
        <source>beginnt mit</source>
        <translation>begins with</translation>
    </message>
    <message>
        <source>Bitte von und bis als Datum angeben, etwa 01.01.2024 und 31.12.2024 (eines darf fehlen).</source>
        <translation>Please give from and to as dates, such as 01.01.2024 and 31.12.2024 (one may be left out).</translation>
    </message>
    <message>
        <source>Bitte von und bis als Zahl angeben, etwa 12,5 und 100 (eines darf fehlen).</source>
        <translation>Please give from and to as numbers, such as 12,5 and 100 (one may be left out).</translation>
    </message>
    <message>
        <source> von %1</source>
        <translation> from %1</translation>
    </message>
    <message>
        <source> bis %1</source>
        <translation> to %1</translation>
    </message>
    <message>
        <source> ist leer</source>
        <translation> is empty</translation>
    </message>
    <message>
        <source> ist nicht leer</source>
        <translation> is not empty</translation>
    </message>
    <message>
        <source>Die Datei ist noch nicht geprüft: F7 prüft sie, dann lassen sich die Zeilen mit Befunden filtern.</source>
        <translation>The file is not checked yet: F7 checks it, then the lines with findings can be filtered.</translation>
    </message>
    <message>
        <source>Zeilen mit Befunden</source>
        <translation>Lines with findings</translation>
    </message>
    <message>
        <source>Keine Zeile enthält diesen Text; der Filter ließe alle Zeilen.</source>
        <translation>No line contains this text; the filter would keep every line.</translation>
    </message>
    <message>
        <source>Sortieren</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>In der Reihenfolge der Datei</source>
        <translation>In the order of the file</translation>
    </message>
    <message>
        <source>Sortieren abgebrochen</source>
        <translation>Sorting cancelled</translation>
    </message>
    <message>
        <source>Eine Entität von mehr als %1 Zeilen lässt sich nicht sortieren.</source>
        <translation>An entity of more than %1 lines cannot be sorted.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht mehr gelesen werden; es wurde nicht sortiert.</source>
        <translation>The file can no longer be read; nothing was sorted.</translation>
    </message>
    <message>
        <source>Exportiert nach %1 (%2)</source>
        <translation>Exported to %1 (%2)</translation>
    </message>
    <message>
        <source>Keine Zeilen zu durchsuchen: die Datei ist nicht offen.</source>
        <translation>No lines to search: the file is not open.</translation>
    </message>
    <message>
        <source>bis die Zeilen der Datei gezählt sind</source>
        <translation>until the lines of the file are counted</translation>
    </message>
</context>
<context>
    <name>TFensterLesen</name>
    <message>
        <source>Die Entität hat %1 Zeilen; das Raster zeigt die ersten %2.</source>
        <translation>The entity has %1 rows; the grid shows the first %2.</translation>
    </message>
</context>
<context>
    <name>THandbuch</name>
    <message>
        <source>Handbuch</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Das Handbuch ließ sich nicht zeigen: „man“ oder die Seite talvo(1) fehlt. In einem Terminal zeigt es „man talvo“.</source>
        <translation>The manual could not be shown: “man” or the page talvo(1) is missing. In a terminal, “man talvo” shows it.</translation>
    </message>
    <message>
        <source>&amp;Handbuch</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Handbuch: talvo(1)</source>
        <translation>Manual: talvo(1)</translation>
    </message>
</context>
<context>
    <name>THauptDlg</name>
    <message>
        <source>Talvo-Betrachter</source>
        <translation>Talvo Viewer</translation>
    </message>
    <message>
        <source>ADIS-Dateien|*.ADS|Text-Dateien|*.TXT|Alle Dateien|*.*</source>
        <translation>ADIS files|*.ADS|Text files|*.TXT|All files|*.*</translation>
    </message>
    <message>
        <source>Nicht gefunden, aus der Liste entfernt: </source>
        <translation>Not found, removed from the list: </translation>
    </message>
</context>
<context>
    <name>THauptLexikon</name>
    <message>
        <source>Datenlexikon geladen: %1 (%2 Entitäten, %3 Items)</source>
        <translation>Data dictionary loaded: %1 (%2 entities, %3 items)</translation>
    </message>
    <message>
        <source>Ordner der Datenlexika</source>
        <translation>Folder of data dictionaries</translation>
    </message>
    <message>
        <source>Ordner der Datenlexika: %1 (%2 Datenlexika)</source>
        <translation>Folder of data dictionaries: %1 (%2 dictionaries)</translation>
    </message>
    <message>
        <source>%1: Datenlexikon %2 (Version %3)</source>
        <translation>%1: data dictionary %2 (version %3)</translation>
    </message>
    <message>
        <source>%1: kein Datenlexikon der Version %2 im Ordner</source>
        <translation>%1: no data dictionary of version %2 in the folder</translation>
    </message>
    <message>
        <source>%1: die Datei nennt keine Version ihres Datenlexikons</source>
        <translation>%1: the file names no version of its data dictionary</translation>
    </message>
    <message>
        <source>; es gilt das geladene</source>
        <translation>; the loaded one applies</translation>
    </message>
</context>
<context>
    <name>THauptMenue</name>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Inf&amp;o</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>&amp;Neu laden</source>
        <translation>Re&amp;load</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Daten&amp;lexikon laden…</source>
        <translation>Load Data &amp;Dictionary…</translation>
    </message>
    <message>
        <source>Datenlexikon &amp;entfernen</source>
        <translation>Re&amp;move Data Dictionary</translation>
    </message>
    <message>
        <source>&amp;Ordner der Datenlexika…</source>
        <translation>Data Dictionary &amp;Folder…</translation>
    </message>
    <message>
        <source>Ordner der Datenlexika en&amp;tfernen</source>
        <translation>Remo&amp;ve Data Dictionary Folder</translation>
    </message>
    <message>
        <source>&amp;Prüfen</source>
        <translation>C&amp;heck</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Suchen…</source>
        <translation>&amp;Find…</translation>
    </message>
    <message>
        <source>&amp;Weitersuchen</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message>
        <source>&amp;Rückwärts suchen</source>
        <translation>Find &amp;Previous</translation>
    </message>
    <message>
        <source>&amp;Filter…</source>
        <translation>F&amp;ilter…</translation>
    </message>
    <message>
        <source>Filter &amp;aufheben</source>
        <translation>Clear Filte&amp;r</translation>
    </message>
    <message>
        <source>&amp;Gehe zu Zeile…</source>
        <translation>&amp;Go to Line…</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Leerzeichen als Unterstrich</source>
        <translation>&amp;Blanks as Underscores</translation>
    </message>
    <message>
        <source>&amp;Werte aufbereiten</source>
        <translation>&amp;Prepared Values</translation>
    </message>
    <message>
        <source>&amp;Zeichensatz</source>
        <translation>&amp;Character Set</translation>
    </message>
    <message>
        <source>&amp;Automatisch</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>Zeilen der &amp;Datei</source>
        <translation>&amp;Lines of the File</translation>
    </message>
    <message>
        <source>&amp;Fenster</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Ü&amp;berlappend</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>&amp;Nebeneinander</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>&amp;Symbole anordnen</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>&amp;Alle verkleinern</source>
        <translation>&amp;Minimize All</translation>
    </message>
    <message>
        <source>Beenden|</source>
        <translation>Exit|</translation>
    </message>
    <message>
        <source>Öffnen|</source>
        <translation>Open|</translation>
    </message>
    <message>
        <source>Schließen|</source>
        <translation>Close|</translation>
    </message>
    <message>
        <source>Leerzeichen als Unterstrich|</source>
        <translation>Blanks as underscores|</translation>
    </message>
    <message>
        <source>Werte aufbereiten: Nachkommastellen, Datum, Uhrzeit und Codes wie gemeint zeigen|</source>
        <translation>Prepared values: show decimals, dates, times and codes as meant|</translation>
    </message>
    <message>
        <source>&amp;Vergleichen mit…</source>
        <translation>Com&amp;pare With…</translation>
    </message>
    <message>
        <source>Feld&amp;statistik…</source>
        <translation>Field &amp;Statistics…</translation>
    </message>
    <message>
        <source>&amp;Tastenkürzel</source>
        <translation>&amp;Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>E&amp;xportieren…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>Ohne &amp;Leerzeichen am Ende kopieren</source>
        <translation>Copy Without Trailing &amp;Blanks</translation>
    </message>
</context>
<context>
    <name>THauptUebergabe</name>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Es sollen %1 Dateien geöffnet werden, jede in einem Fenster.</source>
        <translation>%1 files are to be opened, each in a window of its own.</translation>
    </message>
    <message>
        <source>Alle öffnen</source>
        <translation>Open all</translation>
    </message>
    <message>
        <source>Die ersten %1 öffnen</source>
        <translation>Open the first %1</translation>
    </message>
    <message>
        <source>Keine öffnen</source>
        <translation>Open none</translation>
    </message>
    <message>
        <source>Ordner nicht geöffnet: </source>
        <translation>Folder not opened: </translation>
    </message>
    <message>
        <source>Nicht gefunden: </source>
        <translation>Not found: </translation>
    </message>
    <message>
        <source>Keine Datei: </source>
        <translation>Not a file: </translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>Die Einstellungsdatei %1 %2: Talvo startet mit den Voreinstellungen und speichert keine Einstellungen.</source>
        <translation>The settings file %1 %2: Talvo starts with the defaults and saves no settings.</translation>
    </message>
    <message>
        <source>ist nicht lesbar (</source>
        <translation>cannot be read (</translation>
    </message>
    <message>
        <source>ist keine gewöhnliche Datei</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>ist größer als 1 MiB</source>
        <translation>is larger than 1 MiB</translation>
    </message>
    <message>
        <source>nach %1 kann nicht geschrieben werden</source>
        <translation>cannot write to %1</translation>
    </message>
</context>
<context>
    <name>TLeerHinweis</name>
    <message>
        <source>Keine Datei geöffnet.

Datei › Öffnen (%1),
oder ADIS-Dateien hierher ziehen.</source>
        <translation>No file open.

File › Open (%1),
or drag ADIS files here.</translation>
    </message>
</context>
<context>
    <name>TLexikon</name>
    <message>
        <source>„%1“ ist kein Datenlexikon</source>
        <translation>“%1” is not a data dictionary</translation>
    </message>
    <message>
        <source>deu</source>
        <extracomment>The ISO 639-2 code of this language as data dictionaries name their rows&apos; language: names and meanings in it are shown first.</extracomment>
        <translation>eng</translation>
    </message>
</context>
<context>
    <name>TLexikonanzeige</name>
    <message>
        <source>Pflichtfeld</source>
        <translation>Mandatory field</translation>
    </message>
    <message>
        <source>Schlüsselfeld (Pflicht)</source>
        <translation>Key field (mandatory)</translation>
    </message>
    <message>
        <source>Optional (%1)</source>
        <translation>Optional (%1)</translation>
    </message>
    <message>
        <source>Bedingt (%1)</source>
        <translation>Conditional (%1)</translation>
    </message>
    <message>
        <source>Zuordnung: </source>
        <translation>Membership: </translation>
    </message>
    <message>
        <source>numerisch</source>
        <translation>numeric</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>text</translation>
    </message>
    <message>
        <source>Typ: %1 (%2)</source>
        <translation>Type: %1 (%2)</translation>
    </message>
    <message>
        <source>Länge: %1, Nachkommastellen: %2 laut Datenlexikon; %3, %4 laut Datei</source>
        <translation>Length: %1, decimals: %2 by the data dictionary; %3, %4 by the file</translation>
    </message>
    <message>
        <source> – abweichend!</source>
        <translation> – different!</translation>
    </message>
    <message>
        <source>Einheit/Format: </source>
        <translation>Unit/format: </translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>Minimum: </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>Maximum: </translation>
    </message>
</context>
<context>
    <name>TPruefAnsicht</name>
    <message>
        <source>Speichern…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Den Bericht als Text, JSON, SARIF oder ADIS-Antwort speichern, wie talvo-pruefen ihn schreibt</source>
        <translation>Save the report as text, JSON, SARIF or ADIS reply, as talvo-pruefen writes it</translation>
    </message>
    <message>
        <source>Bericht schließen</source>
        <translation>Close report</translation>
    </message>
    <message>
        <source>keine Befunde</source>
        <translation>no findings</translation>
    </message>
    <message>
        <source>Prüfung: %1 (%2, %3, %4)</source>
        <translation>Check: %1 (%2, %3, %4)</translation>
    </message>
    <message>
        <source>Befunde der Prüfung</source>
        <translation>Findings of the check</translation>
    </message>
</context>
<context>
    <name>TPruefSteuerung</name>
    <message>
        <source>Prüfung</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Es ist keine Datei geladen.</source>
        <translation>No file is loaded.</translation>
    </message>
    <message>
        <source>Prüfen nicht möglich: %1: %2</source>
        <translation>Cannot check: %1: %2</translation>
    </message>
    <message>
        <source>Die Datei wurde nach dem Laden geändert: bitte erst neu laden (F5), dann prüfen.</source>
        <translation>The file was changed after loading: please reload it first (F5), then check.</translation>
    </message>
    <message>
        <source>Prüfung abgebrochen</source>
        <translation>Check stopped</translation>
    </message>
    <message>
        <source>Zeile %1 der Datei zeigt das Raster nicht; sie steht in den Zeilen der Datei (Strg+L zurück zum Raster).</source>
        <translation>The grid does not show line %1 of the file; it is in the lines of the file (Ctrl+L back to the grid).</translation>
    </message>
    <message>
        <source>Der Befund gilt der ganzen Datei, keiner ihrer Zeilen.</source>
        <translation>The finding concerns the whole file, none of its lines.</translation>
    </message>
    <message>
        <source>Zeile %1 der Datei zeigt der Betrachter nicht.</source>
        <translation>The viewer does not show line %1 of the file.</translation>
    </message>
    <message>
        <source>Zeile %1 der Datei ist die Definitionszeile der Entität %2.</source>
        <translation>Line %1 of the file is the definition line of entity %2.</translation>
    </message>
    <message>
        <source>Filter aufgehoben: er blendete Zeile %1 aus.</source>
        <translation>Filter cleared: it hid line %1.</translation>
    </message>
    <message>
        <source>Bericht speichern</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <source>Es liegt keine Prüfung vor.</source>
        <translation>There is no check.</translation>
    </message>
    <message>
        <source>%1 ist die geprüfte Datei. Sie wird nicht überschrieben; bitte einen anderen Namen wählen.</source>
        <translation>%1 is the checked file. It is not overwritten; please choose another name.</translation>
    </message>
    <message>
        <source>Die Datei wurde nach der Prüfung geändert; die ADIS-Antwort braucht ihre Zeilen. Bitte neu laden und wieder prüfen.</source>
        <translation>The file was changed after the check; the ADIS reply needs its lines. Please reload and check again.</translation>
    </message>
    <message>
        <source>Bericht gespeichert: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>Es wird schon exportiert, kopiert oder geprüft; bitte warten.</source>
        <translation>An export, copy or check is running already; please wait.</translation>
    </message>
</context>
<context>
    <name>TRestzeit</name>
    <message>
        <source>noch %1</source>
        <translation>%1 left</translation>
    </message>
</context>
<context>
    <name>TSichtGrid</name>
    <message>
        <source>Status D: zum Löschen gemeldet</source>
        <translation>Status D: sent for deletion</translation>
    </message>
    <message>
        <source>Status F: als fehlerhaft gemeldet</source>
        <translation>Status F: sent as faulty</translation>
    </message>
</context>
<context>
    <name>TSprachMenue</name>
    <message>
        <source>S&amp;prache</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>Wie das &amp;System</source>
        <translation>As the &amp;System</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Die Sprache gilt ab dem nächsten Start von Talvo.</source>
        <translation>The language applies from the next start of Talvo.</translation>
    </message>
</context>
<context>
    <name>TSprache</name>
    <message>
        <source>Deutsch</source>
        <extracomment>The name of the language this file translates into, in that language.</extracomment>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>TStatistikDialog</name>
    <message>
        <source>Feldstatistik – </source>
        <translation>Field Statistics – </translation>
    </message>
    <message>
        <source>Entität %1: %2 Zeilen%3</source>
        <translation>Entity %1: %2 lines%3</translation>
    </message>
    <message>
        <source> (nur die gefilterten)</source>
        <translation> (only the filtered ones)</translation>
    </message>
    <message>
        <source>&amp;Bild:</source>
        <translation>&amp;Chart:</translation>
    </message>
    <message>
        <source>Verteilung des Felds</source>
        <translation>Distribution of the field</translation>
    </message>
    <message>
        <source>Codes oder häufigste Werte des Felds</source>
        <translation>Codes or most frequent values of the field</translation>
    </message>
    <message>
        <source>Anteil fehlender Werte je Feld</source>
        <translation>Share of missing values per field</translation>
    </message>
    <message>
        <source>Bild &amp;speichern…</source>
        <translation>&amp;Save Chart…</translation>
    </message>
    <message>
        <source>Feld</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>vorhanden</source>
        <translation>present</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>verschieden</source>
        <translation>distinct</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mittel</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>1. Quartil</source>
        <translation>1st quartile</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>3. Quartil</source>
        <translation>3rd quartile</translation>
    </message>
    <message>
        <source>außerhalb</source>
        <translation>out of range</translation>
    </message>
    <message>
        <source>unpassend</source>
        <translation>unfit</translation>
    </message>
    <message>
        <source>häufigste Werte</source>
        <translation>most frequent values</translation>
    </message>
    <message>
        <source>: keine Zahlen und kein Datum</source>
        <translation>: no numbers and no dates</translation>
    </message>
    <message>
        <source>Prozent ohne Wert</source>
        <translation>Percent without a value</translation>
    </message>
    <message>
        <source> von </source>
        <translation> from </translation>
    </message>
    <message>
        <source> ist „</source>
        <translation> is &quot;</translation>
    </message>
    <message>
        <source> ohne Wert</source>
        <translation> without a value</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save Chart</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png);;SVG-Grafik (*.svg)</source>
        <translation>PNG image (*.png);;SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>Das Bild kann nicht nach „%1“ geschrieben werden.</source>
        <translation>The chart cannot be written to &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>TStatistikSteuerung</name>
    <message>
        <source>Feldstatistik</source>
        <translation>Field statistics</translation>
    </message>
    <message>
        <source>Feldstatistik abgebrochen</source>
        <translation>Field statistics cancelled</translation>
    </message>
    <message>
        <source>Die Datei kann nicht mehr gelesen werden; es gibt keine Statistik.</source>
        <translation>The file can no longer be read; there are no statistics.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter abgebrochen</source>
        <translation>Filter stopped</translation>
    </message>
    <message>
        <source>Es wurde nicht gefiltert.</source>
        <translation>Nothing was filtered.</translation>
    </message>
</context>
<context>
    <name>TSuchLeiste</name>
    <message>
        <source>Suchen:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Weitersuchen (F3)</source>
        <translation>Find next (F3)</translation>
    </message>
    <message>
        <source>Rückwärts suchen (Umschalt+F3)</source>
        <translation>Find previous (Shift+F3)</translation>
    </message>
    <message>
        <source>in Spalte</source>
        <translation>in column</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung beachten</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Ganze Zelle</source>
        <translation>Whole cell</translation>
    </message>
    <message>
        <source>Rohtext</source>
        <translation>Raw text</translation>
    </message>
    <message>
        <source>Die Bytes der Datei durchsuchen, nicht die aufbereiteten Werte</source>
        <translation>Search the file&apos;s bytes, not the prepared values</translation>
    </message>
    <message>
        <source>Suchleiste schließen (Esc)</source>
        <translation>Close the find bar (Esc)</translation>
    </message>
    <message>
        <source>alle Spalten</source>
        <translation>all columns</translation>
    </message>
    <message>
        <source>Ende erreicht, Suche am Anfang fortgesetzt</source>
        <translation>End reached, search continued at the start</translation>
    </message>
    <message>
        <source>Anfang erreicht, Suche am Ende fortgesetzt</source>
        <translation>Start reached, search continued at the end</translation>
    </message>
    <message>
        <source>Suche abgebrochen</source>
        <translation>Search stopped</translation>
    </message>
    <message>
        <source>„%1“ nicht gefunden</source>
        <translation>“%1” not found</translation>
    </message>
    <message>
        <source>Nur diese Entität</source>
        <translation>Only this entity</translation>
    </message>
    <message>
        <source>Nur in der angezeigten Entität suchen, nicht in der ganzen Datei</source>
        <translation>Search only the entity shown, not the whole file</translation>
    </message>
</context>
<context>
    <name>TTalvoBetrachter</name>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Alle aufklappen</source>
        <translation>Expand all</translation>
    </message>
    <message>
        <source>Alle zuklappen</source>
        <translation>Collapse all</translation>
    </message>
    <message>
        <source>Suchen…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Gehe zu Zeile…</source>
        <translation>Go to Line…</translation>
    </message>
    <message>
        <source>Filter…</source>
        <translation>Filter…</translation>
    </message>
    <message>
        <source>Filter aufheben</source>
        <translation>Clear Filter</translation>
    </message>
    <message>
        <source>Exportieren…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Datenlexikon </source>
        <translation>Data dictionary </translation>
    </message>
    <message>
        <source>Die Datei enthält keine Entität: keine Definitionszeile „DH“.</source>
        <translation>The file holds no entity: no definition line “DH”.</translation>
    </message>
    <message>
        <source>

„Ansicht › Zeilen der Datei“ (Strg+L) zeigt ihre Zeilen.</source>
        <translation>

“View › Lines of the File” (Ctrl+L) shows its lines.</translation>
    </message>
    <message>
        <source>Zeilen der Datei: %1</source>
        <translation>Lines of the file: %1</translation>
    </message>
    <message>
        <source>Zeile %1 von %2 der Datei</source>
        <translation>Line %1 of %2 of the file</translation>
    </message>
    <message>
        <source>Aufsteigend sortieren</source>
        <translation>Sort Ascending</translation>
    </message>
    <message>
        <source>Absteigend sortieren</source>
        <translation>Sort Descending</translation>
    </message>
    <message>
        <source>Reihenfolge der Datei</source>
        <translation>Order of the File</translation>
    </message>
    <message>
        <source>Feldstatistik dieser Spalte…</source>
        <translation>Field Statistics of This Column…</translation>
    </message>
    <message>
        <source>Feldstatistik aller Felder…</source>
        <translation>Field Statistics of All Fields…</translation>
    </message>
    <message>
        <source>Entitäten und Felder</source>
        <translation>Entities and fields</translation>
    </message>
    <message>
        <source>Werte</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Zeilen der Datei</source>
        <translation>Lines of the file</translation>
    </message>
</context>
<context>
    <name>TTastenDialog</name>
    <message>
        <source>Pfeiltasten</source>
        <translation>Arrow keys</translation>
    </message>
    <message>
        <source>Tabelle: Zelle wechseln</source>
        <translation>Table: move to another cell</translation>
    </message>
    <message>
        <source>Tabelle: Auswahl erweitern</source>
        <translation>Table: extend the selection</translation>
    </message>
    <message>
        <source>Umschalt+Pfeiltasten</source>
        <translation>Shift+Arrow keys</translation>
    </message>
    <message>
        <source>Tabelle: erste, letzte Spalte</source>
        <translation>Table: first, last column</translation>
    </message>
    <message>
        <source>Tabelle: erste, letzte Zeile</source>
        <translation>Table: first, last row</translation>
    </message>
    <message>
        <source>Tabelle: alles auswählen</source>
        <translation>Table: select all</translation>
    </message>
    <message>
        <source>Tabelle: Auswahl kopieren</source>
        <translation>Table: copy the selection</translation>
    </message>
    <message>
        <source>Kontextmenü</source>
        <translation>Context menu</translation>
    </message>
    <message>
        <source>Nächster, voriger Bereich (Baum, Tabelle, Suchleiste, Bericht)</source>
        <translation>Next, previous pane (tree, table, find bar, report)</translation>
    </message>
    <message>
        <source>Nächstes, voriges Bedienelement</source>
        <translation>Next, previous control</translation>
    </message>
    <message>
        <source>Suchleiste schließen</source>
        <translation>Close the find bar</translation>
    </message>
    <message>
        <source>Menü öffnen</source>
        <translation>Open a menu</translation>
    </message>
    <message>
        <source>Alt+unterstrichener Buchstabe, F10</source>
        <translation>Alt+underlined letter, F10</translation>
    </message>
    <message>
        <source>Tastenkürzel</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>Befehl</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Tasten</source>
        <translation>Keys</translation>
    </message>
</context>
<context>
    <name>TTextGrid</name>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Kopieren mit Spaltentiteln</source>
        <translation>Copy with column titles</translation>
    </message>
    <message>
        <source>Alles auswählen</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Tabelle</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>TVergleichsFenster</name>
    <message>
        <source>Länge %1, %2 Nachkommastellen, ab Stelle %3</source>
        <translation>length %1, %2 decimals, from position %3</translation>
    </message>
    <message>
        <source>Feld %1 hinzugekommen (%2)</source>
        <translation>Field %1 added (%2)</translation>
    </message>
    <message>
        <source>Feld %1 weggefallen (war %2)</source>
        <translation>Field %1 dropped (was %2)</translation>
    </message>
    <message>
        <source>Feld %1 geändert: %2 → %3</source>
        <translation>Field %1 changed: %2 → %3</translation>
    </message>
    <message>
        <source>Zeilen nach Schlüssel %1 (Datenlexikon)</source>
        <translation>Lines by key %1 (data dictionary)</translation>
    </message>
    <message>
        <source>Zeilen nach Schlüssel %1 (gewählt)</source>
        <translation>Lines by key %1 (chosen)</translation>
    </message>
    <message>
        <source>Zeilen nach Inhalt (Schlüssel wählbar)</source>
        <translation>Lines by content (a key can be chosen)</translation>
    </message>
    <message>
        <source>Vergleich: %1 → %2</source>
        <translation>Comparison: %1 → %2</translation>
    </message>
    <message>
        <source>&amp;Nur Unterschiede</source>
        <translation>&amp;Only Differences</translation>
    </message>
    <message>
        <source>&amp;Werte aufbereiten</source>
        <translation>&amp;Prepared Values</translation>
    </message>
    <message>
        <source>&amp;Schlüssel…</source>
        <translation>&amp;Key…</translation>
    </message>
    <message>
        <source>Die Zeilen der gezeigten Entität nach gewählten Feldern zuordnen</source>
        <translation>Match the lines of the entity shown by chosen fields</translation>
    </message>
    <message>
        <source>&amp;Exportieren…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>Neu &amp;vergleichen</source>
        <translation>Compare &amp;Again</translation>
    </message>
    <message>
        <source>Beide Dateien noch einmal vergleichen, etwa nach Esc oder wenn sie sich geändert haben</source>
        <translation>Compare both files once more, say after Esc or when they have changed</translation>
    </message>
    <message>
        <source>Entitäten</source>
        <translation>entities</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Unterschiede der Zeile</source>
        <translation>Differences of the line</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ADIS-Dateien (*.ads *.ADS)</source>
        <translation>ADIS files (*.ads *.ADS)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Vergleichen: die ältere Datei (ALT)</source>
        <translation>Compare: the older file (OLD)</translation>
    </message>
    <message>
        <source>Vergleichen: %1 mit der neueren Datei (NEU)</source>
        <translation>Compare: %1 with the newer file (NEW)</translation>
    </message>
    <message>
        <source>Vergleich</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Vergleich … (Esc bricht ab)</source>
        <translation>Comparing … (Esc cancels)</translation>
    </message>
    <message>
        <source>%1 … %2 % (Esc bricht ab)</source>
        <translation>%1 … %2 % (Esc cancels)</translation>
    </message>
    <message>
        <source>Lesen der neuen Datei</source>
        <translation>Reading the new file</translation>
    </message>
    <message>
        <source>Vergleich nicht möglich: %1</source>
        <translation>Comparison not possible: %1</translation>
    </message>
    <message>
        <source>Vergleich abgebrochen (Esc); „Neu vergleichen“ beginnt ihn wieder</source>
        <translation>Comparison cancelled (Esc); &quot;Compare Again&quot; starts it anew</translation>
    </message>
    <message>
        <source>Vergleich abgebrochen</source>
        <translation>Comparison cancelled</translation>
    </message>
    <message>
        <source>Gleichwertig: %1 und %2 (%3 Zeilen gleich)</source>
        <translation>Equivalent: %1 and %2 (%3 lines equal)</translation>
    </message>
    <message>
        <source>%1 → %2: %3 hinzugefügt, %4 entfernt, %5 geändert, %6 gleich</source>
        <translation>%1 → %2: %3 added, %4 removed, %5 changed, %6 equal</translation>
    </message>
    <message>
        <source>%1: die Zeilen enden mit LF allein, das keine Zeile beendet</source>
        <translation>%1: the lines end with LF alone, which ends no line</translation>
    </message>
    <message>
        <source>  (nur alt)</source>
        <translation>  (old only)</translation>
    </message>
    <message>
        <source>  (nur neu)</source>
        <translation>  (new only)</translation>
    </message>
    <message>
        <source>  Definition geändert</source>
        <translation>  definition changed</translation>
    </message>
    <message>
        <source>  Schlüssel doppelt</source>
        <translation>  key twice</translation>
    </message>
    <message>
        <source>%1 hinzugefügt, %2 entfernt, %3 geändert, %4 gleich</source>
        <translation>%1 added, %2 removed, %3 changed, %4 equal</translation>
    </message>
    <message>
        <source>Schlüssel %1 doppelt in der %2 Datei: Zeilen %3</source>
        <translation>Key %1 twice in the %2 file: lines %3</translation>
    </message>
    <message>
        <source>alten</source>
        <translation>old</translation>
    </message>
    <message>
        <source>neuen</source>
        <translation>new</translation>
    </message>
    <message>
        <source>Schlüssel der Entität %1</source>
        <translation>Key of entity %1</translation>
    </message>
    <message>
        <source>Das Datenlexikon gibt die Schlüssel dieser Entität vor; gewählte Felder gelten nur für Entitäten ohne Schlüssel im Datenlexikon.</source>
        <translation>The data dictionary gives the key of this entity; chosen fields apply only to entities without a key in the data dictionary.</translation>
    </message>
    <message>
        <source>Die Zeilen werden nach den angekreuzten Feldern zugeordnet; keines angekreuzt: nach Inhalt.</source>
        <translation>The lines are matched by the fields ticked; none ticked: by content.</translation>
    </message>
    <message>
        <source>Kein Unterschied mehr nach dieser Zeile</source>
        <translation>No more differences after this line</translation>
    </message>
    <message>
        <source>Kein Unterschied vor dieser Zeile</source>
        <translation>No difference before this line</translation>
    </message>
    <message>
        <source>Vergleich exportieren</source>
        <translation>Export Comparison</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>ADIS-Änderungsdatei (*.ads)</source>
        <translation>ADIS change file (*.ads)</translation>
    </message>
    <message>
        <source>Exportiert: %1</source>
        <translation>Exported: %1</translation>
    </message>
    <message>
        <source>Nicht exportiert: %1</source>
        <translation>Not exported: %1</translation>
    </message>
    <message>
        <source>Keine Zeile unterscheidet sich.</source>
        <translation>No line differs.</translation>
    </message>
    <message>
        <source>
%1 %2: %3 → %4</source>
        <translation>
%1 %2: %3 → %4</translation>
    </message>
    <message>
        <source>&amp;LF beendet Zeilen</source>
        <translation>&amp;LF ends lines</translation>
    </message>
    <message>
        <source>Auch LF allein beendet eine Zeile, für Dateien mit LF-Zeilenenden</source>
        <translation>LF alone ends a line too, for files with LF line ends</translation>
    </message>
    <message>
        <source>Der Zeichensatz beider Dateien</source>
        <translation>The character set of both files</translation>
    </message>
    <message>
        <source>Zeichensatz</source>
        <translation>Character set</translation>
    </message>
    <message>
        <source>Zeichensatz: automatisch</source>
        <translation>Character set: automatic</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Exportieren … (Esc bricht ab)</source>
        <translation>Exporting … (Esc stops)</translation>
    </message>
    <message>
        <source>Export abgebrochen (Esc)</source>
        <translation>Export stopped (Esc)</translation>
    </message>
</context>
<context>
    <name>TVergleichsGrid</name>
    <message>
        <source>Unverändert</source>
        <translation>Unchanged</translation>
    </message>
    <message>
        <source>Hinzugefügt: Zeile %1 der neuen Datei</source>
        <translation>Added: line %1 of the new file</translation>
    </message>
    <message>
        <source>Entfernt: Zeile %1 der alten Datei</source>
        <translation>Removed: line %1 of the old file</translation>
    </message>
    <message>
        <source>Geändert: Zeile %1 der alten Datei → Zeile %2 der neuen (%3 Felder)</source>
        <translation>Changed: line %1 of the old file → line %2 of the new one (%3 fields)</translation>
    </message>
    <message>
        <source>Alt: %1
Neu: %2</source>
        <translation>Old: %1
New: %2</translation>
    </message>
</context>
<context>
    <name>TZeilenAnsicht</name>
    <message>
        <source>Definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Anfrage</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Sonstige</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Zeilen zählen</source>
        <translation>Counting lines</translation>
    </message>
    <message>
        <source>Die Zeilen der Datei zählen ab 1.</source>
        <translation>The file&apos;s lines count from 1.</translation>
    </message>
    <message>
        <source>Die Datei hat %1 Zeilen.</source>
        <translation>The file has %1 lines.</translation>
    </message>
    <message>
        <source>Zeilen nach %1 zeigt die Ansicht nicht.</source>
        <translation>The view does not show lines after %1.</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Content</translation>
    </message>
</context>
<context>
    <name>TZoom</name>
    <message>
        <source>&amp;Vergrößern</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>Ver&amp;kleinern</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;Normale Größe</source>
        <translation>&amp;Normal Size</translation>
    </message>
</context>
<context>
    <name>Vergleichen</name>
    <message>
        <source>die Ausgabe darf nicht in eine verglichene Datei gehen</source>
        <translation>the output must not go into a file compared</translation>
    </message>
    <message>
        <source>die Ausgabe darf nicht in das Datenlexikon gehen</source>
        <translation>the output must not go into the data dictionary</translation>
    </message>
    <message>
        <source> ist kein Ordner (--lexika)</source>
        <translation> is not a folder (--lexika)</translation>
    </message>
    <message>
        <source>: --lf liest sie</source>
        <translation>: --lf reads it</translation>
    </message>
    <message>
        <source>: --ohne-kopf liest sie</source>
        <translation>: --ohne-kopf reads it</translation>
    </message>
    <message>
        <source>--lexika braucht den Ordner der Datenlexika</source>
        <translation>--lexika needs the folder of the data dictionaries</translation>
    </message>
    <message>
        <source>--schluessel braucht ENTITAET:ITEM[+ITEM...]</source>
        <translation>--schluessel needs ENTITY:ITEM[+ITEM...]</translation>
    </message>
    <message>
        <source>--schluessel braucht ENTITAET:ITEM[+ITEM...] aus Ziffern, nicht &quot;</source>
        <translation>--schluessel needs ENTITY:ITEM[+ITEM...] of digits, not &quot;</translation>
    </message>
    <message>
        <source>--format braucht text, json, csv oder adis</source>
        <translation>--format needs text, json, csv or adis</translation>
    </message>
    <message>
        <source>--format braucht text, json, csv oder adis, nicht &quot;</source>
        <translation>--format needs text, json, csv or adis, not &quot;</translation>
    </message>
    <message>
        <source>--max braucht eine Zahl</source>
        <translation>--max needs a number</translation>
    </message>
    <message>
        <source>--max braucht eine Zahl ab 0, nicht &quot;</source>
        <translation>--max needs a number from 0, not &quot;</translation>
    </message>
    <message>
        <source>unbekannte Option </source>
        <translation>unknown option </translation>
    </message>
    <message>
        <source>zwei Dateien angeben: ALT NEU</source>
        <translation>give two files: OLD NEW</translation>
    </message>
    <message>
        <source>die Standardeingabe (&quot;-&quot;) lässt sich nur einmal lesen</source>
        <translation>standard input (&quot;-&quot;) can be read only once</translation>
    </message>
</context>
<context>
    <name>VergleichsBericht</name>
    <message>
        <source>Länge</source>
        <translation>length</translation>
    </message>
    <message>
        <source> Nachkommastellen</source>
        <translation> decimals</translation>
    </message>
    <message>
        <source>Vergleich</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source> (gleich)</source>
        <translation> (equal)</translation>
    </message>
    <message>
        <source>Entität</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>, nur in </source>
        <translation>, only in </translation>
    </message>
    <message>
        <source> (nach Inhalt)</source>
        <translation> (by content)</translation>
    </message>
    <message>
        <source> (Schlüssel </source>
        <translation> (key </translation>
    </message>
    <message>
        <source> aus dem Datenlexikon)</source>
        <translation> from the data dictionary)</translation>
    </message>
    <message>
        <source>  Definition: Item </source>
        <translation>  Definition: item </translation>
    </message>
    <message>
        <source> neu (</source>
        <translation> new (</translation>
    </message>
    <message>
        <source> entfernt (</source>
        <translation> removed (</translation>
    </message>
    <message>
        <source> geändert: </source>
        <translation> changed: </translation>
    </message>
    <message>
        <source>  Schlüssel doppelt in </source>
        <translation>  Key twice in </translation>
    </message>
    <message>
        <source> in Zeilen</source>
        <translation> in lines</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>line</translation>
    </message>
    <message>
        <source>%1 von %2 Änderungen aufgeführt (--max)</source>
        <translation>%1 of %2 changes listed (--max)</translation>
    </message>
    <message>
        <source>Abgebrochen: der Vergleich ist unvollständig.</source>
        <translation>Cancelled: the comparison is incomplete.</translation>
    </message>
</context>
<context>
    <name>Zeichensatz</name>
    <message>
        <source>--zeichensatz braucht auto</source>
        <translation>--zeichensatz needs auto</translation>
    </message>
    <message>
        <source> oder </source>
        <translation> or </translation>
    </message>
</context>
</TS>
