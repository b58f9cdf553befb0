// The field editor for texts longer than their window on the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "tui/keyboard.h"

// Returns the key that ended the field (as the exit options report it).
Key EditScrollField(int x, int y, int maxLen, std::uint8_t labelAttr, std::string_view label,
                    std::uint8_t fieldAttr, Text& text, const CharSet& allowedChars,
                    const CharSet& exitKeys, int startMode, int caseMode, int visibleWidth,
                    FieldState& field);
