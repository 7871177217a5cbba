<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Achsbefehle</name>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
    <message>
        <source>Zahl zu groß bitte neu eingeben !</source>
        <translation>Number too large, please enter again!</translation>
    </message>
    <message>
        <source>Zahl zu klein bitte neu eingeben !</source>
        <translation>Number too small, please enter again!</translation>
    </message>
    <message>
        <source>Das Zielband muss größer als 0 sein !</source>
        <translation>The target band must be greater than 0!</translation>
    </message>
</context>
<context>
    <name>Beenden</name>
    <message>
        <source>Nullpunktdaten wurden geändert !<byte value="xd"/><byte value="xd"/>Soll die Änderung gespeichert werden ? </source>
        <translation>The zero-point data have changed!<byte value="xd"/><byte value="xd"/>Save the changes? </translation>
    </message>
    <message>
        <source>Tooldaten wurden geändert !<byte value="xd"/><byte value="xd"/>Soll die Änderung gespeichert werden ? </source>
        <translation>The tool data have changed!<byte value="xd"/><byte value="xd"/>Save the changes? </translation>
    </message>
    <message>
        <source>Soll das Programm verlassen werden ? </source>
        <translation>Quit the program? </translation>
    </message>
</context>
<context>
    <name>Befehlszeile</name>
    <message>
        <source>%1: unbekannte Option „%2“

</source>
        <translation>%1: unknown option &quot;%2&quot;

</translation>
    </message>
    <message>
        <source>%1: keine grafische Anzeige erreichbar – das Programm braucht eine Desktop-Sitzung (DISPLAY oder WAYLAND_DISPLAY).
</source>
        <translation>%1: no graphical display available – the program needs a desktop session (DISPLAY or WAYLAND_DISPLAY).
</translation>
    </message>
    <message>
        <source>%1: keine grafische Anzeige erreichbar – Qt konnte sie nicht öffnen. Qt meldet:
</source>
        <translation>%1: no graphical display available – Qt could not open it. Qt reports:
</translation>
    </message>
    <message>
        <source>Aufruf: %1 [--demo] [--vollbild]
       %1 --help | --version

Digitale Positionsanzeige für manuelle Drehmaschinen.

  --demo      Vorführung ohne Maschine: zeigt die bewegten Maßstäbe der
              Ersatz-Sensorbibliothek
  --vollbild  den ganzen Bildschirm ohne Fensterrahmen nutzen (F11 schaltet um)
  -h, --help  diese Hilfe zeigen und beenden
  --version   die Version zeigen und beenden
</source>
        <translation>Usage: %1 [--demo] [--vollbild]
       %1 --help | --version

Digital position readout for manual lathes.

  --demo      demonstration without a machine: shows the moving scales of the
              substitute sensor library
  --vollbild  use the whole screen without a window frame (F11 toggles)
  -h, --help  show this help and exit
  --version   show the version and exit
</translation>
    </message>
</context>
<context>
    <name>Dateien</name>
    <message>
        <source>ein Ordner</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>eine benannte Pipe (FIFO)</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>ein Socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>keine Datei</source>
        <translation>no file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gewöhnliche Datei, sondern %2. Das Programm liest und schreibt dort nichts.</source>
        <translation>&quot;%1&quot; is not a regular file but %2. The program neither reads nor writes there.</translation>
    </message>
</context>
<context>
    <name>Einheit</name>
    <message>
        <source>Zoll</source>
        <translation>in</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>Geraetewahl</name>
    <message>
        <source>DRO-Adapter</source>
        <translation>DRO adapter</translation>
    </message>
</context>
<context>
    <name>Hauptfensterlayout</name>
    <message>
        <source> Ref anfahren </source>
        <translation> Find Ref1 </translation>
    </message>
    <message>
        <source>  Geschwindigkeitsfehler! </source>
        <translation>  Sensor ready error! </translation>
    </message>
</context>
<context>
    <name>Kalibrierung</name>
    <message>
        <source>Bitte die gefahrene Strecke eingeben (nicht 0).</source>
        <translation>Please enter the distance moved (not 0).</translation>
    </message>
    <message>
        <source>Seit „Nullen“ kam kein Zählschritt: erst die Achse fahren, dann übernehmen.</source>
        <translation>No count since “Zero”: move the axis first, then apply.</translation>
    </message>
    <message>
        <source>Die Periodenlänge wäre kleiner, als sich eingeben lässt: Strecke und Zählschritte prüfen.</source>
        <translation>The signal period would be smaller than can be entered: check the distance and the counts.</translation>
    </message>
</context>
<context>
    <name>Kegelrechnung</name>
    <message>
        <source>Um einen Wert errechnen zu können müssen Sie drei angaben machen !</source>
        <translation>To calculate a value, enter three of the values!</translation>
    </message>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
    <message>
        <source>Division durch Null: aus diesen Angaben lässt sich kein Wert errechnen !</source>
        <translation>Division by zero: no value can be calculated from these entries!</translation>
    </message>
</context>
<context>
    <name>Messzyklus</name>
    <message>
        <source>Auswertelektronik Kalvo</source>
        <translation>Kalvo interface</translation>
    </message>
    <message>
        <source>Auswertelektronik Merrin</source>
        <translation>Merrin interface</translation>
    </message>
    <message>
        <source>Auswertelektronik Tessar</source>
        <translation>Tessar interface</translation>
    </message>
    <message>
        <source>Auswertelektronik Ubrik</source>
        <translation>Ubrik interface</translation>
    </message>
    <message>
        <source>  Spannungsfehler! </source>
        <translation>  Voltage error! </translation>
    </message>
    <message>
        <source>  Prüfsummenfehler! </source>
        <translation>  Checksum error! </translation>
    </message>
    <message>
        <source>  Geschwindigkeitsfehler! </source>
        <translation>  Speed error! </translation>
    </message>
    <message>
        <source>  Sensor bereit Fehler! </source>
        <translation>  Sensor ready error! </translation>
    </message>
    <message>
        <source>  Fehler 5V! </source>
        <translation>  5V error! </translation>
    </message>
    <message>
        <source>Ref%1 OK</source>
        <translation>Ref%1 OK</translation>
    </message>
    <message>
        <source>Ref%1 anfahren</source>
        <translation>Find Ref%1</translation>
    </message>
    <message>
        <source>Ref%1?</source>
        <translation>Ref%1?</translation>
    </message>
    <message>
        <source>%1: USB Version %2 PID %3</source>
        <translation>%1: USB version %2 PID %3</translation>
    </message>
    <message>
        <source>%1 verbunden!</source>
        <translation>%1 connected!</translation>
    </message>
    <message>
        <source>Kein Auswertegerät verbunden!</source>
        <translation>No interface connected!</translation>
    </message>
    <message>
        <source>Ist eine Selvane an einer Seriellen Schnittstelle angeschlossen ?</source>
        <translation>Is a Selvane connected to a serial port?</translation>
    </message>
    <message>
        <source><byte value="xd"/>Die Vorführung braucht die Ersatzbibliothek %1; sie fehlt dort.</source>
        <translation><byte value="xd"/>The demonstration needs the substitute library %1; it is missing there.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Ohne Messgerät zeigt die Vorführung das Programm: im Terminal „velmaro-drehen --demo“, im Menü der Arbeitsumgebung „Velmaro Drehen (Vorführung)“.</source>
        <translation><byte value="xd"/>Without a measuring device, the demonstration shows the program: in a terminal &quot;velmaro-drehen --demo&quot;, in the desktop menu &quot;Velmaro Drehen (Vorführung)&quot;.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Ohne Messgerät zeigt die Vorführung das Programm: die Ersatzbibliothek „%1“ neben das Programm legen und es im Terminal mit „--demo“ starten.</source>
        <translation><byte value="xd"/>Without a measuring device, the demonstration shows the program: put the substitute library &quot;%1&quot; beside the program and start it in a terminal with &quot;--demo&quot;.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Das Handbuch öffnet F1 oder „Info“ &gt; „Hilfe“.</source>
        <translation><byte value="xd"/>F1 or &quot;Info&quot; &gt; &quot;Help&quot; opens the manual.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Das Handbuch öffnet F1 oder „Info“ &gt; „Hilfe“; es liegt unter %1.</source>
        <translation><byte value="xd"/>F1 or &quot;Info&quot; &gt; &quot;Help&quot; opens the manual; it is at %1.</translation>
    </message>
    <message>
        <source>Ziel %1 %2</source>
        <translation>Target %1 %2</translation>
    </message>
</context>
<context>
    <name>Nullpunkttabelle</name>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
    <message>
        <source>Nullpunktverschiebung X zu Groß !</source>
        <translation>Zero offset X too large!</translation>
    </message>
    <message>
        <source>Nullpunktverschiebung Y zu Groß !</source>
        <translation>Zero offset Y too large!</translation>
    </message>
    <message>
        <source>Nullpunktverschiebung Z zu Groß !</source>
        <translation>Zero offset Z too large!</translation>
    </message>
    <message>
        <source>zwischen  Nr.     %1   bis   %2</source>
        <translation>between  no.     %1   and   %2</translation>
    </message>
    <message>
        <source>Nullpunkt Nr. %1  ist zu Groß !<byte value="xd"/><byte value="xd"/>Bitte neue Nullpunkt Nr. eingeben<byte value="xd"/><byte value="xd"/></source>
        <translation>Zero point no. %1  is too large!<byte value="xd"/><byte value="xd"/>Please enter a new zero point no.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Bitte Nullpunkt Nr. eingeben !<byte value="xd"/><byte value="xd"/></source>
        <translation>Please enter a zero point no.!<byte value="xd"/><byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>Nummernauswahl</name>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>Parameterpruefung</name>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
    <message>
        <source>Zahl zu groß bitte neu eingeben !</source>
        <translation>Number too large, please enter again!</translation>
    </message>
    <message>
        <source>Zahl zu klein bitte neu eingeben !</source>
        <translation>Number too small, please enter again!</translation>
    </message>
    <message>
        <source>Zahl kleiner 0 oder &gt; 359,999 bitte neu eingeben !</source>
        <translation>Number below 0 or &gt; 359.999, please enter again!</translation>
    </message>
    <message>
        <source>Zahl zu groß oder zu klein bitte neu eingeben !</source>
        <translation>Number too large or too small, please enter again!</translation>
    </message>
</context>
<context>
    <name>Portzugriff</name>
    <message>
        <source>Die Schnittstelle COM%1 (%2) darf von Ihnen nicht geöffnet werden.<byte value="xd"/></source>
        <translation>You may not open the serial port COM%1 (%2).<byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Gerät gehört der Gruppe „%1“, die es nicht öffnen darf. Bitte lassen Sie den Zugriff vom Systemverwalter freigeben.</source>
        <translation>The device belongs to the group &quot;%1&quot;, which may not open it. Please ask the system administrator for access.</translation>
    </message>
    <message>
        <source>Das Gerät gehört der Gruppe „%1“. Sie sind in dieser Gruppe eingetragen, aber erst nach einer neuen Anmeldung gilt das: Bitte melden Sie sich einmal ab und wieder an.</source>
        <translation>The device belongs to the group &quot;%1&quot;. You are a member of this group, but that only applies after a new login: please log out once and back in.</translation>
    </message>
    <message>
        <source>Das Gerät gehört der Gruppe „%1“, in der Sie nicht Mitglied sind.<byte value="xd"/><byte value="xd"/>Treten Sie der Gruppe bei, im Terminal mit:<byte value="xd"/>    sudo usermod -aG %1 $USER<byte value="xd"/>und melden Sie sich danach einmal ab und wieder an.</source>
        <translation>The device belongs to the group &quot;%1&quot;, of which you are not a member.<byte value="xd"/><byte value="xd"/>Join the group, in a terminal with:<byte value="xd"/>    sudo usermod -aG %1 $USER<byte value="xd"/>and then log out once and back in.</translation>
    </message>
</context>
<context>
    <name>QtMessageService</name>
    <message>
        <source>%1 existiert nicht.
Soll die Datei erstellt werden?</source>
        <translation>%1 does not exist.
Create the file?</translation>
    </message>
</context>
<context>
    <name>Schnittdaten</name>
    <message>
        <source>n = %1 min⁻¹</source>
        <translation>n = %1 rpm</translation>
    </message>
    <message>
        <source>SFM = %1</source>
        <translation>SFM = %1</translation>
    </message>
    <message>
        <source>F = %1 Zoll/min</source>
        <translation>F = %1 in/min</translation>
    </message>
    <message>
        <source>f = %1 Zoll/U</source>
        <translation>f = %1 in/rev</translation>
    </message>
    <message>
        <source>Vc = %1 m/min</source>
        <translation>Vc = %1 m/min</translation>
    </message>
    <message>
        <source>F = %1 mm/min</source>
        <translation>F = %1 mm/min</translation>
    </message>
    <message>
        <source>f = %1 mm/U</source>
        <translation>f = %1 mm/rev</translation>
    </message>
</context>
<context>
    <name>SerielleVerbindung</name>
    <message>
        <source>Suche Selvane an COM%1 …</source>
        <translation>Looking for a Selvane on COM%1 …</translation>
    </message>
    <message>
        <source>Selvane an COM%1 angeschlossen!</source>
        <translation>Selvane connected on COM%1!</translation>
    </message>
    <message>
        <source>Keine Daten von der Selvane an COM%1!</source>
        <translation>No data from the Selvane on COM%1!</translation>
    </message>
    <message>
        <source>Selvane an COM%1 getrennt – neuer Versuch …</source>
        <translation>Selvane on COM%1 disconnected – trying again …</translation>
    </message>
    <message>
        <source>An COM%1 konnte keine Selvane gefunden werden</source>
        <translation>No Selvane found on COM%1</translation>
    </message>
    <message>
        <source>An COM%1 sendet eine Selvane – unter „Einstellungen“ &gt; „Serielle Schnittstelle“ als Gerät wählen</source>
        <translation>A Selvane is sending on COM%1 – choose it as the device under &quot;Settings&quot; &gt; &quot;Serial port&quot;</translation>
    </message>
    <message>
        <source>Warte auf DRO-Adapter an COM%1 …</source>
        <translation>Waiting for a DRO adapter on COM%1 …</translation>
    </message>
    <message>
        <source>DRO-Adapter an COM%1 angeschlossen!</source>
        <translation>DRO adapter connected on COM%1!</translation>
    </message>
    <message>
        <source>Keine Daten vom DRO-Adapter an COM%1!</source>
        <translation>No data from the DRO adapter on COM%1!</translation>
    </message>
    <message>
        <source>DRO-Adapter an COM%1 getrennt – neuer Versuch …</source>
        <translation>DRO adapter on COM%1 disconnected – trying again …</translation>
    </message>
    <message>
        <source>An COM%1 sendet kein DRO-Adapter</source>
        <translation>No DRO adapter is sending on COM%1</translation>
    </message>
    <message>
        <source>An COM%1 sendet ein DRO-Adapter – unter „Einstellungen“ &gt; „Serielle Schnittstelle“ als Gerät wählen</source>
        <translation>A DRO adapter is sending on COM%1 – choose it as the device under &quot;Settings&quot; &gt; &quot;Serial port&quot;</translation>
    </message>
    <message>
        <source>Schnittstelle COM%1  wird geöffnet!</source>
        <translation>Opening serial port COM%1 !</translation>
    </message>
    <message>
        <source>COM%1 konnte nicht geöffnet werden</source>
        <translation>COM%1 could not be opened</translation>
    </message>
    <message>
        <source>Ref anfahren</source>
        <translation>Find Ref</translation>
    </message>
    <message>
        <source> – Referenz neu anfahren</source>
        <translation> – find the reference again</translation>
    </message>
    <message>
        <source> – fehlt:</source>
        <translation> – missing:</translation>
    </message>
    <message>
        <source> „%1“ (Kanal %2)</source>
        <translation> &quot;%1&quot; (channel %2)</translation>
    </message>
    <message>
        <source>An COM%1 antwortet ein Gerät mit der Kennung „%2“</source>
        <translation>A device with the identification &quot;%2&quot; answers on COM%1</translation>
    </message>
    <message>
        <source>COM%1 wird schon von einem anderen Programm benutzt</source>
        <translation>COM%1 is already in use by another program</translation>
    </message>
    <message>
        <source>An COM%1 kommen Daten ohne gültige Sätze – Baudrate prüfen (eingestellt %2)</source>
        <translation>Data without valid records arrive at COM%1 – check the baud rate (set to %2)</translation>
    </message>
    <message>
        <source> – %1 Baud erkannt</source>
        <translation> – %1 baud detected</translation>
    </message>
    <message>
        <source>An COM%1 kommen Daten ohne gültige Sätze, bei keiner Baudrate – Adapter und Kabel prüfen</source>
        <translation>Data without valid records arrive at COM%1 at every baud rate – check the adapter and the cable</translation>
    </message>
</context>
<context>
    <name>Tabellendatei</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geöffnet werden.</source>
        <translation>The file &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation>The file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden.</source>
        <translation>The file &quot;%1&quot; cannot be written.</translation>
    </message>
    <message>
        <source>Versuch hinter dem Dateiende zu lesen</source>
        <translation>Attempt to read past the end of the file</translation>
    </message>
</context>
<context>
    <name>Tabelleneditor</name>
    <message>
        <source>Diese Memodateien können nicht gelesen werden, sie bleiben unverändert:<byte value="xd"/></source>
        <translation>These memo files cannot be read; they stay unchanged:<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>Tooltabelle</name>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
    <message>
        <source>Durchmesser zu Groß !</source>
        <translation>Diameter too large!</translation>
    </message>
    <message>
        <source>Länge zu Groß !</source>
        <translation>Length too large!</translation>
    </message>
    <message>
        <source>zwischen  Nr.     %1   bis   %2</source>
        <translation>between  no.     %1   and   %2</translation>
    </message>
    <message>
        <source>Wekzeug Nr. %1  ist zu Groß !<byte value="xd"/><byte value="xd"/>Bitte neue Werkzeug Nr. eingeben<byte value="xd"/><byte value="xd"/></source>
        <translation>Tool no. %1  is too large!<byte value="xd"/><byte value="xd"/>Please enter a new tool no.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Bitte Werkzeug Nr. eingeben !<byte value="xd"/><byte value="xd"/></source>
        <translation>Please enter a tool no.!<byte value="xd"/><byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>drehen::Achszeile</name>
    <message>
        <source>Setzen</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Nullen</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Ref</source>
        <translation>Ref</translation>
    </message>
    <message>
        <source>INK</source>
        <translation>INC</translation>
    </message>
    <message>
        <source>erreicht</source>
        <translation>reached</translation>
    </message>
</context>
<context>
    <name>drehen::Hauptmenue</name>
    <message>
        <source>Z. mit Zo. verrechnen</source>
        <translation>Z. combined with Zo.</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Auswählen …</source>
        <translation>Choose …</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Achse</source>
        <translation>Axis</translation>
    </message>
    <message>
        <source>Durchmesser</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Zählrichtung</source>
        <translation>Counting direction</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Zählrichtungsumkehr</source>
        <translation>Reversed counting direction</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Tooldaten</source>
        <translation>Tool data</translation>
    </message>
    <message>
        <source>Nullpunktdaten</source>
        <translation>Zero-point data</translation>
    </message>
    <message>
        <source>Kegel berechnen</source>
        <translation>Calculate taper</translation>
    </message>
    <message>
        <source>    Info</source>
        <translation>    Info</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>%1 mit %2 verrechnen</source>
        <translation>%1 combined with %2</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Touch-Bedienung</source>
        <translation>Touch operation</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Zoll</source>
        <translation>in</translation>
    </message>
    <message>
        <source>mm/Zoll umschalten</source>
        <translation>Switch mm/in</translation>
    </message>
    <message>
        <source>Warnton am Ziel</source>
        <translation>Sound at target</translation>
    </message>
    <message>
        <source>INK (inkrementell)</source>
        <translation>INC (incremental)</translation>
    </message>
    <message>
        <source>½ (halbieren)</source>
        <translation>½ (halve)</translation>
    </message>
    <message>
        <source>Ziel aus dem Eingabefeld</source>
        <translation>Target from the input box</translation>
    </message>
    <message>
        <source>Ziel löschen</source>
        <translation>Clear target</translation>
    </message>
    <message>
        <source>Gerätediagnose …</source>
        <translation>Device diagnostics …</translation>
    </message>
    <message>
        <source>Kalibrieren</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>%1 …</source>
        <translation>%1 …</translation>
    </message>
    <message>
        <source>Zielband …</source>
        <translation>Target band …</translation>
    </message>
</context>
<context>
    <name>drehen::Statusleiste</name>
    <message>
        <source>Taster ●</source>
        <translation>Probe ●</translation>
    </message>
    <message>
        <source>Taster ○</source>
        <translation>Probe ○</translation>
    </message>
    <message>
        <source>Der Taster berührt</source>
        <translation>The probe is touching</translation>
    </message>
    <message>
        <source>Der Taster ist frei</source>
        <translation>The probe is free</translation>
    </message>
</context>
<context>
    <name>drehen::TAnzeige_1</name>
    <message>
        <source>Drehen für Auswertelektronik Merrin/Tessar/Ubrik/Wendal/Selvane V1.0.92.0</source>
        <translation>Lathe readout for Merrin/Tessar/Ubrik/Wendal/Selvane interfaces V1.0.92.0</translation>
    </message>
    <message>
        <source> – Vorführung</source>
        <translation> – Demonstration</translation>
    </message>
    <message>
        <source>Auswertelektronik nicht verbunden</source>
        <translation>Interface not connected</translation>
    </message>
    <message>
        <source>Die Datei Velmaro_Drehen.ini konnte nicht gefunden werden! Die Anzeige wird mit den Standard Werten gestartet</source>
        <translation>The file Velmaro_Drehen.ini could not be found! The readout starts with the default values</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde nicht gefunden!</source>
        <translation>The file &quot;%1&quot; was not found!</translation>
    </message>
    <message>
        <source>Die Hilfesatei%1%2 konnte nicht gefunden werden!</source>
        <translation>The help file%1%2 could not be found!</translation>
    </message>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
    <message>
        <source>Zahl zu groß bitte neu eingeben !</source>
        <translation>Number too large, please enter again!</translation>
    </message>
    <message>
        <source>Soll die Schnittstelle in der INI Datei gelöscht werden?</source>
        <translation>Remove the serial port from the INI file?</translation>
    </message>
    <message>
        <source>%1 von COM%2 getrennt</source>
        <translation>%1 disconnected from COM%2</translation>
    </message>
    <message>
        <source>Die gewählte Sprache gilt ab dem nächsten Start des Programms.</source>
        <translation>The chosen language applies from the next start of the program.</translation>
    </message>
    <message>
        <source>In %1 kann nicht geschrieben werden</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>%1 setzen</source>
        <translation>Set %1</translation>
    </message>
    <message>
        <source>Die Anzeige wird mit den Standardwerten gestartet.</source>
        <translation>The readout starts with the default values.</translation>
    </message>
    <message>
        <source>Kein Programm konnte die Hilfe öffnen. Sie liegt unter:<byte value="xd"/>%1</source>
        <translation>No program could open the help. It is at:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Dieser Bildschirm ist klein. Soll die Touch-Bedienung eingeschaltet werden?<byte value="xd"/>Sie lässt sich jederzeit unter Einstellungen &gt; Touch-Bedienung umschalten.</source>
        <translation>This screen is small. Switch on touch operation?<byte value="xd"/>It can be switched at any time under Settings &gt; Touch operation.</translation>
    </message>
</context>
<context>
    <name>drehen::TGeraetediagnose</name>
    <message>
        <source>Gerätediagnose</source>
        <translation>Device diagnostics</translation>
    </message>
    <message>
        <source>Gerät:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Schnittstelle:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>Empfangene Bytes:</source>
        <translation>Bytes received:</translation>
    </message>
    <message>
        <source>Ungültige Sätze:</source>
        <translation>Invalid records:</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Buchstabe</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Zählerstand</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Berichte/s</source>
        <translation>Reports/s</translation>
    </message>
    <message>
        <source>Alter</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zuletzt empfangen:</source>
        <translation>Last received:</translation>
    </message>
    <message>
        <source>keine Schnittstelle geöffnet</source>
        <translation>no port open</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>drehen::TInfo</name>
    <message>
        <source>DLL Version        : </source>
        <translation>DLL version         : </translation>
    </message>
    <message>
        <source>Dateiversion        : </source>
        <translation>File version          : </translation>
    </message>
    <message>
        <source>Produktversion    : </source>
        <translation>Product version    : </translation>
    </message>
    <message>
        <source>Copyright             : </source>
        <translation>Copyright             : </translation>
    </message>
    <message>
        <source>USB Firmware Version</source>
        <translation>USB firmware version</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Handbuch öffnen</source>
        <translation>Open the manual</translation>
    </message>
</context>
<context>
    <name>drehen::TKalibrieren</name>
    <message>
        <source>1. „Nullen“ drücken.
2. Die Achse um eine bekannte Strecke fahren (Endmaß, Messuhr).
3. Die gefahrene Strecke eingeben und „Übernehmen“.</source>
        <translation>1. Press “Zero”.
2. Move the axis a known distance (gauge block, dial indicator).
3. Enter the distance moved and press “Apply”.</translation>
    </message>
    <message>
        <source>Zählschritte seit „Nullen“:</source>
        <translation>Counts since “Zero”:</translation>
    </message>
    <message>
        <source>Periodenlänge (mm):</source>
        <translation>Signal period (mm):</translation>
    </message>
    <message>
        <source>Zählrichtung:</source>
        <translation>Counting direction:</translation>
    </message>
    <message>
        <source>Nullen</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kalibrieren – %1</source>
        <translation>Calibrate – %1</translation>
    </message>
    <message>
        <source>Gefahrene Strecke (Zoll):</source>
        <translation>Distance moved (in):</translation>
    </message>
    <message>
        <source>Gefahrene Strecke (mm):</source>
        <translation>Distance moved (mm):</translation>
    </message>
    <message>
        <source>Umkehr</source>
        <translation>Reversed</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Zuerst „Nullen“ drücken, dann die Achse fahren.</source>
        <translation>Press “Zero” first, then move the axis.</translation>
    </message>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
</context>
<context>
    <name>drehen::TKegel</name>
    <message>
        <source>Einstellwinkel</source>
        <translation>Setting angle</translation>
    </message>
    <message>
        <source>großer Durchmesser </source>
        <translation>large diameter </translation>
    </message>
    <message>
        <source>kleiner Durchmesser </source>
        <translation>small diameter </translation>
    </message>
    <message>
        <source>Kegellänge</source>
        <translation>Taper length</translation>
    </message>
    <message>
        <source>Kegelberechnen </source>
        <translation>Taper calculation </translation>
    </message>
    <message>
        <source>Rechnen</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Längen in Zoll</source>
        <translation>Lengths in inches</translation>
    </message>
    <message>
        <source>Längen in mm</source>
        <translation>Lengths in mm</translation>
    </message>
</context>
<context>
    <name>drehen::TNullpunktdaten</name>
    <message>
        <source>Nullpunktdaten|*.nul</source>
        <translation>Zero-point data|*.nul</translation>
    </message>
    <message>
        <source>Nullpunktverschiebung|*.Nul</source>
        <translation>Zero offsets|*.Nul</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist keine gültige ganze Zahl.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <source>Nullpunktdaten</source>
        <translation>Zero-point data</translation>
    </message>
    <message>
        <source>%1 übernehmen</source>
        <translation>Take %1</translation>
    </message>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
</context>
<context>
    <name>drehen::TReferenzpunktverschiebungform</name>
    <message>
        <source>Referenzpunktverschiebung</source>
        <translation>Reference point offset</translation>
    </message>
    <message>
        <source>Periodenlänge </source>
        <translation>Signal period </translation>
    </message>
    <message>
        <source>Nachkommastellen </source>
        <translation>Decimal places </translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Beruhigt Skalen, deren Anzeige in Ruhe um ein, zwei Schritte springt</source>
        <translation>Calms scales whose reading jumps by a count or two at rest</translation>
    </message>
    <message>
        <source>Dieses Gerät liefert fertige Längen: seine Periodenlänge ist fest.</source>
        <translation>This device delivers finished lengths: its signal period is fixed.</translation>
    </message>
</context>
<context>
    <name>drehen::TSerielle_Schnittstelle_oeffnen</name>
    <message>
        <source>Serielle Schnittstelle öffnen</source>
        <translation>Open serial port</translation>
    </message>
    <message>
        <source>Welche Serielle Scnittstelle soll geöffnet werden ?</source>
        <translation>Which serial port shall be opened?</translation>
    </message>
    <message>
        <source>Schnittstelle auswählen</source>
        <translation>Choose a port</translation>
    </message>
    <message>
        <source>&amp;Gerät:</source>
        <translation>&amp;Device:</translation>
    </message>
    <message>
        <source>DRO-Adapter</source>
        <translation>DRO adapter</translation>
    </message>
    <message>
        <source>Selvane-Box</source>
        <translation>Selvane box</translation>
    </message>
    <message>
        <source>&amp;Baudrate:</source>
        <translation>&amp;Baud rate:</translation>
    </message>
    <message>
        <source>Kanal &amp;%1 (Buchstabe):</source>
        <translation>Channel &amp;%1 (letter):</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>&amp;Impulse je Umdrehung:</source>
        <translation>&amp;Pulses per revolution:</translation>
    </message>
    <message>
        <source>Impulse des Drehzahlgebers je Spindelumdrehung</source>
        <translation>Pulses of the speed sensor per spindle revolution</translation>
    </message>
    <message>
        <source>Kanal %1 und Kanal %2 haben denselben Buchstaben „%3“. Jeder Kanal braucht einen eigenen Buchstaben.</source>
        <translation>Channels %1 and %2 have the same letter &quot;%3&quot;. Each channel needs a letter of its own.</translation>
    </message>
</context>
<context>
    <name>drehen::TTooldaten</name>
    <message>
        <source>Tooldaten</source>
        <translation>Tool data</translation>
    </message>
    <message>
        <source>Tooldaten|*.tol</source>
        <translation>Tool data|*.tol</translation>
    </message>
</context>
<context>
    <name>drehen::TZielband</name>
    <message>
        <source>Zielband</source>
        <translation>Target band</translation>
    </message>
    <message>
        <source>Innerhalb dieses Abstands zum Ziel zeigt die Zeile die Annäherung.</source>
        <translation>Within this distance of the target the row shows the approach.</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zielband in %1:</source>
        <translation>Target band in %1:</translation>
    </message>
</context>
<context>
    <name>drehen::Tabelleneditor</name>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Feinkorrektur</source>
        <translation>Fine correction</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>L mm</source>
        <translation>L mm</translation>
    </message>
    <message>
        <source>Ø mm</source>
        <translation>Ø mm</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Öffnen</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>X  übernehmen</source>
        <translation>Take X</translation>
    </message>
    <message>
        <source>Y  übernehmen</source>
        <translation>Take Y</translation>
    </message>
    <message>
        <source>Z  übernehmen</source>
        <translation>Take Z</translation>
    </message>
    <message>
        <source>Zoll</source>
        <translation>in</translation>
    </message>
    <message>
        <source>L Zoll</source>
        <translation>L in</translation>
    </message>
    <message>
        <source>Ø Zoll</source>
        <translation>Ø in</translation>
    </message>
</context>
<context>
    <name>drehen::Touchanpassung</name>
    <message>
        <source>Nach oben blättern</source>
        <translation>Scroll up</translation>
    </message>
    <message>
        <source>Nach unten blättern</source>
        <translation>Scroll down</translation>
    </message>
</context>
<context>
    <name>drehen::Zahlenblock</name>
    <message>
        <source>Zahl eingeben</source>
        <translation>Enter a number</translation>
    </message>
    <message>
        <source>Achswert</source>
        <translation>Axis value</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Keine Zahl bitte neu eingeben !</source>
        <translation>Not a number, please enter again!</translation>
    </message>
</context>
<context>
    <name>drehen::Zahlenblockanbindung</name>
    <message>
        <source>Zahl zu groß bitte neu eingeben !</source>
        <translation>Number too large, please enter again!</translation>
    </message>
</context>
<context>
    <name>meldung</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Bestätigen</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>     Abfrage ??</source>
        <translation>     Question</translation>
    </message>
</context>
</TS>
