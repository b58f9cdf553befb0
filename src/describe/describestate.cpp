#include "describe/describestate.h"

#include "app/appstate.h"
#include "describe/archiver.h"
#include "describe/desceditor.h"
#include "describe/desclists.h"
#include "describe/longeditor.h"
#include "describe/picture.h"

void ResetDescribeState() {
  ResetAppState();
  PictureType.clear();
  PictureHeight = PictureWidth = 0;
  PictureColours.clear();
  PictureInfoValid = false;
  AddCommand.clear();
  ExtractCommand.clear();
  ViewCommand.clear();
  ArchiverDefined = FileIdAvailable = false;
  ArchiveKey.clear();
  FilesBbsPresent = DescriptIonPresent = false;
  ImportText.clear();
  Palette = 2;
}
