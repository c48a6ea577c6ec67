#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the data files delivered with Lexomat 2 from the UTF-8 texts below.
# Every file is written in code page 437 with CR LF after each line:
#
#   LEXOMAT2.1ST  title picture: "LEXOMAT 2" in block letters of full blocks,
#                 five rows high on rows 10 to 14 of the screen, so that the
#                 flying characters have a short way and the picture builds in
#                 about three seconds
#   LEXOMAT2.HLP  German help text in pages of 18 lines, at most 71
#                 characters a line; the leading blanks choose the colour:
#                 none = heading, one = key line, two = explanation
#   LATEIN.VOK    sample vocabulary, Latin, with the extra fields
#                 "Genitiv/Stammformen" and "Genus"
#   ENGLISCH.VOK  sample vocabulary, English, without extra fields
set -euo pipefail
cd "$(dirname "$0")"

# UTF-8 text on stdin -> code page 437 with CR LF line ends in file $1.
write_cp437() {
  LC_ALL=C sed 's/$/\r/' | iconv -f UTF-8 -t CP437 > "$1"
}

# Vocabulary file $1 for language $2 with the extra field captions $3, $4, $5
# (empty when unused). stdin holds one entry per line:
#   word | field ... | meaning | meaning ...
# with exactly one field per non-empty caption (a field may be empty) and at
# least one German meaning. Each vocabulary file consists of the signature line
# "Lexomat by Quendril", the language, the three caption lines, then per entry
# the word, its non-empty extra fields, an empty line, its meanings and an empty
# line that ends the entry.
# Entries are listed in alphabetical order of the word, ignoring case.
write_vok() {
  local file=$1 language=$2 fields=0 caption
  for caption in "$3" "$4" "$5"; do
    if [ -n "$caption" ]; then fields=$((fields + 1)); fi
  done
  {
    printf '%s\n' 'Lexomat by Quendril' "$language" "$3" "$4" "$5"
    LC_ALL=C awk -F'|' -v fields="$fields" '
      function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
      NF == 0 { next }
      NF < fields + 2 {
        print "incomplete entry: " $0 > "/dev/stderr"; exit 1
      }
      {
        print trim($1)
        for (i = 2; i <= fields + 1; i++) if (trim($i) != "") print trim($i)
        print ""
        for (i = fields + 2; i <= NF; i++) print trim($i)
        print ""
      }'
  } | write_cp437 "$file"
}

# Title picture.
write_cp437 LEXOMAT2.1ST <<'END_OF_TITLE'








 █      █████  █   █   ███   █   █   ███   █████    ████
 █      █       █ █   █   █  ██ ██  █   █    █          █
 █      ████     █    █   █  █ █ █  █████    █       ███
 █      █       █ █   █   █  █   █  █   █    █      █
 █████  █████  █   █   ███   █   █  █   █    █      █████
END_OF_TITLE

# Help text: pages of 18 lines; every page after the first begins with a
# heading, so shorter pages are filled with empty lines.
write_cp437 LEXOMAT2.HLP <<'END_OF_HELP'
Lexomat 2 - der Vokabeltrainer
  Lexomat 2 hilft Ihnen beim Lernen der Vokabeln einer Fremdsprache.
  Sie arbeiten jeweils mit einer Fremdsprache. Voreingestellt ist
  "Latein"; einen anderen Namen tragen Sie in den Voreinstellungen
  (TAB) ein.

  Zu jeder Vokabel gehören eine oder mehrere deutsche Bedeutungen und,
  wenn die erweiterte Abfrage eingeschaltet ist, bis zu drei
  Zusatzfelder, etwa Genitiv, Genus oder Stammformen.

  Beim Üben (F6) fragt das Programm die Vokabeln in zufälliger
  Reihenfolge ab, bis jede einmal richtig beantwortet wurde. Zum
  Schluss erhalten Sie eine Note. Falsch beantwortete Vokabeln werden
  in der Datei "Falsche.vok" gespeichert; so können Sie sie gezielt
  wiederholen.

  Vokabeldateien enden auf .VOK und sind reine Textdateien.
  Wie Sie beginnen, zeigt die nächste Seite.
Der Einstieg
  Laufwerk C: ist der Ordner, den Sie beim Start nennen:
 lexomat2 ORDNER
  Ohne Angabe ist es der Ordner, in dem Sie das Programm starten. Dort
  liegen Ihre Vokabeldateien, die Einstellungen und diese Hilfe.

  Zum Ausprobieren kopieren Sie eine Beispieldatei in den Ordner; die
  Beispiele liegen in share/lexomat2 der Installation, etwa so:
 cp /usr/share/lexomat2/LATEIN.VOK ORDNER
  Dann laden Sie sie mit F3: LATEIN.VOK mit den Pfeiltasten wählen
  und zweimal Enter drücken. F6 fragt die Vokabeln ab.

  Eigene Vokabeln tippen Sie mit F5 ein; F2 speichert sie in einer
  Datei. Eine Wortliste aus Anki oder einer Tabelle (CSV, TSV, KVTML)
  macht ein Aufruf in der Kommandozeile zur Vokabeldatei:
 lexomat2 --import liste.csv ORDNER/SPANISCH.VOK --language Spanisch
  Die Handbuchseite (man lexomat2) beschreibt alle Optionen.

Das Hauptmenü
 ESC        Programm beenden (mit Sicherheitsabfrage J/N)
 TAB        Voreinstellungen
 STRG F1    Hilfe (dieser Text); auch UMSCHALT F1
 F1         Vokabeldatei löschen
 F2         Vokabeldatei speichern
 F3         Vokabeldatei laden
 F4         Vokabeldatei nachladen (zu den Vokabeln im Speicher)
 F5         Vokabeln eingeben
 STRG F5    Vokabeln ändern; auch UMSCHALT F5
 F6         Vokabeln üben
 F7         Vokabel löschen
 F8         Vokabeln drucken
 F9         Wörterbuch Deutsch -> Fremdsprache
 F10        Wörterbuch Fremdsprache -> Deutsch
 P          Menü neu aufbauen (zeigt den freien Speicher neu an)


Eingaben bearbeiten
  Alle Eingaben, auch Dateinamen und Voreinstellungen, bearbeiten Sie
  mit denselben Tasten. Getippte Zeichen werden an der Cursorposition
  eingefügt.

 Pos1 oder STRG Links         zum Anfang der Eingabe
 Ende oder STRG Rechts        zum Ende der Eingabe
 Links / Rechts               ein Zeichen nach links / rechts
 Entf                         Zeichen unter dem Cursor löschen
 Rücktaste                    Zeichen links vom Cursor löschen
 STRG Y oder STRG Rücktaste   ganze Eingabe löschen
 Enter                        Eingabe bestätigen
 Esc                          Eingabe abbrechen (sie ist dann leer)

  Auf englisch beschrifteten Tastaturen heißen die Tasten Home, End,
  Del und Backspace.


Die Dateiauswahl
  Beim Laden, Nachladen und Speichern wählen Sie die Datei in einem
  Fenster mit Verzeichnissen und Dateien.

 Pfeiltasten                  Auswahl bewegen
 Pos1 / Ende                  zum ersten / letzten Eintrag
 Bild auf / Bild ab           seitenweise blättern
 Enter                        Verzeichnis öffnen oder Datei wählen
 E                            Dateinamen eintippen (Editieren)
 L                            Laufwerk wechseln
 O                            Auswahl bestätigen (OK)
 Esc                          abbrechen

  "\" ist das Hauptverzeichnis, ".." führt eine Ebene höher. Eine
  gewählte Datei bestätigen Sie mit einem zweiten Enter. Laufwerk C:
  ist der Ordner, den Sie beim Start nennen (ohne Angabe der, in dem
  Sie starten); andere Laufwerke gibt es nicht. Beim Speichern unter
  einer anderen Endung entsteht trotzdem eine .VOK-Datei.
Vokabeln eingeben (F5)
  Tippen Sie zuerst die Vokabel in der Fremdsprache ein. Ist die
  erweiterte Abfrage eingeschaltet, folgen die Zusatzfelder. Danach
  geben Sie die deutschen Bedeutungen nacheinander ein; eine leere
  Bedeutung schließt die Vokabel ab. Gibt es die Vokabel schon,
  erhält sie die neuen Bedeutungen dazu. Eine leere Vokabel beendet
  die Eingabe.

Vokabeln ändern (STRG F5)
  Wählen Sie die Vokabel in der Liste (siehe nächste Seite). Danach
  ändern Sie das Wort, die Zusatzfelder und die Bedeutungen. Löschen
  Sie das Wort ganz, wird die Vokabel nach einer Rückfrage gelöscht.

Vokabel löschen (F7)
  Wählen Sie die Vokabel in der Liste. Der Eintrag "*****" ganz oben
  steht für alle Vokabeln. Vor dem Löschen fragt das Programm nach
  (J/N).

Die Vokabelliste
  Beim Ändern und Löschen wählen Sie die Vokabel aus einer Liste. Eine
  Karte zeigt die gewählte Vokabel mit allen Angaben.

 Pfeiltasten                  eine Vokabel weiter oder zurück
 Bild auf / Bild ab           seitenweise blättern
 Pos1 / Ende                  zur ersten / letzten Vokabel
 Buchstabe                    zur ersten Vokabel mit diesem Buchstaben
 Links / Rechts               Bedeutungen auf der Karte blättern
 Enter                        Vokabel wählen
 Esc                          beenden

Wörterbuch (F9 und F10)
  F9 schlägt deutsche Wörter in der Fremdsprache nach, F10 Wörter der
  Fremdsprache im Deutschen. Sie blättern wie in der Vokabelliste;
  Enter oder Esc führt zurück ins Hauptmenü.


Vokabeln üben (F6)
  Die Abfragerichtungen und ob eine oder alle Bedeutungen gefragt
  sind, legen Sie in den Voreinstellungen (TAB) fest.

  Das Programm wählt die Vokabeln zufällig, bis jede einmal richtig
  beantwortet wurde. Groß- und Kleinschreibung spielt keine Rolle
  (Haus = haus), Umlaute und ß müssen Sie aber tippen. Bei "Alle
  Bedeutungen abfragen" wird jede Bedeutung abgefragt. Nach einer
  falschen Antwort zeigt das Programm den richtigen Eintrag. Esc
  beendet die Übung.

  Am Ende sehen Sie den Anteil der richtigen Antworten und eine Note
  von "Sehr gut plus" bis "ungenügend". Falsch beantwortete Vokabeln
  stehen danach in der Datei "Falsche.vok" im Vokabelpfad. Laden Sie
  sie mit F3 und üben Sie sie noch einmal.



Voreinstellungen (TAB)
 F1 / F2    Abfragerichtungen ein- und ausschalten
 F3         eine Bedeutung oder alle Bedeutungen abfragen
 F4         erweiterte Abfrage mit bis zu drei Zusatzfeldern
 F5         Name der Fremdsprache
 F6         Pfad für die Vokabeldateien
 Enter      Einstellungen speichern
 Esc        Änderungen verwerfen

  Eine der beiden Richtungen bleibt immer eingeschaltet. Für die
  erweiterte Abfrage geben Sie bis zu drei Überschriften der
  Zusatzfelder ein, zum Beispiel Genitiv, Genus und Stammformen. Der
  Pfad für die Vokabeldateien muss schon vorhanden sein. Enter legt
  die Einstellungen in der Datei LEXOMAT2.PRE ab.




Vokabeln drucken (F8)
  Seitenlänge (F1) und Seitenbreite (F2) stellen Sie im Druckfenster
  ein, Enter druckt. Nach jedem Blatt wartet das Programm auf eine
  Taste. Ein Ausdruck ist Text in Codepage 437.

  Ohne Druckbefehl hängt das Programm jeden Ausdruck an die Datei
  LPT1.PRN auf Laufwerk C: an. Sie drucken sie auf einem Drucker für
  Codepage 437 oder, nach UTF-8 umgewandelt, auf jedem anderen:
 lp -o raw LPT1.PRN
 iconv -f CP437 -t UTF-8 LPT1.PRN | lp

  Direkt zum Drucker geht jeder Ausdruck mit einem Druckbefehl beim
  Start (oder in der Umgebungsvariablen LEXOMAT2_PRINTER):
 lexomat2 --printer 'iconv -f CP437 -t UTF-8 | lp' ORDNER
  Scheitert der Befehl, steht der Ausdruck in LPT1.PRN. Zum Lesen am
  Bildschirm:
 iconv -f CP437 -t UTF-8 LPT1.PRN | less

Das Terminal
  Lexomat 2 braucht mindestens 80 x 25 Zeichen und eine Umgebung mit
  UTF-8-Zeichensatz (Locale). Ist das Fenster kleiner, erscheint ein
  Hinweis, bis es groß genug ist. Fangen Terminal oder Desktop STRG F1
  oder STRG F5 selbst ab (die Linux-Konsole sendet für sie nichts
  Eigenes), nehmen Sie UMSCHALT F1 und UMSCHALT F5 oder schalten Sie
  das Tastenkürzel in den Einstellungen des Terminals ab.

Viel Erfolg beim Lernen!
END_OF_HELP

# Latin: word | Genitiv/Stammformen | Genus | meanings.
write_vok LATEIN.VOK 'Latein' 'Genitiv/Stammformen' 'Genus' '' <<'END_OF_LATIN'
agricola        | agricolae              | m | Bauer | Landwirt
amare           | amo, amavi, amatum     |   | lieben | gern haben
amicus          | amici                  | m | Freund
animal          | animalis               | n | Tier | Lebewesen
audire          | audio, audivi, auditum |   | hören
bellum          | belli                  | n | Krieg
bonus, -a, -um  | boni, -ae, -i          |   | gut | tüchtig
capere          | capio, cepi, captum    |   | fassen | nehmen | ergreifen
corpus          | corporis               | n | Körper | Leib
deus            | dei                    | m | Gott
dicere          | dico, dixi, dictum     |   | sagen | sprechen
dominus         | domini                 | m | Herr
esse            | sum, fui, -            |   | sein
felix           | felicis                |   | glücklich | erfolgreich
magnus, -a, -um | magni, -ae, -i         |   | groß | bedeutend
mater           | matris                 | f | Mutter
miles           | militis                | m | Soldat
oleum           | olei                   | n | Öl
pater           | patris                 | m | Vater
puella          | puellae                | f | Mädchen
pulcher, -chra, -chrum | pulchri, -ae, -i |  | schön
rex             | regis                  | m | König
urbs            | urbis                  | f | Stadt
ursus           | ursi                   | m | Bär
via             | viae                   | f | Weg | Straße
videre          | video, vidi, visum     |   | sehen
vox             | vocis                  | f | Stimme | Laut
END_OF_LATIN

# English: word | meanings.
write_vok ENGLISCH.VOK 'Englisch' '' '' '' <<'END_OF_ENGLISH'
apple     | Apfel
bear      | Bär
beautiful | schön | hübsch
big       | groß
book      | Buch
cheap     | billig | preiswert
child     | Kind
doctor    | Arzt | Ärztin
door      | Tür
friend    | Freund | Freundin
green     | grün
house     | Haus
key       | Schlüssel
kitchen   | Küche
Monday    | Montag
morning   | Morgen | Vormittag
oil       | Öl
school    | Schule
street    | Straße
to bear   | tragen | ertragen
to buy    | kaufen
to eat    | essen
to learn  | lernen
to open   | öffnen | aufmachen
to run    | laufen | rennen
to write  | schreiben
tree      | Baum
yesterday | gestern
END_OF_ENGLISH
