// How a step of a hatch ended. A normal end found deep in the dialogs (its
// message already shown) goes back to the program's entry, which alone ends
// the run.
#pragma once

enum class HatchStep { GoOn, EndRun };
