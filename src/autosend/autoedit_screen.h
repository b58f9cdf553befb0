// The editor's windows, labels, entry list and option values.
#pragma once

inline constexpr int kFieldNode = 1;
inline constexpr int kFieldFile = 2;
inline constexpr int kFieldArea = 3;
inline constexpr int kFieldMonday = 4;
inline constexpr int kFieldSunday = 10;
inline constexpr int kFieldCrc = 11;
inline constexpr int kFieldOnChange = 12;
inline constexpr int kFieldAutoDiz = 13;
inline constexpr int kFieldPastLast = 14;
inline constexpr int kNoFocus = 0;

// Frames, key line and labels.
void DrawEditorScreen();
// The window that has the keyboard gets the double line.
void ActivateListWindow(bool listActive);
void DrawEditorLabels();
// The entries around current (1-based), or the note of an empty list.
void DrawEntryList(int current, int count);
// The current entry's values; fields 1 and 3 stand out when focused, the
// cursor goes onto the mark of fields 4..13.
void ShowEntryValues(int focus);
void ClearEntryValues();
void WriteNodeValue();
void WriteFileValue();
void WriteAreaValue();
