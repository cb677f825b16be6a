#include "cmdprobe/CompilerU.h"
