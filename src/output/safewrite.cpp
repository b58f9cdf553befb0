/*
 * Each write goes to the platform layer, and Must ends the program on failure.
 */
#include "output/safewrite.h"

#include "platform/platform.h"

void WriteWholeFile(std::string_view dosPath, std::string_view bytes) {
  Must(WriteFileReplacing(dosPath, bytes));
}

void AppendToFile(std::string_view dosPath, std::string_view bytes) {
  Must(AppendWhole(dosPath, bytes));
}
