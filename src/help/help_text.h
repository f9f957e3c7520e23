#pragma once

#include "framework/types.h"

// The text of the help window: plain ASCII, one paragraph per line, lines separated by CR
// and no CR after the last. The first line is the title.
const framework::String& HelpText();
