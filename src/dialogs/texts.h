// The dialogs' texts: titles, list entries, prompts and messages of the box,
// area and Maus choice, the pick lists and the file selector. The help
// screens are the help table (dialogs/help.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/cp437.h"
#include "platform/text.h"

// Box and area choice.
inline constexpr std::string_view ChooseBoxTitleText = "Bitte Box auswählen:"_cp;
inline constexpr std::string_view ChooseAreaTitleText = "Bitte Area auswählen:"_cp;
inline constexpr std::string_view AutoSendEntryText = "Autoversand konfigurieren";
inline constexpr std::string_view DeleteMausEntryText = "Unversandten Maushatch löschen"_cp;
inline constexpr std::string_view MausHatchDeletedText = "Maushatch gelöscht"_cp;

// Maus choices.
inline constexpr std::string_view MausKindTitleText = "Maus-Hatch:";
inline constexpr std::string_view NoGroupHatchText = "Kein GPT- oder PPT-Hatch";
inline constexpr std::string_view GroupHatchText = "Gruppenprogrammteil-Hatch";
inline constexpr std::string_view PersonalHatchText = "Persönlicher Programmteil-Hatch"_cp;
inline constexpr std::string_view ChooseCriterionTitleText = "Bitte Kriterium auswählen:"_cp;
inline constexpr std::string_view ChooseGroupTitleText = "Bitte den Gruppenprogrammteil wählen:"_cp;
inline constexpr std::string_view ChooseRecipientTitleText = "Bitte einen Empfänger wählen:"_cp;
inline constexpr std::string_view RecipientLabelText = "Empfänger: "_cp;
inline constexpr std::string_view MoreRecipientsText = "... und weitere";
inline constexpr std::string_view AnotherRecipientText = "Noch einen Empfänger wählen (J/N) ?"_cp;

// Pick lists: the key line of the list window and of the box list.
inline constexpr std::string_view ListKeysText = "↑ ↓  F1=Hilfe  ◄─┘-Auswählen"_cp;
inline constexpr std::string_view BoxListKeysText = "↑ ↓ ◄─┘-Auswählen"_cp;
inline constexpr std::string_view NoAreasText = "Keine Areas für diese Box eingetragen !"_cp;

// File selector.
inline constexpr std::string_view ChooseFilesTitleText = "Bitte Files auswählen:"_cp;
inline constexpr std::string_view DrivesTitleText = "Laufwerke:";
inline constexpr std::string_view FileKeysText = "   ◄─┘  PgUp PgDn    F1=Hilfe"_cp;
inline constexpr std::string_view SortByText = "Sortieren nach: (G)röße (N)ame (Datum)?"_cp;
inline constexpr std::string_view SortDirectionText = "(A)ufsteigend oder A(B)steigend ?";
inline constexpr std::string_view MarksGetLostText = "Markierungen gehen verloren (J/N) ?";
// "1.234 Bytes markiert in 2 Dateien"
Text MarkedFilesText(std::int64_t bytes, std::int64_t count);
Text DirectoryUnreadableText(std::string_view shortenedPath);
Text NoLongerThereText(std::string_view name);
