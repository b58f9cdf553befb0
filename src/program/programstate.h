// Every layer's state back as at start: what a fresh process would find.
#pragma once

void ResetProgramState();
