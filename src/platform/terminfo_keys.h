// Key strings of the terminal named by TERM, from its terminfo entry.
#pragma once

#include "platform/keydecode.h"

KeyTable LoadTerminfoKeys();  // empty without a usable entry
