#include "output/safewrite.h"

#include "platform/platform.h"
#include "platform/scopeguard.h"

Text TempNameFor(std::string_view dosPath) {
  std::size_t slash = dosPath.rfind('\\');
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  return Text(dosPath.substr(0, nameStart)) + ProcessTempName();
}

void WriteWholeFile(std::string_view dosPath, std::string_view bytes) {
  Text temp = TempNameFor(dosPath);
  bool created = false;  // what stood under the temporary name before is not ours to delete
  ScopeGuard dropTemp([&] {
    if (created) DeleteFile(temp);
  });
  {
    DosFile f;
    Must(FileOpen(f, temp, FileMode::Create));
    created = true;
    WriteText(f, bytes);
    FileClose(f);
  }
  Must(ReplaceFile(temp, dosPath));
  dropTemp.Dismiss();
}

void AppendToFile(std::string_view dosPath, std::string_view bytes) {
  Must(AppendWhole(dosPath, bytes));
}
