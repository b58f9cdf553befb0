// The description texts the editors and the imports share.
#pragma once

#include "platform/text.h"

// Filled by an import (FILE_ID.DIZ, FILES.BBS, DESCRIPT.ION, a picture)
// before it is spread over the lines.
extern Text ImportText;

// The lines assembled as on leaving the editor: Description on entry + the
// five lines, blanks collapsed.
Text AssembleDescription();
