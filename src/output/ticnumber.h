// The random numbers that name a hatch's TIC file and its orders.
#pragma once

#include <cstdint>

#include "hatch/hatchjob.h"
#include "install/config.h"
#include "platform/text.h"

// Sets the job's TicNumber (box character and five digits), TicNumber2 and
// BoxNoText from its BoxNo. A number whose TIC file or orders still lie in the
// outbound or AUTOEXEC directory is drawn again.
void DrawTicNumbers(HatchJobRec& job, const HatchConfigRec& config);
// The same for the files of an automatic-sending directory entry: its TIC
// number also begins with the box character.
void DrawAutoTicNumbers(HatchJobRec& job, const HatchConfigRec& config);

// The first six characters of the decimal text of A + B * 100000, A and B
// drawn from 0..9998.
Str<6> RandomNumberText();
// Starts the generator at a fixed point; the program seeds it itself once per
// run on the first draw.
void SeedTicNumbers(std::uint64_t seed);
