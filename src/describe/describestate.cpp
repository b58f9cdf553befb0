/*
 * Puts the state that lasts from file to file back to its defaults, with 2 as the starting
 * palette.
 */
#include "describe/describestate.h"

#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/longeditor.h"
#include "describe/picture.h"
#include "dialogs/dialogsstate.h"

void ResetDescribeState() {
  ResetDialogsState();
  Picture = PictureState{};
  Archiver = ArchiverState{};
  DescLists = DescListState{};
  Palette = 2;
}
