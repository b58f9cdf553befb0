// The editor's windows, labels, entry list and option values.
#pragma once

#include <cstdint>
#include <string_view>

struct AutoSendEntryRec;
struct AutoSendList;
struct HatchConfigRec;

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

// The editor's windows in the installation's colours, showing the list and
// its current entry.
class EditorScreen {
 public:
  EditorScreen(const HatchConfigRec& config, AutoSendList& list) : Config(config), List(list) {}

  // Frames, key line and labels.
  void DrawEditorScreen() const;
  // The window that has the keyboard gets the double line.
  void ActivateListWindow(bool listActive) const;
  void DrawEditorLabels() const;
  // The entries around current (1-based), or the note of an empty list.
  void DrawEntryList(int current, int count) const;
  // The current entry's values; fields 1 and 3 stand out when focused, the
  // cursor goes onto the mark of fields 4..13.
  void ShowEntryValues(int focus) const;
  void ClearEntryValues() const;
  void WriteNodeValue() const;
  void WriteFileValue() const;
  void WriteAreaValue() const;

 private:
  const HatchConfigRec& Config;
  AutoSendList& List;
  int Top() const;
  std::uint8_t Colour(int slot) const;
  void ListFrame(int style) const;
  void OptionsFrame(int style) const;
  void WriteMark(int x, int y, bool set) const;
  void WriteValue(int row, std::string_view value, bool focused) const;
  void MarkPosition(int field, int& x, int& y) const;
  bool IsMausEntry(const AutoSendEntryRec& e) const;
  void WriteGroupNote(bool shown) const;
};
