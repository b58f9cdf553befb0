/*
 * Resets the application layer first, then overwrites the archiver, picture, list, import and
 * palette globals with their start values.
 */
#include "describe/describestate.h"

#include "app/appstate.h"
#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/longeditor.h"
#include "describe/picture.h"

void ResetDescribeState() {
  ResetAppState();
  Picture = PictureState{};
  Archiver = ArchiverState{};
  DescLists = DescListState{};
  ImportText.clear();
  Palette = 2;
}
