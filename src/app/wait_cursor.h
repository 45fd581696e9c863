#pragma once

// The hourglass moved to ui, where every subsystem's screens can reach it.
#include "ui/wait_cursor.h"
