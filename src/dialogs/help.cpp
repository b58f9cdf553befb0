/*
 * Draws one of six fixed help pages over whatever is on screen, then puts the screen back. The
 * pages sit in a constant table whose index is the context number, so ShowHelp does no searching:
 * it checks the range, picks the page and paints it line by line. The screen is saved before the
 * first drawing call and restored as the last step.
 */
#include "dialogs/help.h"

#include <string_view>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace {

constexpr std::uint8_t kHelpAttr = 0x70;
constexpr std::uint8_t kTitleAttr = 0x74;
// Includes the title. The description editor's page (index 3) uses all 15, so a longer page needs
// a higher limit.
constexpr int kMaxHelpLines = 15;

// X and Y are screen positions, not offsets into the page's window: on page 1 the title's row 10
// is also the window's top row.
struct HelpLine {
  int X = 0, Y = 0;
  // Only refers to the text, so what it is set from must outlive the table, as literals do.
  std::string_view Text;
};

// Corners count from 1 and both belong to the rectangle.
struct Rect {
  int X1, Y1, X2, Y2;
};

struct HelpPage {
  Rect Frame;
  Rect Window;                    // the console window inside
  HelpLine Lines[kMaxHelpLines];  // the first is the title
};

// [1..6]
const HelpPage kHelpPages[] = {
    {},
    {{13, 9, 60, 14},
     {14, 10, 59, 13},
     {{25, 10, "Hilfe fuer Boxwahlfenster"},
      {16, 12, "In diesem Fenster wählen sie die Box aus,"_cp},
      {16, 13, "der sie die Files zuhatchen wollen."}}},
    {{12, 9, 64, 18},
     {13, 10, 63, 17},
     {{22, 10, "Hilfe fuer Dateiauswahlfenster"},
      {14, 12, "      Tab = Fenster wechseln"},
      {14, 13, "    Alt-S = Sortieren nach Datum, Größe, Name"_cp},
      {14, 14, " Leer/Ins = File markieren / entmarkieren"},
      {14, 15, "     A..Z = Springen zum entsprechenden Filenamen"},
      {15, 17, "Return = Einzelnes bzw. markierte Files hatchen"}}},
    {{11, 3, 66, 22},
     {12, 4, 65, 21},
     {{20, 4, "Hilfe fuer Beschreibungs-Eingabefenster"},
      {14, 6, "In diesem Fenster geben Sie die Beschreibung ein."},
      {14, 7, "Mit den Pfeil- und der TABtaste können Sie zwischen"_cp},
      {14, 8, "den einzelnen Felder wechseln."},
      {15, 10, "ALT-I = FILE_ID.DIZ  importieren, falls vorhanden"},
      {15, 11, "ALT-F = FILES.BBS    importieren, falls vorhanden"},
      {15, 12, "ALT-D = DESCRIPT.ION importieren, falls vorhanden"},
      {15, 13, "ALT-W = FILE_ID.DIZ (zurück-)schreiben"_cp},
      {15, 14, "ALT-B = FILES.BBS   (zurück-)schreiben"_cp},
      {14, 15, "CTRL-Y = Gesamte Zeile löschen"_cp},
      {15, 16, "F12, CTRL-J, CTRL-Enter = Beschreibung absenden"},
      {14, 18, "Nur bei Langer Beschreibung:"},
      {19, 19, "F2..F10 = Sonderzeichen"},
      {14, 20, "CTRL-F2..F10 = Palette wählen"_cp},
      {19, 21, "CTRL-N  = Zeile einfügen"_cp}}},
    {{12, 9, 63, 15},
     {13, 10, 62, 14},
     {{22, 10, "Hilfe fuer Area/Kriterienauswahl"},
      {14, 12, "   A..Z = Springen zum entsprechenden Areanamen"},
      {15, 13, "Return = Area wählen"_cp}}},
    {{12, 9, 64, 20},
     {13, 10, 63, 17},
     {{22, 10, "Hilfe fuer Datei/Verzeichnisauswahl"},
      {14, 12, "      Tab = Fenster wechseln"},
      {14, 13, "    Alt-S = Sortieren nach Datum, Größe, Name"_cp},
      {14, 14, "     A..Z = Springen zum entsprechenden Filenamen"},
      {15, 15, "Return = Einzelnes File bzw. Directory wählen"_cp},
      {14, 17, "Hier wählen sie das File oder Directory für den"_cp},
      {14, 18, "Autoversand. Verzeichnisse wählen sie mit einem"_cp},
      {14, 19, "Return im Directoryfenster. "}}},
    {{11, 3, 66, 22},
     {12, 4, 65, 21},
     {{20, 4, "Hilfe fuer AutoVersandfenster"},
      {14, 6, "In diesem Fenster konfigurieren Sie den Autoversand."},
      {14, 7, "Mit der TAB-Taste bzw. 'E' für Edit können Sie"_cp},
      {14, 8, "zwischen den beiden Fenstern wechseln, bzw. mit den"},
      {14, 9, "Pfeiltasten den Eintrag wählen."_cp},
      {14, 11, "Bei Änderung = File hatchen bei Veränderung, d.h."_cp},
      {14, 12, "               sobald Veränderung des Filedatum/zeit"_cp},
      {14, 13, "Auto-Diz  = Automatisch mit FILE_ID.DIZ beschreiben"},
      {14, 14, "CRC-Check = Immer Prüfsumme errechnen"_cp}}},
};
// The highest valid index, not the array's size, because entry 0 is an empty placeholder. A new
// page needs this raised as well, or ShowHelp refuses its context.
constexpr int kHelpPageCount = 6;

}  // namespace

void ShowHelp(int context, const ScreenLook& look) {
  if (context < 1 || context > kHelpPageCount) return;
  const HelpPage& page = kHelpPages[context];

  ScreenBuffer saved;
  SaveScreen(saved);
  HideCursor(look);
  DrawFrame(page.Frame.X1, page.Frame.Y1, page.Frame.X2, page.Frame.Y2, 1, kHelpAttr, kHelpAttr,
            true, look);
  // The window is narrowed and the colour set before clearing, so that the clear stays inside the
  // frame and fills with the help colour.
  ConWindow(page.Window.X1, page.Window.Y1, page.Window.X2, page.Window.Y2);
  ConSetTextAttr(kHelpAttr);
  ConClrScr();
  // An empty text ends the page, so blank rows are made by skipping a Y value, never by an empty
  // line.
  for (int i = 0; i < kMaxHelpLines && !page.Lines[i].Text.empty(); ++i)
    WriteAt(page.Lines[i].X, page.Lines[i].Y, i == 0 ? kTitleAttr : kHelpAttr, page.Lines[i].Text);

  // The key that closes the help does nothing else.
  ReadKeyCode(false);

  // Undoes the narrowing above, which would otherwise still confine the caller's console output.
  ConWindow(1, 1, kScreenCols, ScreenRowCount());
  RestoreScreen(saved);
}
