#include "output/safewrite.h"

#include "platform/platform.h"

Text TempNameFor(std::string_view dosPath) {
  std::size_t slash = dosPath.rfind('\\');
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  return Text(dosPath.substr(0, nameStart)) + ProcessTempName();
}

void WriteWholeFile(std::string_view dosPath, std::string_view bytes) {
  Must(WriteFileReplacing(dosPath, bytes));
}

void AppendToFile(std::string_view dosPath, std::string_view bytes) {
  Must(AppendWhole(dosPath, bytes));
}
