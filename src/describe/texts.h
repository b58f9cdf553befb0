// The description layer's texts: the editors' labels and prompts, the
// archivers' messages and the words of a picture's description.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text.h"

// Editors.
inline constexpr std::string_view ReplacesLabelText = "Ersetzt: ";
inline constexpr std::string_view LongPromptText = "Bitte Beschreibungen eingeben:";
inline constexpr std::string_view ShortDescLabelText = "ShortDesc: ";
inline constexpr std::string_view LongDescLabelText = "LongDesc: ";
// "Bitte Beschreibung fuer <name> eingeben:"
Text DescribePromptText(std::string_view fileName);
// "Zeile 3: "
Text LineLabelText(int line);
// "+ 12 weitere Zeichen werden mitgesendet"
Text HiddenRestText(std::size_t more);

// Archivers and the description lists.
inline constexpr std::string_view NoArchiverConfigText =
    "Packer-Config KELDRIN.CRU nicht vorhanden !";
inline constexpr std::string_view NoDescriptionText =
    "- Keine Beschreibung: FILE_ID.DIZ nicht geschrieben !! -";
inline constexpr std::string_view NoAddCommandText =
    "- Kein ADD-Command fuer dieses Archiv in KELDRIN.CRU !! -";
inline constexpr std::string_view ExtractorMissingText = "- Entpacker nicht im Pfad !! -";
inline constexpr std::string_view ExtractorMissingReasonText = "Entpacker nicht im Pfad";
inline constexpr std::string_view NoFileIdText = "Keine FILE_ID.DIZ im Archiv gefunden.";
inline constexpr std::string_view ViewCommandWrongText = "- VIEW-Command des Packers falsch !!";
inline constexpr std::string_view NotInListsText =
    "- Nicht in FILES.BBS/DESCRIPT.ION gefunden !! -";
// "- Packer-Fehler 3: FILE_ID.DIZ nicht geschrieben !! -"
Text PackerErrorText(int code);

// A picture's colours: "greyscaled" or "color" for a JPEG, "256 Farben" for a GIF.
inline constexpr std::string_view GreyPictureText = "greyscaled";
inline constexpr std::string_view ColourPictureText = "color";
Str<16> ColoursText(unsigned count);
