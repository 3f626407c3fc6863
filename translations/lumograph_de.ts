<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Application</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Loading%1</source>
        <translation>Wird geladen%1</translation>
    </message>
    <message>
        <source>An error has occurred when trying to open: &quot;%1&quot;</source>
        <translation>Beim Öffnen von „%1“ ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Dialog_Color</name>
    <message>
        <source>Other color</source>
        <translation>Andere Farbe</translation>
    </message>
    <message>
        <source>Custom color</source>
        <translation>Eigene Farbe</translation>
    </message>
</context>
<context>
    <name>Dialog_FileInfo</name>
    <message>
        <source>Image information</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>File path:</source>
        <translation>Dateipfad:</translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>Dateigröße:</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>Abmessungen:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Date created:</source>
        <translation>Erstellt am:</translation>
    </message>
    <message>
        <source>Date modified:</source>
        <translation>Geändert am:</translation>
    </message>
    <message>
        <source>bad %1 
It look like we don&apos;t support this file format.</source>
        <translation>%1 kann nicht angezeigt werden.
Dieses Dateiformat wird anscheinend nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>Dialog_Flatten_Blur</name>
    <message>
        <source>There are objects (texts, stickers, etc) that are not flatten.
If you want to blur image containing all the objects then it
is recommended to flatten image. Otherwise, you will be able to blur background ONLY.</source>
        <translation>Es gibt Objekte (Texte, Sticker usw.), die nicht ins Bild eingefügt sind.
Wenn Sie das Bild samt allen Objekten weichzeichnen möchten, sollten Sie das Bild zuerst zusammenfügen. Andernfalls wird NUR der Hintergrund weichgezeichnet.</translation>
    </message>
    <message>
        <source>BLUR BACKGROUND ONLY</source>
        <translation>NUR HINTERGRUND WEICHZEICHNEN</translation>
    </message>
    <message>
        <source>FLATTEN IMAGE</source>
        <translation>BILD ZUSAMMENFÜGEN</translation>
    </message>
</context>
<context>
    <name>Dialog_Flatten_Collage</name>
    <message>
        <source>Do you want to apply collagetool changes and flatten image?</source>
        <translation>Möchten Sie die Änderungen an der Collage übernehmen und das Bild zusammenfügen?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>Dialog_MaybeSave_OnNewImage</name>
    <message>
        <source>There are unsaved changes. Save?</source>
        <translation>Es gibt nicht gespeicherte Änderungen. Speichern?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>Dialog_MaybeSave_OnQuit</name>
    <message>
        <source>Save image before exit?</source>
        <translation>Bild vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>Dialog_NewImage</name>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>Neues Bild</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Preset size:</source>
        <translation>Größenvorgabe:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Remove background</source>
        <translation>Hintergrund entfernen</translation>
    </message>
    <message>
        <source>Lock aspect ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
</context>
<context>
    <name>Dialog_OpenImage</name>
    <message>
        <source>Image Files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>Open image...</source>
        <translation>Bild öffnen...</translation>
    </message>
</context>
<context>
    <name>Dialog_Print</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
</context>
<context>
    <name>Dialog_RegisterAppAsDefault</name>
    <message>
        <source>%1 is not currently your default app to process &quot;%2&quot; files. Would you like to make it default?</source>
        <translation>%1 ist derzeit nicht Ihr Standardprogramm für „%2“-Dateien. Möchten Sie es als Standard festlegen?</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>Always perform this check when starting.</source>
        <translation>Diese Prüfung bei jedem Start durchführen.</translation>
    </message>
</context>
<context>
    <name>Dialog_RegisterAppAsDefault_Win8+</name>
    <message>
        <source>%1 is not currently your default app to process &quot;%2&quot; files.</source>
        <translation>%1 ist derzeit nicht Ihr Standardprogramm für „%2“-Dateien.</translation>
    </message>
    <message>
        <source>LEARN MORE</source>
        <translation>MEHR ERFAHREN</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Always perform this check when starting.</source>
        <translation>Diese Prüfung bei jedem Start durchführen.</translation>
    </message>
</context>
<context>
    <name>Dialog_RemoveFile</name>
    <message>
        <source>The file will be deleted from disk.
 Are you sure you want to continue?</source>
        <translation>Die Datei wird vom Datenträger gelöscht.
Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>Dialog_Reset_All</name>
    <message>
        <source>All changes will be cancelled. Proceed?</source>
        <translation>Alle Änderungen werden verworfen. Fortfahren?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>Dialog_Reset_Collage</name>
    <message>
        <source>Reset settings?
 Unsaved changes will be lost.</source>
        <translation>Einstellungen zurücksetzen?
Nicht gespeicherte Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>Dialog_RotateDamagedFile</name>
    <message>
        <source>The file is damaged or incomplete. Rotate it anyway?
Only the part that could be read is kept:</source>
        <translation>Die Datei ist beschädigt oder unvollständig. Trotzdem drehen?
Erhalten bleibt nur der lesbare Teil:</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveImage</name>
    <message>
        <source>Very Low</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Select folder to save image</source>
        <translation>Ordner zum Speichern des Bildes auswählen</translation>
    </message>
    <message>
        <source>Saving photo</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Save to:</source>
        <translation>Speichern in:</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveImage_Opacity</name>
    <message>
        <source>No, save as </source>
        <translation>Nein, speichern als </translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Your photo contains now transparent background. We recommend to change file format to keep transparency.</source>
        <translation>Ihr Foto hat jetzt einen transparenten Hintergrund. Wir empfehlen, das Dateiformat zu ändern, damit die Transparenz erhalten bleibt.</translation>
    </message>
    <message>
        <source>Yes, save as PNG</source>
        <translation>Ja, speichern als PNG</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveImage_Overwrite</name>
    <message>
        <source>Overwrite existing file?</source>
        <translation>Vorhandene Datei überschreiben?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
</context>
<context>
    <name>Dialog_Save_Overwrite</name>
    <message>
        <source>Changes will be saved to the original file.
If you want to save to another file choose Save as option</source>
        <translation>Die Änderungen werden in der Originaldatei gespeichert.
Wenn Sie in eine andere Datei speichern möchten, wählen Sie „Speichern unter“.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save to original file</source>
        <translation>In Originaldatei speichern</translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>Dialog_Settings</name>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Save new images to:</source>
        <translation>Neue Bilder speichern in:</translation>
    </message>
    <message>
        <source>Hotkeys:</source>
        <translation>Tastenkürzel:</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Automatic check for updates</source>
        <translation>Automatisch nach Updates suchen</translation>
    </message>
    <message>
        <source>Send anonymous usage stats</source>
        <translation>Anonyme Nutzungsstatistik senden</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Press hotkey combination...</source>
        <translation>Tastenkombination drücken...</translation>
    </message>
    <message>
        <source>The key combination you have entered already in use</source>
        <translation>Die eingegebene Tastenkombination wird bereits verwendet</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>Dialog_Settings_Hotkey</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>An Bildschirm anpassen</translation>
    </message>
    <message>
        <source>Fit to original size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
</context>
<context>
    <name>Dialog_Settings_HotkeyGroup</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Zooming</source>
        <translation>Zoomen</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
</context>
<context>
    <name>Dialog_Update</name>
    <message>
        <source>New version of the program is available: &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>Eine neue Version des Programms ist verfügbar: &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Read about</source>
        <translation>Lesen Sie mehr über die</translation>
    </message>
    <message>
        <source>new features</source>
        <translation>neuen Funktionen</translation>
    </message>
    <message>
        <source>Update available!</source>
        <translation>Update verfügbar!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
</context>
<context>
    <name>Dialog_Webcam</name>
    <message>
        <source>From webcam</source>
        <translation>Von der Webcam</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Webcamera</source>
        <translation>Webcam</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>Keine Kamera gefunden</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>OpenGl initialization error!</source>
        <translation>Fehler beim Initialisieren von OpenGL!</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Can&apos;t create directory: %1</source>
        <translation>Der Ordner kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Failed to delete the specified file. Error: %1</source>
        <translation>Die angegebene Datei konnte nicht gelöscht werden. Fehler: %1</translation>
    </message>
    <message>
        <source>The specified file could not be found: %1</source>
        <translation>Die angegebene Datei wurde nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Failed to open the specified file:</source>
        <translation>Die angegebene Datei konnte nicht geöffnet werden:</translation>
    </message>
    <message>
        <source>Failed to rotate the specified file. It is left unchanged:</source>
        <translation>Die angegebene Datei konnte nicht gedreht werden. Sie bleibt unverändert:</translation>
    </message>
    <message>
        <source>File save error:  %1</source>
        <translation>Fehler beim Speichern der Datei: %1</translation>
    </message>
    <message>
        <source>OpenGL version 1.2 is not supported.
 Some features will not be available</source>
        <translation>OpenGL 1.2 wird nicht unterstützt.
Einige Funktionen stehen nicht zur Verfügung.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete. Only the part that could be read is shown:</source>
        <translation>Die Datei ist beschädigt oder unvollständig. Angezeigt wird nur der lesbare Teil:</translation>
    </message>
    <message>
        <source>Undo steps removed</source>
        <translation>Schritte aus dem Verlauf entfernt</translation>
    </message>
    <message>
        <source>A picture kept for undo could not be read back from the cache folder. The steps that needed it were removed from the history; the picture stays as it is.</source>
        <translation>Ein für „Rückgängig“ aufbewahrtes Bild konnte nicht aus dem Cache-Ordner gelesen werden. Die Schritte, die es brauchten, wurden aus dem Verlauf entfernt; das Bild bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>Failed to open the picture on the clipboard.</source>
        <translation>Das Bild in der Zwischenablage konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The picture on the clipboard is damaged or incomplete.</source>
        <translation>Das Bild in der Zwischenablage ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>Only the part that could be read is shown.</source>
        <translation>Angezeigt wird nur der lesbare Teil.</translation>
    </message>
</context>
<context>
    <name>MainWindow_Footer</name>
    <message>
        <source>Delete current image</source>
        <translation>Aktuelles Bild löschen</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Image information</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>An Bildschirm anpassen</translation>
    </message>
    <message>
        <source>Fit to original size</source>
        <translation>Originalgröße</translation>
    </message>
</context>
<context>
    <name>MainWindow_LibraryPage</name>
    <message>
        <source>Zoom out ( Ctrl + Mouse Wheel Down )</source>
        <translation>Verkleinern ( Strg + Mausrad nach unten )</translation>
    </message>
    <message>
        <source>Zoom in ( Ctrl + Mouse Wheel Up )</source>
        <translation>Vergrößern ( Strg + Mausrad nach oben )</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Select folder ...</source>
        <translation>Ordner auswählen ...</translation>
    </message>
    <message>
        <source>Images not found</source>
        <translation>Keine Bilder gefunden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Image information</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Delete current image</source>
        <translation>Aktuelles Bild löschen</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
</context>
<context>
    <name>MainWindow_MainToolbar</name>
    <message>
        <source>New file</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>Open file ...</source>
        <translation>Datei öffnen ...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as ...</source>
        <translation>Speichern unter ...</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Zuletzt verwendete Dateien</translation>
    </message>
    <message>
        <source>Flatten Image</source>
        <translation>Bild zusammenfügen</translation>
    </message>
    <message>
        <source>Print ...</source>
        <translation>Drucken ...</translation>
    </message>
    <message>
        <source>Clear recents list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Reset all changes</source>
        <translation>Alle Änderungen zurücksetzen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save collage</source>
        <translation>Collage speichern</translation>
    </message>
</context>
<context>
    <name>MainWindow_Title</name>
    <message>
        <source>Update available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Application settings ...</source>
        <translation>Einstellungen ...</translation>
    </message>
    <message>
        <source>Show help ...</source>
        <translation>Hilfe anzeigen ...</translation>
    </message>
    <message>
        <source>Marlow Lumograph</source>
        <translation>Marlow Lumograph</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_AddImage</name>
    <message>
        <source>Add Image</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Crop</source>
        <comment>Small crop toolbar in viewer</comment>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Move to center</source>
        <comment>Small crop toolbar in viewer</comment>
        <translation>In die Mitte verschieben</translation>
    </message>
    <message>
        <source>Cancel crop</source>
        <comment>Small crop toolbar in viewer</comment>
        <translation>Zuschneiden abbrechen</translation>
    </message>
    <message>
        <source>Apply crop</source>
        <comment>Small crop toolbar in viewer</comment>
        <translation>Zuschneiden anwenden</translation>
    </message>
    <message>
        <source>Opacity image</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Rounded corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Outline size</source>
        <translation>Konturstärke</translation>
    </message>
    <message>
        <source>Image shape</source>
        <translation>Bildform</translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation>Konturfarbe</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Webcam</source>
        <translation>Webcam</translation>
    </message>
    <message>
        <source>Stickers</source>
        <translation>Sticker</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Select sticker</source>
        <translation>Sticker auswählen</translation>
    </message>
    <message>
        <source> (%0)</source>
        <translation> (%0)</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_BackgroundChange</name>
    <message>
        <source>Background change</source>
        <translation>Hintergrund ändern</translation>
    </message>
    <message>
        <source>Auto select</source>
        <translation>Automatisch auswählen</translation>
    </message>
    <message>
        <source>Brush</source>
        <translation>Pinsel</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Boundary smoothness</source>
        <translation>Kantenglättung</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Lasso</translation>
    </message>
    <message>
        <source>Reset selection</source>
        <translation>Auswahl zurücksetzen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Blur edges</source>
        <translation>Kanten weichzeichnen</translation>
    </message>
    <message>
        <source>Shift edges</source>
        <translation>Kanten verschieben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Upload image</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Background Change</source>
        <translation>Hintergrund ändern</translation>
    </message>
    <message>
        <source>Select the foreground</source>
        <translation>Wählen Sie den Vordergrund aus</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Blur</name>
    <message>
        <source>Blur</source>
        <translation>Weichzeichner</translation>
    </message>
    <message>
        <source>Brush size</source>
        <translation>Pinselgröße</translation>
    </message>
    <message>
        <source>Blur strength</source>
        <translation>Stärke</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Collage</name>
    <message>
        <source>Collage Maker</source>
        <translation>Collage erstellen</translation>
    </message>
    <message>
        <source>Frame color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Frame size</source>
        <translation>Rahmenbreite</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Crop</name>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Draw</name>
    <message>
        <source>Draw Tool</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Pressing the right mouse button uses the eraser.</source>
        <translation>Mit der rechten Maustaste wird radiert.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Filter</name>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Black and white</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>Low contrast</source>
        <translation>Kontrastarm</translation>
    </message>
    <message>
        <source>Frosty</source>
        <translation>Frostig</translation>
    </message>
    <message>
        <source>Hot</source>
        <translation>Heiß</translation>
    </message>
    <message>
        <source>Rusty</source>
        <translation>Rostig</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Verpixeln</translation>
    </message>
    <message>
        <source>Water color</source>
        <translation>Aquarell</translation>
    </message>
    <message>
        <source>Old Movies</source>
        <translation>Alter Film</translation>
    </message>
    <message>
        <source>Fish Eye</source>
        <translation>Fischauge</translation>
    </message>
    <message>
        <source>All filters</source>
        <translation>Alle Filter</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Beliebt</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Color filter</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
    <message>
        <source>Creative</source>
        <translation>Kreativ</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Hand</name>
    <message>
        <source>Hand</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Hand-Werkzeug</translation>
    </message>
    <message>
        <source>Click and hold left mouse button to manually scroll document in direction</source>
        <translation>Halten Sie die linke Maustaste gedrückt und ziehen Sie, um das Bild zu verschieben</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_ImageEnhancement</name>
    <message>
        <source>Image Enhancement</source>
        <translation>Bildoptimierung</translation>
    </message>
    <message>
        <source>Auto Enhance</source>
        <translation>Automatisch optimieren</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Tiefen</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tönung</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_PhotoFrame</name>
    <message>
        <source>Photo Frame</source>
        <translation>Fotorahmen</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Frame color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Frame size</source>
        <translation>Rahmenbreite</translation>
    </message>
    <message>
        <source>Rounded corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Resize</name>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Preset size</source>
        <translation>Größenvorgabe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Keep original ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Retouch</name>
    <message>
        <source>Retouching</source>
        <translation>Retusche</translation>
    </message>
    <message>
        <source>Brush thickness</source>
        <translation>Pinselstärke</translation>
    </message>
    <message>
        <source>Brush softness</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Wrinkle removal</source>
        <translation>Falten entfernen</translation>
    </message>
    <message>
        <source>Skin smoothing</source>
        <translation>Haut glätten</translation>
    </message>
    <message>
        <source>Red eye removal</source>
        <translation>Rote Augen entfernen</translation>
    </message>
    <message>
        <source>Teeth whitening</source>
        <translation>Zähne aufhellen</translation>
    </message>
    <message>
        <source>Shine removal</source>
        <translation>Glanz entfernen</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_RotateFlip</name>
    <message>
        <source>Rotate and Flip</source>
        <translation>Drehen und Spiegeln</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Straighten</source>
        <translation>Begradigen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_SelectArea</name>
    <message>
        <source>Selection Area</source>
        <translation>Bereichsauswahl</translation>
    </message>
    <message>
        <source>Remove selected area</source>
        <translation>Ausgewählten Bereich entfernen</translation>
    </message>
    <message>
        <source>Cut selected area</source>
        <translation>Ausgewählten Bereich ausschneiden</translation>
    </message>
    <message>
        <source>Copy selected area</source>
        <translation>Ausgewählten Bereich kopieren</translation>
    </message>
    <message>
        <source>Default background color</source>
        <translation>Standard-Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Inverse selection</source>
        <translation>Auswahl umkehren</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_SelectObjects</name>
    <message>
        <source>Select Objects</source>
        <translation>Objekte auswählen</translation>
    </message>
    <message>
        <source>%1 settings</source>
        <translation>Einstellungen: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Shape</name>
    <message>
        <source>Add Shape</source>
        <translation>Form hinzufügen</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Rounded corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Outline size</source>
        <translation>Konturstärke</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Arrow size</source>
        <translation>Pfeilgröße</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation>Konturfarbe</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_SmartEraser</name>
    <message>
        <source>Smart Eraser</source>
        <translation>Intelligenter Radierer</translation>
    </message>
    <message>
        <source>Smart eraser</source>
        <translation>Intelligenter Radierer</translation>
    </message>
    <message>
        <source>Stamp</source>
        <translation>Stempel</translation>
    </message>
    <message>
        <source>Brush size</source>
        <translation>Pinselgröße</translation>
    </message>
    <message>
        <source>Stamp size </source>
        <translation>Stempelgröße</translation>
    </message>
    <message>
        <source>Stamp softness</source>
        <translation>Stempelweichheit</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tool_Text</name>
    <message>
        <source>Add Text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>Start typing to filter fonts</source>
        <translation>Tippen, um Schriftarten zu filtern</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation>Zeichenabstand</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Outline size</source>
        <translation>Konturstärke</translation>
    </message>
    <message>
        <source>Opacity text</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tools_Common</name>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>Retro</translation>
    </message>
    <message>
        <source>Shadow opacity</source>
        <translation>Schattendeckkraft</translation>
    </message>
    <message>
        <source>Shadow size</source>
        <translation>Schattengröße</translation>
    </message>
    <message>
        <source>To Back</source>
        <translation>Nach hinten</translation>
    </message>
    <message>
        <source>To Front</source>
        <translation>Nach vorne</translation>
    </message>
</context>
<context>
    <name>MainWindow_Tools_ObjectsList</name>
    <message>
        <source>Arrow %1</source>
        <translation>Pfeil %1</translation>
    </message>
    <message>
        <source>Rectangle %1</source>
        <translation>Rechteck %1</translation>
    </message>
    <message>
        <source>Ellipse %1</source>
        <translation>Ellipse %1</translation>
    </message>
    <message>
        <source>Polygon %1</source>
        <translation>Polygon %1</translation>
    </message>
    <message>
        <source>Star %1</source>
        <translation>Stern %1</translation>
    </message>
    <message>
        <source>Web Image %1</source>
        <translation>Webcam-Bild %1</translation>
    </message>
    <message>
        <source>Image %1</source>
        <translation>Bild %1</translation>
    </message>
    <message>
        <source>Sticker %1</source>
        <translation>Sticker %1</translation>
    </message>
    <message>
        <source>Text %1</source>
        <translation>Text %1</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>Toggle visibility</source>
        <translation>Ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>You have no objects</source>
        <translation>Noch keine Objekte vorhanden</translation>
    </message>
</context>
<context>
    <name>MainWindow_WelcomePage</name>
    <message>
        <source>Recent files</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>Browse for images</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Create new image</source>
        <translation>Neues Bild erstellen</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Create from clipboard</source>
        <translation>Aus Zwischenablage erstellen</translation>
    </message>
    <message>
        <source>Drag &amp; Drop image here</source>
        <translation>Bild hierher ziehen</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
</context>
</TS>
