/*
 * Gathers the report text and its problem count, and holds the helpers the sections share for
 * converting text, testing directories and guarding reads. A problem is counted and then written
 * through Line, so it appears in the text as well as in the total.
 */
#include <string>

#include "platform/cp437.h"
#include "platform/hostcheck.h"
#include "platform/platform.h"
#include "program/check_internal.h"
#include "program/texts.h"
#include "tui/dirlist.h"
#include "tui/texts.h"

void CheckOut::Line(std::string_view utf8) {
  Lines += utf8;
  Lines += '\n';
}

void CheckOut::Problem(std::string_view utf8) {
  ++Problems;
  Line(ProblemPrefixText + std::string(utf8));
}

std::string Utf8(std::string_view cp437Text) {
  return cp437::ToUtf8(cp437Text);
}

std::string DirState(std::string_view dosDir) {
  return IsDirectory(dosDir) ? ThereText : MissingText;
}

void WritableDirLine(CheckOut& out, std::string_view head, std::string_view dosDir,
                     std::string_view what, std::string_view consequence) {
  std::string line = std::string(head) + Utf8(dosDir);
  if (!IsDirectory(dosDir)) {
    out.Line(line + MissingText);
    return;
  }
  // Reached only for an existing directory; the error code picks the ending of the line and, on
  // failure, supplies the reason in the problem.
  int err = TryWriteIn(dosDir);
  out.Line(line + (err == kErrNone ? WritableText : NotWritableText));
  if (err != kErrNone)
    out.Problem(DirNotWritableText(what, Utf8(dosDir), Utf8(DosErrorText(err)), consequence));
}

bool ReadOrReport(CheckOut& out, std::string_view file, const std::function<void()>& read) {
  // The operator's break still ends the check.
  const int err = RuntimeErrorOf(read);
  if (err != kErrNone) out.Problem(FileUnreadableText(file, Utf8(DosErrorText(err))));
  // On false, whatever the callback stored before it failed remains, so callers must test the
  // result before relying on it.
  return err == kErrNone;
}
