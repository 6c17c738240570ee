<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>vandrel::AboutWindow</name>
    <message>
        <source>Vandrel demo

The Vandrel cell is a model neuron. It does not cover every detail of the ionic currents of a real nerve cell, but it covers what is needed to integrate time-coded spike trains arriving on its 16 inputs.

In this demonstration one step is 0,5 ms of real time. Inputs 7, 8 and 9 are stimulated from step 800 to step 1600, as in the first classical long-term potentiation experiment of 1973.

The &quot;Mem&quot; column of the Numerical values window shows the LTP value of each input, and the &quot;MVol&quot; column the time until the trained memory decays. The Phase chart window shows a two-dimensional Poincaré return map of the outgoing action potentials.

This is version %1. Questions, remarks and the latest version: see the README file of the Vandrel demo project.</source>
        <translation>Vandrel demo

Die Vandrel-Zelle ist ein Modellneuron. Sie bildet nicht jede Einzelheit der Ionenströme einer echten Nervenzelle nach, wohl aber alles, was nötig ist, um zeitcodierte Spike-Folgen zu integrieren, die an ihren 16 Eingängen ankommen.

In dieser Vorführung ist ein Schritt 0,5 ms Echtzeit. Die Eingänge 7, 8 und 9 werden von Schritt 800 bis Schritt 1600 gereizt, wie im ersten klassischen Versuch zur Langzeitpotenzierung von 1973.

Die Spalte „Mem“ des Fensters „Numerische Werte“ zeigt den LTP-Wert jedes Eingangs, die Spalte „MVol“ die Zeit, bis das trainierte Gedächtnis abklingt. Das Fenster „Phasendiagramm“ zeigt eine zweidimensionale Poincaré-Rückkehrabbildung der ausgehenden Aktionspotenziale.

Dies ist Version %1. Fragen, Anmerkungen und die neueste Version: siehe die README-Datei des Projekts Vandrel demo.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>vandrel::Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>vandrel::EditCommands</name>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
    <message>
        <source>Change model parameters</source>
        <translation>Modellparameter ändern</translation>
    </message>
    <message>
        <source>Change frequencies of input %1</source>
        <translation>Frequenzen von Eingang %1 ändern</translation>
    </message>
    <message>
        <source>Change frequencies</source>
        <translation>Frequenzen ändern</translation>
    </message>
    <message>
        <source>Set initial values</source>
        <translation>Anfangswerte festlegen</translation>
    </message>
</context>
<context>
    <name>vandrel::ErrorBox</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>vandrel::FileDialogs</name>
    <message>
        <source>Record trace</source>
        <translation>Verlauf aufzeichnen</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>vandrel::FrequenciesDialog</name>
    <message>
        <source>Frequencies</source>
        <translation>Frequenzen</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Double-click a value, or type over it, to change it; Tab goes on to the next value. Insert adds an entry to the input, Delete removes the selected entries; entries stand sorted by their first value. Mute silences an input: its schedule becomes one entry of 0 Hz.</source>
        <translation>Einen Wert doppelt anklicken oder überschreiben, um ihn zu ändern; Tab geht zum nächsten Wert. Einfg fügt dem Eingang einen Eintrag hinzu, Entf entfernt die gewählten Einträge; die Einträge stehen nach ihrem ersten Wert sortiert. Stumm schaltet einen Eingang still: sein Plan wird ein Eintrag mit 0 Hz.</translation>
    </message>
    <message>
        <source>Add entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Remove entries</source>
        <translation>Einträge entfernen</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Low (Hz)</source>
        <translation>Niedrig (Hz)</translation>
    </message>
    <message>
        <source>High (Hz)</source>
        <translation>Hoch (Hz)</translation>
    </message>
    <message>
        <source>Silences the input: its schedule becomes one entry of 0 Hz at step 0. Unticking gives back the entries it had before, while this window is open.</source>
        <translation>Schaltet den Eingang still: sein Plan wird ein Eintrag mit 0 Hz bei Schritt 0. Das Abwählen gibt ihm seine vorigen Einträge zurück, solange dieses Fenster offen ist.</translation>
    </message>
    <message>
        <source>A new entry: type both values</source>
        <translation>Ein neuer Eintrag: beide Werte eingeben</translation>
    </message>
    <message>
        <source>A random input keeps only its first entry</source>
        <translation>Ein zufälliger Eingang behält nur seinen ersten Eintrag</translation>
    </message>
</context>
<context>
    <name>vandrel::HelpPages</name>
    <message>
        <source>The main window</source>
        <translation>Das Hauptfenster</translation>
    </message>
    <message>
        <source>Experiments and lessons</source>
        <translation>Experimente und Lektionen</translation>
    </message>
    <message>
        <source>Numerical values</source>
        <translation>Numerische Werte</translation>
    </message>
    <message>
        <source>Linear chart</source>
        <translation>Liniendiagramm</translation>
    </message>
    <message>
        <source>Phase chart</source>
        <translation>Phasendiagramm</translation>
    </message>
    <message>
        <source>Neuron model</source>
        <translation>Neuronenmodell</translation>
    </message>
    <message>
        <source>Soma potential</source>
        <translation>Somapotential</translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation>Frequenzen</translation>
    </message>
    <message>
        <source>Set initial values</source>
        <translation>Anfangswerte festlegen</translation>
    </message>
    <message>
        <source>Model parameters</source>
        <translation>Modellparameter</translation>
    </message>
    <message>
        <source>Save as a new database</source>
        <translation>Als neue Datenbank speichern</translation>
    </message>
    <message>
        <source>Open simulation</source>
        <translation>Simulation öffnen</translation>
    </message>
    <message>
        <source>Record trace</source>
        <translation>Verlauf aufzeichnen</translation>
    </message>
    <message>
        <source>Export picture and Print</source>
        <translation>Bild exportieren und Drucken</translation>
    </message>
    <message>
        <source>Diagram files</source>
        <translation>Diagrammdateien</translation>
    </message>
    <message>
        <source>&lt;b&gt;Numerical values&lt;/b&gt;: a row per position of the dendrite, after the last step. SpPot is the spine potential in mV, MVol how many steps the trained memory still lasts, Mem the input&apos;s LTP value (1.00 untrained). Press F1 for more.</source>
        <translation>&lt;b&gt;Numerische Werte&lt;/b&gt;: eine Zeile je Position des Dendriten, nach dem letzten Schritt. SpPot ist das Spine-Potenzial in mV, MVol, wie viele Schritte das trainierte Gedächtnis noch hält, Mem der LTP-Wert des Eingangs (1,00 untrainiert). Mehr mit F1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Linear chart&lt;/b&gt;: one column per step. A peak on an input&apos;s line is a spike arriving (excitatory red, inhibitory green); the band below is the soma potential between threshold and rest, and a peak above it a firing. Press F1 for more.</source>
        <translation>&lt;b&gt;Liniendiagramm&lt;/b&gt;: eine Spalte je Schritt. Eine Spitze auf der Linie eines Eingangs ist ein ankommender Spike (erregend rot, hemmend grün); das Band darunter ist das Somapotential zwischen Schwelle und Ruhe, eine Spitze darüber eine Entladung. Mehr mit F1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Phase chart&lt;/b&gt;: one mark per firing, the last interval between firings across, the one before it up. A steady rhythm stays on one point of the diagonal; faster firing lies nearer the origin. Press F1 for more.</source>
        <translation>&lt;b&gt;Phasendiagramm&lt;/b&gt;: eine Marke je Entladung, das letzte Intervall zwischen Entladungen nach rechts, das davor nach oben. Ein gleichmäßiger Rhythmus bleibt auf einem Punkt der Diagonale; schnelleres Feuern liegt näher am Ursprung. Mehr mit F1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Neuron model&lt;/b&gt;: the cell in colours. Synapse marks light up with arriving spikes, memory boxes show each input&apos;s LTP value, spine boxes and soma their potentials (see the colour keys), the output flashes after a firing. Press F1 for more.</source>
        <translation>&lt;b&gt;Neuronenmodell&lt;/b&gt;: die Zelle in Farben. Synapsenmarken leuchten bei ankommenden Spikes auf, Gedächtniskästen zeigen den LTP-Wert jedes Eingangs, Spine-Kästen und Soma ihre Potentiale (siehe die Farbschlüssel), der Ausgang blinkt nach einer Entladung. Mehr mit F1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Soma potential&lt;/b&gt;: the potential in mV against the model time in ms, with the threshold, rest and floor as dashed lines at the cell&apos;s parameters; a red mark above the plot is a firing. Press F1 for more.</source>
        <translation>&lt;b&gt;Somapotential&lt;/b&gt;: das Potential in mV über der Modellzeit in ms, mit Schwelle, Ruhepotential und Boden als gestrichelte Linien bei den Parametern der Zelle; eine rote Marke über dem Diagramm ist eine Entladung. Mehr mit F1.</translation>
    </message>
</context>
<context>
    <name>vandrel::HelpWindow</name>
    <message>
        <source>To run simulation you must perform following 
steps:
1)  fill out  the &apos;steps&apos;  field with the desired 
number of steps (or dismiss this step to leave the 
default value)
2)  open one of view windows by clicking on 
menu bar; choose &apos;linear chart&apos; to see history of 
action potential arrivals and action potential 
generation by Vandrel
3)  click on &apos;start&apos; button to start simulation; you 
can also use &apos;step&apos; button to run simulation 
manually </source>
        <translation>Um eine Simulation laufen zu lassen, gehen Sie so 
vor:
1)  tragen Sie in das Feld „Schritte“ die gewünschte 
Anzahl Schritte ein (oder lassen Sie den 
vorgegebenen Wert stehen)
2)  öffnen Sie eines der Ansichtsfenster über die 
Menüleiste; „Liniendiagramm“ zeigt den Verlauf der 
ankommenden Aktionspotenziale und der 
Aktionspotenziale, die Vandrel erzeugt
3)  klicken Sie auf „Start“, um die Simulation zu 
starten; mit „Schritt“ lässt sich die Simulation 
auch von Hand fortsetzen </translation>
    </message>
    <message>
        <source>Vandrel help</source>
        <translation>Vandrel-Hilfe</translation>
    </message>
</context>
<context>
    <name>vandrel::InitialValuesDialog</name>
    <message>
        <source>Set initial values dialog</source>
        <translation>Anfangswerte festlegen</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vandrel::Legend</name>
    <message>
        <source>%1 mV and above</source>
        <translation>%1 mV und darüber</translation>
    </message>
    <message>
        <source>%1 to %2 mV</source>
        <translation>%1 bis %2 mV</translation>
    </message>
    <message>
        <source>%1 mV and below</source>
        <translation>%1 mV und darunter</translation>
    </message>
    <message>
        <source>%1 and above</source>
        <translation>%1 und darüber</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>unter %1</translation>
    </message>
</context>
<context>
    <name>vandrel::LessonWindow</name>
    <message>
        <source>Lesson</source>
        <translation>Lektion</translation>
    </message>
    <message>
        <source>Reset to the experiment</source>
        <translation>Auf das Experiment zurücksetzen</translation>
    </message>
    <message>
        <source>Lesson: %1</source>
        <translation>Lektion: %1</translation>
    </message>
</context>
<context>
    <name>vandrel::LinearChartWindow</name>
    <message>
        <source>Behavior of an untrained Vandrel for EPSP 5mV. The peaks located on the input lines show history 
of action potential arrivals, while the vertical peaks above the threshold (-50 mV) show action 
potential generation by Vandrel. The zig-zag shaped line between the threshold and resting 
potential (-80 mV) is the plot of accumulated postsynaptic potential. The frequency of action 
potentials and the state of long term memory associated with the related input increase after 
training. To see weights and memory values open &apos;Numerical values&apos; window.</source>
        <translation>Verhalten eines untrainierten Vandrel bei einem EPSP von 5 mV. Die Spitzen auf den Eingangslinien zeigen, 
wann Aktionspotenziale ankamen; die senkrechten Spitzen über der Schwelle (-50 mV) zeigen die 
Aktionspotenziale, die Vandrel erzeugt. Die Zickzacklinie zwischen Schwelle und Ruhepotenzial 
(-80 mV) ist der Verlauf des aufsummierten postsynaptischen Potenzials. Die Frequenz der 
Aktionspotenziale und der Zustand des Langzeitgedächtnisses des betreffenden Eingangs steigen 
nach dem Training. Gewichte und Gedächtniswerte zeigt das Fenster „Numerische Werte“.</translation>
    </message>
    <message>
        <source>Linear view</source>
        <translation>Liniendiagramm</translation>
    </message>
    <message>
        <source>previous</source>
        <translation>zurück</translation>
    </message>
    <message>
        <source>next</source>
        <translation>weiter</translation>
    </message>
    <message>
        <source>page </source>
        <translation>Seite </translation>
    </message>
    <message>
        <source>Go to page</source>
        <translation>Zur Seite</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Import diagrams</source>
        <translation>Diagramme &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Export diagrams</source>
        <translation>Diagramme &amp;exportieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Scale parameters</source>
        <translation>S&amp;kalenparameter</translation>
    </message>
    <message>
        <source>Show imported files</source>
        <translation>Importierte Dateien zeigen</translation>
    </message>
    <message>
        <source>Follow the run</source>
        <translation>Dem Lauf folgen</translation>
    </message>
    <message>
        <source>Show each new page as the run opens it</source>
        <translation>Jede neue Seite zeigen, sobald der Lauf sie beginnt</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source> of %1</source>
        <translation> von %1</translation>
    </message>
    <message>
        <source>Export diagrams</source>
        <translation>Diagramme exportieren</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Diagrams exported successfully</source>
        <translation>Diagramme erfolgreich exportiert</translation>
    </message>
    <message>
        <source>Import diagrams</source>
        <translation>Diagramme importieren</translation>
    </message>
</context>
<context>
    <name>vandrel::MainWindow</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>As fast as possible</source>
        <translation>So schnell wie möglich</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Echtzeit</translation>
    </message>
    <message>
        <source>1/10 of real time</source>
        <translation>1/10 der Echtzeit</translation>
    </message>
    <message>
        <source>1/100 of real time</source>
        <translation>1/100 der Echtzeit</translation>
    </message>
    <message>
        <source>Vandrel demo</source>
        <translation>Vandrel demo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Steps:</source>
        <translation>Schritte:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Excitation inputs:</source>
        <translation>Erregende Eingänge:</translation>
    </message>
    <message>
        <source>Inhibition inputs:</source>
        <translation>Hemmende Eingänge:</translation>
    </message>
    <message>
        <source>Current step:</source>
        <translation>Aktueller Schritt:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Firings of the cell in the last 2000 steps (1 s of model time)</source>
        <translation>Entladungen der Zelle in den letzten 2000 Schritten (1 s Modellzeit)</translation>
    </message>
    <message>
        <source>Start or stop the run (F5)</source>
        <translation>Lauf starten oder anhalten (F5)</translation>
    </message>
    <message>
        <source>One step (F6)</source>
        <translation>Ein Schritt (F6)</translation>
    </message>
    <message>
        <source>Time: </source>
        <translation>Zeit: </translation>
    </message>
    <message>
        <source>Firing rate: %1 Hz</source>
        <translation>Feuerrate: %1 Hz</translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open simulation...</source>
        <translation>Simulation ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Save as a new database</source>
        <translation>Als neue &amp;Datenbank speichern</translation>
    </message>
    <message>
        <source>&amp;Record trace...</source>
        <translation>Verlauf &amp;aufzeichnen...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation>Frequenzen</translation>
    </message>
    <message>
        <source>Set initial values</source>
        <translation>Anfangswerte festlegen</translation>
    </message>
    <message>
        <source>Model parameters...</source>
        <translation>Modellparameter...</translation>
    </message>
    <message>
        <source>Run speed</source>
        <translation>Lauftempo</translation>
    </message>
    <message>
        <source>Pause at schedule changes</source>
        <translation>Bei Änderungen des Reizplans anhalten</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Sprache des Systems</translation>
    </message>
    <message>
        <source>The language changes when Vandrel is started again.</source>
        <translation>Die Sprache wechselt beim nächsten Start von Vandrel.</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>How to ...</source>
        <translation>Anleitung ...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Open simulation</source>
        <translation>Simulation öffnen</translation>
    </message>
    <message>
        <source>Experiments</source>
        <translation>Experimente</translation>
    </message>
    <message>
        <source>Reset to the experiment</source>
        <translation>Auf das Experiment zurücksetzen</translation>
    </message>
    <message>
        <source>Classroom layout</source>
        <translation>Klassenzimmer-Anordnung</translation>
    </message>
    <message>
        <source>Every view beside the run controls, filling the screen</source>
        <translation>Alle Ansichten neben der Laufsteuerung, bildschirmfüllend</translation>
    </message>
    <message>
        <source>Separate windows</source>
        <translation>Getrennte Fenster</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>The run has changed since it was last saved.</source>
        <translation>Der Lauf hat sich seit dem letzten Speichern geändert.</translation>
    </message>
    <message>
        <source>The simulation has changed since it was last saved.</source>
        <translation>Die Simulation hat sich seit dem letzten Speichern geändert.</translation>
    </message>
    <message>
        <source>The unsaved simulation cannot be kept on disk: %1</source>
        <translation>Die ungespeicherte Simulation kann nicht auf der Festplatte bewahrt werden: %1</translation>
    </message>
    <message>
        <source>The unsaved simulation left by the last start cannot be read: %1</source>
        <translation>Die vom letzten Start hinterlassene ungespeicherte Simulation kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The last simulation was not saved when Vandrel ended. Recover it?</source>
        <translation>Die letzte Simulation war nicht gespeichert, als Vandrel endete. Wiederherstellen?</translation>
    </message>
    <message>
        <source>Its schedule and parameters were kept, not the steps of its run.</source>
        <translation>Ihr Reizplan und ihre Parameter wurden bewahrt, nicht die Schritte ihres Laufs.</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Recovered simulation</source>
        <translation>Wiederhergestellte Simulation</translation>
    </message>
    <message>
        <source>Sound of firing</source>
        <translation>Ton der Entladungen</translation>
    </message>
    <message>
        <source>A click for every firing of the cell while a run goes at real time or slower</source>
        <translation>Ein Klicken bei jeder Entladung der Zelle, solange ein Lauf in Echtzeit oder langsamer läuft</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
</context>
<context>
    <name>vandrel::ManualWindow</name>
    <message>
        <source>*Simulation &gt; Experiments &gt; %1* starts this experiment; its lesson runs %2 steps.</source>
        <translation>*Simulation &gt; Experimente &gt; %1* startet dieses Experiment; seine Lektion läuft %2 Schritte.</translation>
    </message>
    <message>
        <source>Vandrel manual</source>
        <translation>Vandrel-Handbuch</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>The program</source>
        <translation>Das Programm</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
    <message>
        <source>Dialogs</source>
        <translation>Dialoge</translation>
    </message>
    <message>
        <source>Lessons</source>
        <translation>Lektionen</translation>
    </message>
    <message>
        <source>Start this experiment</source>
        <translation>Dieses Experiment starten</translation>
    </message>
</context>
<context>
    <name>vandrel::Message</name>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Saved to database</source>
        <translation>In der Datenbank gespeichert</translation>
    </message>
    <message>
        <source>Nothing to save into yet: use &quot;Save as a new database&quot; first</source>
        <translation>Noch kein Ziel zum Speichern: zuerst „Als neue Datenbank speichern“ wählen</translation>
    </message>
</context>
<context>
    <name>vandrel::ModelParametersDialog</name>
    <message>
        <source>Model parameters</source>
        <translation>Modellparameter</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Zelle</translation>
    </message>
    <message>
        <source>Fixed: inputs and drawing</source>
        <translation>Fest: Eingänge und Zeichnung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Standardwerte</translation>
    </message>
</context>
<context>
    <name>vandrel::ModelViewWindow</name>
    <message>
        <source>Potential</source>
        <translation>Potenzial</translation>
    </message>
    <message>
        <source>Memory (LTP)</source>
        <translation>Gedächtnis (LTP)</translation>
    </message>
    <message>
        <source>Neuron Model View</source>
        <translation>Neuronenmodell</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Yellow marks both ends:
-50 mV and above
and -90 mV and below.</source>
        <translation>Gelb steht für beide Enden:
-50 mV und darüber
und -90 mV und darunter.</translation>
    </message>
    <message>
        <source>Colour scale</source>
        <translation>Farbskala</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>The model&apos;s own colours, as a save writes the picture</source>
        <translation>Die Farben des Modells, wie das gespeicherte Bild sie hat</translation>
    </message>
    <message>
        <source>Cividis (colour-blind safe)</source>
        <translation>Cividis (für Farbenblinde geeignet)</translation>
    </message>
    <message>
        <source>Dark blue to yellow, brighter for every higher band; on screen only</source>
        <translation>Dunkelblau bis Gelb, heller für jedes höhere Band; nur auf dem Bildschirm</translation>
    </message>
</context>
<context>
    <name>vandrel::NumericalValuesWindow</name>
    <message>
        <source>Numerical values</source>
        <translation>Numerische Werte</translation>
    </message>
</context>
<context>
    <name>vandrel::PageCaption</name>
    <message>
        <source>steps %1–%2, %3–%4 ms</source>
        <translation>Schritte %1–%2, %3–%4 ms</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>no steps yet</source>
        <translation>noch keine Schritte</translation>
    </message>
</context>
<context>
    <name>vandrel::Parameter</name>
    <message>
        <source>Firing threshold: the cell fires when the soma potential reaches it</source>
        <translation>Schwelle: die Zelle feuert, wenn das Somapotenzial sie erreicht</translation>
    </message>
    <message>
        <source>Lowest value the soma potential can take</source>
        <translation>Kleinster Wert, den das Somapotenzial annehmen kann</translation>
    </message>
    <message>
        <source>Resting potential, to which every delay line returns</source>
        <translation>Ruhepotenzial, zu dem jede Verzögerungsleitung zurückkehrt</translation>
    </message>
    <message>
        <source>Refractory steps after a firing, in which arriving spikes are lost</source>
        <translation>Refraktäre Schritte nach einer Entladung, in denen ankommende Spikes verloren gehen</translation>
    </message>
    <message>
        <source>Weight left at the far end of the dendrite (soma weight of input 1)</source>
        <translation>Gewicht am fernen Ende des Dendriten (Soma-Gewicht von Eingang 1)</translation>
    </message>
    <message>
        <source>Spine potential at or above which a spike trains its input&apos;s memory</source>
        <translation>Spine-Potenzial, ab dem ein Spike das Gedächtnis seines Eingangs trainiert</translation>
    </message>
    <message>
        <source>Divisor of the logarithm in the LTP value (about ln 10 by default)</source>
        <translation>Teiler des Logarithmus im LTP-Wert (vorgegeben etwa ln 10)</translation>
    </message>
    <message>
        <source>While hyperpolarized, a spent inhibitory line advances every SleepC-th step</source>
        <translation>Während der Hyperpolarisation rückt eine verbrauchte hemmende Leitung nur jeden SleepC-ten Schritt vor</translation>
    </message>
    <message>
        <source>Kept with the parameters; no computation reads it</source>
        <translation>Wird mit den Parametern gespeichert; keine Rechnung liest ihn</translation>
    </message>
    <message>
        <source>Peak of the excitatory time course (EPSP) of one spike</source>
        <translation>Spitze des erregenden Zeitverlaufs (EPSP) eines Spikes</translation>
    </message>
    <message>
        <source>Peak of the inhibitory time course (IPSP) of one spike</source>
        <translation>Spitze des hemmenden Zeitverlaufs (IPSP) eines Spikes</translation>
    </message>
    <message>
        <source>Number of excitatory inputs</source>
        <translation>Anzahl der erregenden Eingänge</translation>
    </message>
    <message>
        <source>Number of inhibitory inputs</source>
        <translation>Anzahl der hemmenden Eingänge</translation>
    </message>
    <message>
        <source>Distance between input lines in the pictures</source>
        <translation>Abstand der Eingangslinien in den Bildern</translation>
    </message>
    <message>
        <source>Height of the potential band in the pictures</source>
        <translation>Höhe des Potenzialbands in den Bildern</translation>
    </message>
    <message>
        <source>Height of a spike mark in the linear chart</source>
        <translation>Höhe einer Spike-Marke im Liniendiagramm</translation>
    </message>
    <message>
        <source>Base width of the neuron model picture</source>
        <translation>Grundbreite des Bilds des Neuronenmodells</translation>
    </message>
    <message>
        <source>Firing threshold</source>
        <translation>Feuerschwelle</translation>
    </message>
    <message>
        <source>Lowest potential</source>
        <translation>Tiefstes Potenzial</translation>
    </message>
    <message>
        <source>Resting potential</source>
        <translation>Ruhepotenzial</translation>
    </message>
    <message>
        <source>Refractory period</source>
        <translation>Refraktärzeit</translation>
    </message>
    <message>
        <source>Far dendrite weight</source>
        <translation>Gewicht des fernen Dendriten</translation>
    </message>
    <message>
        <source>Training level</source>
        <translation>Trainingsschwelle</translation>
    </message>
    <message>
        <source>LTP divisor</source>
        <translation>LTP-Teiler</translation>
    </message>
    <message>
        <source>Inhibitory slow-down</source>
        <translation>Hemmende Verlangsamung</translation>
    </message>
    <message>
        <source>EPSP peak</source>
        <translation>EPSP-Spitze</translation>
    </message>
    <message>
        <source>IPSP peak</source>
        <translation>IPSP-Spitze</translation>
    </message>
    <message>
        <source>Excitatory inputs</source>
        <translation>Erregende Eingänge</translation>
    </message>
    <message>
        <source>Inhibitory inputs</source>
        <translation>Hemmende Eingänge</translation>
    </message>
    <message>
        <source>Line distance</source>
        <translation>Linienabstand</translation>
    </message>
    <message>
        <source>Band height</source>
        <translation>Bandhöhe</translation>
    </message>
    <message>
        <source>Spike mark height</source>
        <translation>Höhe der Spike-Marke</translation>
    </message>
    <message>
        <source>Picture width</source>
        <translation>Bildbreite</translation>
    </message>
    <message>
        <source>Unused, kept in files</source>
        <translation>Unbenutzt, in Dateien erhalten</translation>
    </message>
</context>
<context>
    <name>vandrel::PhaseDiagramWindow</name>
    <message>
        <source>Phase diagram</source>
        <translation>Phasendiagramm</translation>
    </message>
    <message>
        <source>Diagram</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Change color</source>
        <translation>Farbe ändern</translation>
    </message>
    <message>
        <source>Save </source>
        <translation>Speichern </translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Gefüllt</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>last interval (steps, ms)</source>
        <translation>letztes Intervall (Schritte, ms)</translation>
    </message>
    <message>
        <source>previous interval (steps, ms)</source>
        <translation>vorheriges Intervall (Schritte, ms)</translation>
    </message>
    <message>
        <source>%1%2 steps (%3)</source>
        <translation>%1%2 Schritte (%3)</translation>
    </message>
    <message>
        <source>last interval %1, previous interval %2</source>
        <translation>letztes Intervall %1, vorheriges Intervall %2</translation>
    </message>
    <message>
        <source>Save diagram</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Diagram saved.</source>
        <translation>Diagramm gespeichert.</translation>
    </message>
</context>
<context>
    <name>vandrel::PictureCommands</name>
    <message>
        <source>Export picture...</source>
        <translation>Bild exportieren...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Export picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
</context>
<context>
    <name>vandrel::PictureFiles</name>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 gibt es schon.
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>%1 of the files to be written already exist:
</source>
        <translation>%1 der zu schreibenden Dateien gibt es schon:
</translation>
    </message>
    <message>
        <source>and %1 more
</source>
        <translation>und %1 weitere
</translation>
    </message>
    <message>
        <source>Do you want to replace them?</source>
        <translation>Sollen sie ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>vandrel::PictureWidget</name>
    <message>
        <source>Actual size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Fit window</source>
        <translation>An Fenster anpassen</translation>
    </message>
</context>
<context>
    <name>vandrel::SaveDialog</name>
    <message>
        <source>Saving simulation to database</source>
        <translation>Simulation in der Datenbank speichern</translation>
    </message>
    <message>
        <source>Save to: </source>
        <translation>Speichern in: </translation>
    </message>
    <message>
        <source>Choose the folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>Speichern in</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>save linear charts</source>
        <translation>Liniendiagramme speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vandrel::SomaPotentialWindow</name>
    <message>
        <source>Soma potential</source>
        <translation>Somapotential</translation>
    </message>
    <message>
        <source>The soma potential in mV against the model time in ms, 200 ms a page. The dashed lines are the threshold (red), the resting potential (blue) and the floor (grey) at the cell&apos;s parameters of now; a red mark above the plot is a firing.</source>
        <translation>Das Somapotential in mV über der Modellzeit in ms, 200 ms je Seite. Die gestrichelten Linien sind die Schwelle (rot), das Ruhepotential (blau) und der Boden (grau) bei den jetzigen Parametern der Zelle; eine rote Marke über dem Diagramm ist ein Feuern.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>vandrel::Unit</name>
    <message>
        <source>mV</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
</context>
<context>
    <name>vandrel::View</name>
    <message>
        <source>Numerical values</source>
        <translation>Numerische Werte</translation>
    </message>
    <message>
        <source>Linear chart</source>
        <translation>Liniendiagramm</translation>
    </message>
    <message>
        <source>Phase chart</source>
        <translation>Phasendiagramm</translation>
    </message>
    <message>
        <source>Neuron model</source>
        <translation>Neuronenmodell</translation>
    </message>
    <message>
        <source>Soma potential</source>
        <translation>Somapotential</translation>
    </message>
</context>
</TS>
